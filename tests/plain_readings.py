"""Plain Python readings of the text helpers, the template filling and the snake text,
and of the module functions that the exception-state and exit tests call.

The tests compare the module against them on Unicode input, and bench/bench_text.py times
them against the module.
"""
import os
import re
import time
import types

ARABIC_CLEAN = r"[^\u0600-\u06FF\u0660-\u0669\u061B\u061F\u0621-\u064A\s,.،؛!-]"
ENGLISH_CLEAN = r"[^a-zA-Z0-9\s,.?!-]"


def detect_language(text):
    arabic = english = 0
    for ch in text:
        if "\u0600" <= ch <= "\u06FF":
            arabic += 1
        elif "a" <= ch.lower() <= "z":
            english += 1
    if arabic > english:
        return "Arabic"
    if english > arabic:
        return "English"
    return "Unknown"


def is_arabic(text):
    for ch in text:
        if "\u0600" <= ch <= "\u06FF":
            return True
    return False


def clean_text(text, language):
    if language == "arabic":
        text = re.sub(ARABIC_CLEAN, "", text)
    elif language == "english":
        text = re.sub(ENGLISH_CLEAN, "", text)
    return text.strip()


def populate_email_template(template, data):
    for key, value in data.items():
        template = template.replace(f"{{{{{key}}}}}", value if value else "")
    return template


def create_vertical_snake_text(text, wave_length=3):
    snake_text = ""
    space_count = 0
    increasing = True
    for char in text:
        snake_text += " " * space_count + char + "\n"
        if increasing:
            space_count += 1
            if space_count == wave_length:
                increasing = False
        else:
            space_count -= 1
            if space_count == 0:
                increasing = True
    return snake_text


# create_folder_in_path as the source of a def that finds os and print in
# its namespace and among its builtins, as the module's body does: for the
# scripts that run it over a namespace of their own.
CREATE_FOLDER = """
def create_folder_in_path(folderpath):
    try:
        os.makedirs(folderpath, exist_ok=True)
        print(f"Folder created at: {folderpath}")
    except Exception as e:
        print(f"Error creating folder: {e}")
"""


def plain_module():
    """Module functions as plain Python defs of the same shape, printing,
    sleeping and making folders through their namespace's `print`, `time` and
    `os` as the module does."""
    from selenium.common.exceptions import NoSuchElementException, StaleElementReferenceException
    from selenium.webdriver.common.by import By

    ns = types.SimpleNamespace(print=print, time=time, os=os)

    def create_folder_in_path(folderpath):
        try:
            ns.os.makedirs(folderpath, exist_ok=True)
            ns.print(f"Folder created at: {folderpath}")
        except Exception as e:
            ns.print(f"Error creating folder: {e}")

    def wait_for_page_to_load(driver, loading_xpath, timeout=20):
        try:
            driver.find_element(By.XPATH, loading_xpath).text
            ns.print("Page has loaded.")
        except Exception:
            ns.print("An error occurred while waiting for the page to load:")

    def wait_for_element_to_appear(driver, x_paths_list, max_retries=20, polling_interval=1,
                                   consecutive_exists=3, scroll=False, timeout=10):
        retry_count = exists_count = 0
        while retry_count < max_retries:
            found = missed = False
            for xpath in x_paths_list:
                try:
                    elements = driver.find_elements(By.XPATH, xpath)
                    if elements:
                        found = True
                        exists_count += 1
                        ns.print(f"Element found ({exists_count}/{consecutive_exists}) with XPath")
                        if exists_count >= consecutive_exists:
                            return True
                    else:
                        missed = True
                        ns.print(f"Element not found. Waiting... (Retry {retry_count + 1}/{max_retries})")
                except Exception:
                    ns.print("Error finding element with XPath")
            if missed and not found:
                exists_count = 0
            retry_count += 1
            ns.time.sleep(polling_interval)
        return False

    def check_element_existance(driver, xpaths, maxtrial=20, polling_interval=1, mode="keep", min_found=1):
        elapsed_time = found_count = 0
        while elapsed_time < maxtrial:
            found = False
            for xpath in xpaths:
                try:
                    driver.find_element(By.XPATH, xpath)
                    found = True
                except (NoSuchElementException, StaleElementReferenceException):
                    pass
                if found:
                    ns.print(f"✅ Element exists at: {xpath}")
                    break
            if found:
                if mode == "stop":
                    return True
                found_count += 1
            ns.time.sleep(polling_interval)
            elapsed_time += polling_interval
        if mode == "keep" and found_count >= min_found:
            ns.print(f"✅ Element was found {found_count} times during checks.")
            return True
        ns.print("⏳ Timeout reached. Element not found enough times.")
        return False

    ns.create_folder_in_path = create_folder_in_path
    ns.check_element_existance = check_element_existance
    ns.wait_for_page_to_load = wait_for_page_to_load
    ns.wait_for_element_to_appear = wait_for_element_to_appear
    return ns
