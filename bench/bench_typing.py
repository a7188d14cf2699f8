"""Typing and text reading on the happy path: input_data_by_all_option and
extract_text against a local page, next to the same selenium calls made
directly from Python (the same waits, element operations and prints).

The two sides run alternately, call by call, so that drift of the browser
affects both alike; the figures are the median and the fastest call of the
wall time, and the median CPU time of this process (the browser left out,
so the module's own cost against Python's shows without the browser's noise).

Run with the installed module, under a display (the module imports pyautogui):
    xvfb-run -a python bench/bench_typing.py [calls]
"""
import statistics
import sys
import time

from browser_bench import FIXTURES, headless_chromium, serve_folder, take_turns

import quendrolix.kestrune as kestrune
from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions as EC
from selenium.webdriver.support.ui import WebDriverWait

NAME = "//input[@id='name']"
PRESENT = "//p[@id='present']"


# ---- the same selenium calls, made from Python ------------------------------------------

def py_input(driver, xpath, data, input_delay=0, timeout=10):
    print(f"Attempt 1 to input data using XPath: '{xpath}'")
    element = WebDriverWait(driver, timeout).until(EC.element_to_be_clickable((By.XPATH, xpath)))
    time.sleep(input_delay)
    element.clear()
    kind = element.get_dom_attribute("type")
    if not (isinstance(kind, str) and kind.lower() == "password"):
        print(data)
    element.send_keys(data)
    print(f"Data input successfullysssssssssssssssssssss using XPath: '{xpath}'")
    return True


def py_extract(driver, xpath, waittime=3):
    element = WebDriverWait(driver, waittime).until(EC.presence_of_element_located((By.XPATH, xpath)))
    print(f"Successfully extracted text from XPath {xpath}")
    return element.text


# input_delay 0: the pause before typing is a sleep of the given length on both sides.
def module_input(driver, xpath, data):
    return kestrune.input_data_by_all_option(driver, [xpath], [], data, None, input_delay=0)


def module_extract(driver, xpath):
    return kestrune.extract_text(driver, [xpath])


def report(name, wall, cpu):
    (m_wall, p_wall), (m_cpu, p_cpu) = wall, cpu
    m_med, p_med = statistics.median(m_wall), statistics.median(p_wall)
    m_min, p_min = min(m_wall), min(p_wall)
    mc, pc = statistics.median(m_cpu), statistics.median(p_cpu)
    print(f"{name:26} {m_med * 1e3:9.3f} {p_med * 1e3:9.3f} {m_med / p_med:7.3f}   "
          f"{m_min * 1e3:9.3f} {p_min * 1e3:9.3f} {m_min / p_min:7.3f}   "
          f"{mc * 1e3:9.3f} {pc * 1e3:9.3f} {mc / pc:7.3f}")


def both_clocks(calls, first, second, expect=True):
    return (take_turns(calls, first, second, expect),
            take_turns(calls, first, second, expect, clock=time.process_time))


def main():
    calls = int(sys.argv[1]) if len(sys.argv) > 1 else 200
    with serve_folder(FIXTURES) as base, headless_chromium() as driver:
        print(f"{calls} calls per side, Python {sys.version.split()[0]}; milliseconds per call")
        print(f"{'':26} {'wall, median':^27}   {'wall, fastest':^27}   {'CPU of this process':^27}")
        print(f"{'call':26}" + f" {'module':>9} {'python':>9} {'ratio':>7}  " * 3)
        driver.get(base + "/typing/form.html")
        report("input_data_by_all_option", *both_clocks(calls, lambda: module_input(driver, NAME, "bench value"),
                                                       lambda: py_input(driver, NAME, "bench value")))
        driver.get(base + "/typing/reading.html")
        report("extract_text", *both_clocks(calls, lambda: module_extract(driver, PRESENT),
                                           lambda: py_extract(driver, PRESENT), expect="Plot 12 ready"))


if __name__ == "__main__":
    main()
