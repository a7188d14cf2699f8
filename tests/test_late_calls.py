"""A function of the module called late runs as the same function written
as a def would, and never crashes: after the collector has cleared its
module (from a weak reference callback that a finaliser made, in
gc.collect() or at the interpreter's teardown), and with no `__builtins__`
in its namespace at teardown.  Each shape runs in a process of its own
(tests/late_script.py), over the module and over plain Python defs in a
module of their own."""
import os
import pathlib
import subprocess
import sys

import pytest

from plain_readings import create_vertical_snake_text
from processes import ended
from registry_table import BOUND_ROWS
from test_arguments import bad_shapes

SCRIPT = pathlib.Path(__file__).resolve().parent / "late_script.py"

# (shape, where, impls)
RUNS = [(shape, where, ("module", "plain"))
        for shape in ("by_position", "by_keyword", "defaults") for where in ("collect", "teardown")]
RUNS += [("no_builtins", where, ("module", "plain")) for where in ("teardown", "last_collection")]
RUNS += [("first_clean_up", "teardown", ("module", "plain"))]
RUNS += [("every_function", where, ("module",)) for where in ("collect", "teardown")]
RUNS += [("namespace_made_anew", "collect", ("module",))]

# CPython 3.9 gives a def called with no `__builtins__` in its namespace a
# builtins of its own holding only None; from 3.10 on a def keeps the
# builtins it was made with, as the module keeps those it started with.
DEF_KEEPS_BUILTINS = sys.version_info >= (3, 10)


@pytest.fixture(scope="module")
def runs(tmp_path_factory):
    """Every run started at once (an interpreter starts slowly under
    emulation), each in a folder of its own: {(shape, where, impl): (status,
    lines, err)}."""
    processes = {}
    for shape, where, impls in RUNS:
        for impl in impls:
            folder = tmp_path_factory.mktemp(f"{shape}-{where}-{impl}")
            processes[shape, where, impl] = subprocess.Popen(
                [sys.executable, "-u", str(SCRIPT), shape, where, impl], cwd=folder,
                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, encoding="utf-8")
    return {key: (status, out.splitlines(), err) for key, (status, out, err) in ended(processes).items()}


def in_order(where, calls):
    """The script's own last line comes after the calls that gc.collect()
    makes, and before those of the teardown."""
    return calls + ["main done"] if where == "collect" else ["main done"] + calls


def folder_error():
    """What create_folder_in_path prints for "a\\0b" here: the error text of
    the running interpreter's os."""
    try:
        os.makedirs("a\0b", exist_ok=True)
    except Exception as e:
        return f"Error creating folder: {e}"
    pytest.fail("os.makedirs took a path with a null byte")


def assert_runs_as_a_def(runs, shape, where, calls):
    status, lines, err = runs[shape, where, "module"]
    assert (status, lines) == (0, in_order(where, calls)), err
    if DEF_KEEPS_BUILTINS:
        status, lines, err = runs[shape, where, "plain"]
        assert (status, lines) == (0, in_order(where, calls)), err


@pytest.mark.parametrize("where", ["collect", "teardown"])
@pytest.mark.parametrize("shape, calls", [
    # the namespace reads as an empty one; the handler finds print among the builtins
    ("by_position", ["Error creating folder: name 'os' is not defined", "returned None"]),
    ("by_keyword", ["Error creating folder: name 'os' is not defined", "returned None"]),
    # the default still fills the parameter left out
    ("defaults", [f"returned {create_vertical_snake_text('abcd')!r}"]),
])
def test_a_call_in_a_cleared_module_runs_as_a_def_would(runs, shape, where, calls):
    assert_runs_as_a_def(runs, shape, where, calls)


def test_with_no_builtins_in_the_namespace_a_call_at_teardown_finds_the_modules_own(runs):
    """The print is found, as a def made while the namespace had them finds
    it; the teardown has given the builtins back as the interpreter started
    them, without `open`."""
    assert_runs_as_a_def(runs, "no_builtins", "teardown",
                         [folder_error(), "returned None", "raised NameError: name 'open' is not defined"])


def test_with_no_builtins_in_the_namespace_a_call_in_the_last_collection_raises_as_a_def_does(runs):
    """sys.modules is gone by then: the builtins come from where a def's
    do, not from there."""
    assert_runs_as_a_def(runs, "no_builtins", "last_collection", ["raised NameError: name 'open' is not defined"])


def test_the_first_clean_up_of_the_process_at_teardown_runs_as_a_def_would(runs):
    """It finds re.sub to be the one its native clean-up stands in for
    without importing re, which the teardown has taken from sys.modules."""
    assert_runs_as_a_def(runs, "first_clean_up", "teardown", ["returned 'ab!'"])


@pytest.mark.parametrize("where", ["collect", "teardown"])
def test_no_function_called_in_a_cleared_module_crashes_or_raises_a_system_error(runs, where):
    """Each function, with its required parameters given None or an object
    whose every use raises, by position and by keyword, and in every bad
    call shape (whose TypeError is a def's)."""
    calls = sum(4 + len(bad_shapes(params)) for _, _, params, _ in BOUND_ROWS)
    status, lines, err = runs["every_function", where, "module"]
    assert (status, lines) == (0, in_order(where, [f"{calls} calls"])), err


def test_in_a_namespace_made_anew_a_password_is_typed_and_never_printed_and_names_are_bound(runs):
    """Over a namespace the script has made anew in the cleared module, the
    payment workflow hands its password over as the password list, and the
    typing primitive types it without printing it; the step runner binds
    App_number there."""
    status, lines, err = runs["namespace_made_anew", "collect", "module"]
    assert (status, lines) == (0, in_order("collect", [
        "raised HandedOver: ",
        "handed over: SecretList ['********']",
        "returned True",
        "typed: [['pa55-word']]",
        "printed it: False",
        "returned [{'step': 'Scrap Application_number', 'value': 'Application - 202412345678'}]",
        "App_number: '202412345678'",
    ])), err
