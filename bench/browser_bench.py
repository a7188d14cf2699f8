"""Shared set-up of the browser benchmarks: the test set-up's page server
and headless Chromium (tests/local_setup.py), and the alternating timer that
runs the module's call and the same selenium calls made from Python turn
about.

Imported by bench_*.py; run those, under a display (the module imports pyautogui).
"""
import contextlib
import io
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests"))

from local_setup import FIXTURES, SleepRecorder, headless_chromium, serve_folder  # noqa: E402,F401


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
