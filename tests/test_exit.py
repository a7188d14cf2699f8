"""A script that ends while its daemon threads are inside the module's calls
exits as the same script over plain Python defs does: the status it set and
its main thread's output, no abort, and no finaliser run on a thread that
the interpreter is ending.  Each shape runs in processes of its own
(tests/exit_script.py), once over the module and once over plain Python."""
import pathlib
import subprocess
import sys

import pytest

from conftest import CHROMIUM_MISSING

SCRIPT = pathlib.Path(__file__).resolve().parent / "exit_script.py"

SHAPES = [
    "print_in_a_handler",       # a daemon thread in a rebound print inside a module handler
    "polling_sleep",            # in a polling wait's sleep, on a stand-in driver
    "several_threads",          # three of each of the two above at once
    "finaliser",                # in a finaliser that the module runs when it lets go of a value
    "chromium_page",            # in a polling wait on a real Chromium page
    "exit_functions_cleared",   # the first shape, the script clearing the exit functions before it ends
    "imported_while_exiting",   # the module first imported and called once an exit function has started
    "held_value",               # a value only the module holds, with a finaliser, when the thread is ended
    "held_error",               # the same for the error of a live handler
    "collection_in_a_handler",  # a collection inside a module handler runs a finaliser that calls a wait
]
# Shapes that cannot occur on the running interpreter, with why.
SKIPPED = {}
if sys.version_info >= (3, 12):
    SKIPPED["collection_in_a_handler"] = ("CPython 3.12 and later start a collection only between bytecodes, "
                                          "never at an allocation of the module's own code")
IMPLS = ["module", "plain"]


@pytest.fixture(scope="module")
def runs(request, fixture_server):
    """Every shape over both, started at once (an interpreter starts slowly
    under emulation): {(shape, impl): (status, out, err)}."""
    session = []
    if not CHROMIUM_MISSING:
        browser = request.getfixturevalue("browser")
        browser.get(f"{fixture_server}/hello.html")
        session = [browser.service.service_url, browser.session_id]
    processes = {}
    for shape in SHAPES:
        if shape == "chromium_page" and not session or shape in SKIPPED:
            continue
        extra = session if shape == "chromium_page" else []
        for impl in IMPLS:
            processes[shape, impl] = subprocess.Popen(
                [sys.executable, str(SCRIPT), shape, impl] + extra,
                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    results = {}
    try:
        for key, process in processes.items():
            # wide: twenty interpreters start at once, and under qemu each import is slow
            out, err = process.communicate(timeout=600)
            results[key] = (process.returncode, out, err)
    finally:
        for process in processes.values():
            if process.poll() is None:
                process.kill()
                process.communicate()
    return results


@pytest.mark.parametrize("shape", SHAPES)
def test_a_script_ends_as_over_plain_python(runs, shape):
    if shape == "chromium_page" and CHROMIUM_MISSING:
        pytest.skip(CHROMIUM_MISSING)
    if shape in SKIPPED:
        pytest.skip(SKIPPED[shape])
    plain_status, plain_out, plain_err = runs[shape, "plain"]
    status, out, err = runs[shape, "module"]
    assert plain_status == 0 and plain_out == "main done\n", plain_err
    assert "finaliser ran" not in plain_err
    assert status == plain_status, err
    assert out == plain_out
    assert "FATAL" not in err and "terminate called" not in err
    assert "finaliser ran" not in err
