"""The click primitive on the happy path: clicking_on_element_by_all_option
against a local page, next to the same selenium calls made directly from
Python (the overlay wait, the clickable wait, the native click and the two
printed lines).

The two sides take turns call by call, so that drift of the browser
affects both alike; the figures are the median and the fastest call.

Run with the installed module, under a display (the module imports pyautogui):
    xvfb-run -a python bench/bench_click.py [calls]
"""
import statistics
import sys

from browser_bench import FIXTURES, headless_chromium, serve_folder, take_turns

import quendrolix.kestrune as kestrune
from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions as EC
from selenium.webdriver.support.ui import WebDriverWait

SAVE = "//button[@id='save']"


def python_click(driver, xpath, timeout=20):
    """What the primitive does when its first candidate is clickable."""
    try:
        WebDriverWait(driver, 5).until(
            EC.invisibility_of_element_located((By.CSS_SELECTOR, ".loading, .overlay, .spinner")))
    except Exception:
        pass
    print(f"Attempt {0 + 1} to click element with XPath: '{xpath}'")
    element = WebDriverWait(driver, timeout).until(EC.element_to_be_clickable((By.XPATH, xpath)))
    element.click()
    print(f"Clicked successfully on element with XPath: {xpath}")
    return True


def module_click(driver, xpath):
    return kestrune.clicking_on_element_by_all_option(driver, [xpath], ["Save"])


def main():
    calls = int(sys.argv[1]) if len(sys.argv) > 1 else 300
    with serve_folder(FIXTURES) as base, headless_chromium() as driver:
        driver.get(f"{base}/primitives/click.html")
        module_s, python_s = take_turns(calls, lambda: module_click(driver, SAVE),
                                        lambda: python_click(driver, SAVE))
    m_med, p_med = statistics.median(module_s), statistics.median(python_s)
    m_min, p_min = min(module_s), min(python_s)
    print(f"{calls} calls of each, Python {sys.version.split()[0]}")
    print(f"{'':34} {'module ms':>10} {'python ms':>10} {'ratio':>7}")
    print(f"{'click, first XPath (median)':34} {m_med * 1e3:10.3f} {p_med * 1e3:10.3f} {m_med / p_med:7.3f}")
    print(f"{'click, first XPath (fastest)':34} {m_min * 1e3:10.3f} {p_min * 1e3:10.3f} {m_min / p_min:7.3f}")


if __name__ == "__main__":
    main()
