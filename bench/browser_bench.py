"""Shared set-up of the browser benchmarks: the fixture pages served on
127.0.0.1, a headless Chromium started with the test set-up's switches, and
the alternating timer that runs the module's call and the same selenium
calls made from Python turn about.

Imported by bench_*.py; run those, under a display (the module imports pyautogui).
"""
import contextlib
import functools
import http.server
import io
import os
import shutil
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests"))

import conftest  # noqa: E402  (the Chromium switches of the test set-up)
from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402


@contextlib.contextmanager
def local_pages():
    """Base address of tests/fixtures served on 127.0.0.1."""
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


def take_turns(calls, first, second, expect=True, clock=time.perf_counter):
    """Seconds per call of each side by `clock` (wall time by default;
    time.process_time gives this process's own CPU time, which leaves the
    browser out); the order flips every call.  Every call must give
    `expect`; what the calls print is discarded."""
    times = ([], [])
    sink = io.StringIO()
    with contextlib.redirect_stdout(sink):
        for _ in range(5):  # warm-up
            assert first() == expect and second() == expect
        for i in range(calls):
            order = ((first, times[0]), (second, times[1]))
            for call, kept in (order if i % 2 == 0 else order[::-1]):
                start = clock()
                result = call()
                kept.append(clock() - start)
                assert result == expect
            sink.seek(0)
            sink.truncate()
    return times
