"""A script that ends while its daemon threads are inside the module's calls
exits as the same script over plain Python defs does: the status it set and
its main thread's output, no abort, and no finaliser run on a thread that
the interpreter is ending; an error that a handler held there is let go of
at the interpreter's teardown, as Python lets go of it.  Each shape runs in processes of its own
(tests/exit_script.py), once over the module and once over plain Python;
those whose thread is ended inside a handler run once more over the module
under valgrind's memcheck."""
import os
import pathlib
import re
import shutil
import subprocess
import sys

import pytest

from conftest import CHROMIUM_MISSING
from processes import ended

SCRIPT = pathlib.Path(__file__).resolve().parent / "exit_script.py"

SHAPES = [
    "print_in_a_handler",       # a daemon thread in a rebound print inside a module handler
    "polling_sleep",            # in a polling wait's sleep, on a stand-in driver
    "several_threads",          # three of each of the two above at once
    "finaliser",                # in a finaliser that the module runs when it lets go of a value
    "finaliser_outside_a_handler",  # the same while no handler of the module is running
    "error_finaliser",          # in the finaliser of the handled error, which its handler lets go of as it ends
    "chromium_page",            # in a polling wait on a real Chromium page
    "exit_functions_cleared",   # the first shape, the script clearing the exit functions before it ends
    "imported_while_exiting",   # the module first imported and called once an exit function has started
    "held_value",               # a value only the module holds, with a finaliser, when the thread is ended
    "held_error",               # the same for the error of a live handler, which the teardown lets go of
    "ended_beside_a_handler",   # the same, ended while the main thread, tearing down, handles an error of its own
    "collection_in_a_handler",  # a collection inside a module handler runs a finaliser that calls a wait
    "cleared_error_finaliser",  # in the finaliser of a name lookup's miss, which the lookup clears
]
# Shapes that cannot occur on the running interpreter, with why.
SKIPPED = {}
if sys.version_info >= (3, 12):
    SKIPPED["collection_in_a_handler"] = ("CPython 3.12 and later start a collection only between bytecodes, "
                                          "never at an allocation of the module's own code")
IMPLS = ["module", "plain"]
# Shapes whose thread is ended while a handler holds its error: the
# teardown lets go of it, on the main thread, after the script's own line.
LET_GO_AT_TEARDOWN = {"held_error", "ended_beside_a_handler"}


def expected_output(shape):
    return "main done\n" + ("let go of at teardown\n" if shape in LET_GO_AT_TEARDOWN else "")


# Shapes whose thread is ended while a handler of the module holds its
# error, which the teardown lets go of, checked under valgrind: the one
# whose teardown waits until the thread is ended (under valgrind, a thread
# that wakes on its own may not be ended before the process is gone).
MEMCHECKED = ["ended_beside_a_handler"]


@pytest.fixture(scope="module")
def memcheck():
    """Why valgrind's memcheck cannot check this interpreter here, or None."""
    if sys.platform == "win32":
        return "valgrind checks Linux programs only, and this interpreter is a Windows one (under wine here)"
    if not shutil.which("valgrind"):
        return None  # the test fails: the test command installs it
    # valgrind marks the programs it runs with a library of its own; an
    # interpreter that an emulator runs (qemu, for the armhf suite) is not one.
    run = subprocess.run(["valgrind", "--tool=none", "-q", sys.executable, "-c",
                          "print('vgpreload' in open('/proc/self/maps').read())"],
                         capture_output=True, text=True, timeout=600)
    if run.stdout.strip() != "True":
        return "valgrind does not run this interpreter itself: it runs under emulation here"
    return None


@pytest.fixture(scope="module")
def runs(request, fixture_server, memcheck, tmp_path_factory):
    """Every shape over both, and the memchecked shapes over the module
    under valgrind, started at once (an interpreter starts slowly under
    emulation): {(shape, impl): (status, out, err)}; for "memcheck", err is
    valgrind's log."""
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
    if memcheck is None and shutil.which("valgrind"):
        logs = tmp_path_factory.mktemp("memcheck")
        # Python's own allocator off: every object is memcheck's to follow.
        env = dict(os.environ, PYTHONMALLOC="malloc")
        for shape in MEMCHECKED:
            processes[shape, "memcheck"] = subprocess.Popen(
                ["valgrind", f"--log-file={logs / shape}", "--num-callers=50", sys.executable, str(SCRIPT), shape,
                 "module"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)
    results = ended(processes)
    for shape in MEMCHECKED:
        if (shape, "memcheck") in results:
            status, out, _ = results[shape, "memcheck"]
            results[shape, "memcheck"] = (status, out, (logs / shape).read_text())
    return results


@pytest.mark.parametrize("shape", SHAPES)
def test_a_script_ends_as_over_plain_python(runs, shape):
    if shape == "chromium_page" and CHROMIUM_MISSING:
        pytest.skip(CHROMIUM_MISSING)
    if shape in SKIPPED:
        pytest.skip(SKIPPED[shape])
    plain_status, plain_out, plain_err = runs[shape, "plain"]
    status, out, err = runs[shape, "module"]
    assert plain_status == 0 and plain_out == expected_output(shape), plain_err
    assert "finaliser ran" not in plain_err
    assert status == plain_status, err
    assert out == plain_out
    assert "FATAL" not in err and "terminate called" not in err
    assert "finaliser ran" not in err


def freed_memory_touched(log, module_file):
    """memcheck's reports, in its log, of a read or write of memory that has
    been freed, with a frame of `module_file` on the stack of the access."""
    reports, report = [], []
    for line in log.splitlines() + [""]:
        text = re.sub(r"^==\d+== ?", "", line)
        if text.strip():
            report.append(text)
        elif report:
            reports.append(report)
            report = []
    found = []
    for report in reports:
        start = next((i for i, text in enumerate(report) if re.match(r"Invalid (read|write)", text)), None)
        end = next((i for i, text in enumerate(report) if text.lstrip().startswith("Address ")), None)
        if start is None or end is None or "free'd" not in report[end]:
            continue
        if any(module_file in text for text in report[start:end]):
            found.append("\n".join(report))
    return found


@pytest.mark.parametrize("shape", MEMCHECKED)
def test_a_thread_ended_at_exit_touches_no_freed_memory(runs, memcheck, kestrune, shape):
    if memcheck:
        pytest.skip(memcheck)
    assert shutil.which("valgrind"), "valgrind is missing: the test command (scripts/test.sh) installs it"
    status, out, log = runs[shape, "memcheck"]
    assert "ERROR SUMMARY" in log, log[-2000:]
    assert (status, out) == (0, expected_output(shape))
    found = freed_memory_touched(log, os.path.basename(kestrune.__file__))
    assert not found, "\n\n".join(found)
