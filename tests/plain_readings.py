"""Plain Python readings of the text helpers, the template filling and the snake text.

The tests compare the module against them on Unicode input, and bench/bench_text.py times
them against the module.
"""
import re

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
