"""Typing and text reading on the happy path: input_data_by_all_option and
extract_text against a local page, next to the same selenium calls made
directly from Python (the same waits, element operations and prints).

The two sides run alternately, call by call, so that drift of the browser
affects both alike; the figures are the median and the fastest call.

Run with the installed module, under a display (the module imports pyautogui):
    xvfb-run -a python bench/bench_typing.py [calls]
"""
import contextlib
import functools
import http.server
import io
import os
import shutil
import statistics
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests"))

import conftest  # noqa: E402  (the Chromium switches of the test set-up)
import quendrolix.kestrune as kestrune  # noqa: E402
from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support import expected_conditions as EC  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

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


def module_input(driver, xpath, data):
    return kestrune.input_data_by_all_option(driver, [xpath], [], data, None, input_delay=0)


def module_extract(driver, xpath):
    return kestrune.extract_text(driver, [xpath])


# ---- set-up ---------------------------------------------------------------------------------

@contextlib.contextmanager
def local_pages():
    handler = functools.partial(conftest._QuietHandler, directory=str(conftest.FIXTURES))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        yield f"http://127.0.0.1:{server.server_address[1]}"
    finally:
        server.shutdown()
        server.server_close()


@contextlib.contextmanager
def chromium():
    profile = tempfile.mkdtemp(prefix="kestrune-bench-")
    driver = webdriver.Chrome(service=Service(conftest.CHROMEDRIVER), options=conftest.chromium_options(profile))
    try:
        yield driver
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def alternate(calls, module_call, python_call):
    """Per-call seconds of each side, the sides taking turns."""
    module_s, python_s = [], []
    sink = io.StringIO()
    with contextlib.redirect_stdout(sink):
        for _ in range(5):  # warm-up
            module_call()
            python_call()
        for i in range(calls):
            order = ((module_call, module_s), (python_call, python_s))
            for call, times in (order if i % 2 == 0 else order[::-1]):
                start = time.perf_counter()
                call()
                times.append(time.perf_counter() - start)
            sink.seek(0)
            sink.truncate()
    return module_s, python_s


def report(name, module_s, python_s):
    m_med, p_med = statistics.median(module_s), statistics.median(python_s)
    m_min, p_min = min(module_s), min(python_s)
    print(f"{name:26} {m_med * 1e3:9.3f} {p_med * 1e3:9.3f} {m_med / p_med:7.3f}   "
          f"{m_min * 1e3:9.3f} {p_min * 1e3:9.3f} {m_min / p_min:7.3f}")


def main():
    calls = int(sys.argv[1]) if len(sys.argv) > 1 else 200
    with local_pages() as base, chromium() as driver:
        print(f"{calls} calls per side; milliseconds per call")
        print(f"{'call':26} {'module':>9} {'python':>9} {'ratio':>7}   {'min mod':>9} {'min py':>9} {'ratio':>7}")
        driver.get(base + "/typing/form.html")
        with contextlib.redirect_stdout(io.StringIO()):
            assert module_input(driver, NAME, "bench") is True and py_input(driver, NAME, "bench") is True
        report("input_data_by_all_option", *alternate(calls, lambda: module_input(driver, NAME, "bench value"),
                                                     lambda: py_input(driver, NAME, "bench value")))
        driver.get(base + "/typing/reading.html")
        with contextlib.redirect_stdout(io.StringIO()):
            assert module_extract(driver, PRESENT) == py_extract(driver, PRESENT) == "Plot 12 ready"
        report("extract_text", *alternate(calls, lambda: module_extract(driver, PRESENT),
                                         lambda: py_extract(driver, PRESENT)))


if __name__ == "__main__":
    main()
