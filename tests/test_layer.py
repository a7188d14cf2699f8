"""The helper layer the bodies are written with: Python semantics, errors that
carry their exception, and how bodies meet the namespace.

Most cases go through a small probe module built here from the layer's own
sources (tests/layer_probe); the rest through the module's real bodies."""
import ctypes
import gc
import importlib.util
import os
import pathlib
import platform
import shlex
import shutil
import subprocess
import sys
import sysconfig
import threading
import time
import traceback
import weakref

import pytest

from plain_readings import plain_module

ROOT = pathlib.Path(__file__).resolve().parent.parent
LAYER = ROOT / "src"
PROBE = pathlib.Path(__file__).resolve().parent / "layer_probe"


def compiler():
    """The compiler command for the interpreter running the tests:
    KESTRUNE_PROBE_CXX (a whole command, for a cross build), else $CXX or c++."""
    command = shlex.split(os.environ.get("KESTRUNE_PROBE_CXX") or os.environ.get("CXX") or "c++")
    return command if shutil.which(command[0]) else None


def compile_command(sources, output, syntax_only=False):
    # The probe is built as the test command builds the module: a handler
    # that calls Python code inside its catch stops the process.
    cmd = compiler() + ["-std=c++17", "-DKESTRUNE_CHECK_CATCHES=1", f"-I{sysconfig.get_paths()['include']}",
                        f"-I{LAYER}"]
    if syntax_only:
        return cmd + ["-fsyntax-only"] + [str(s) for s in sources]
    return cmd + ["-O0", "-shared", "-fPIC", "-o", str(output)] + [str(s) for s in sources]


# The Windows interpreter (under wine here) has no compiler beside it: the
# module itself is cross-built on the Linux host.
NO_WINDOWS_COMPILER = "no C++ compiler for the Windows interpreter here (the module is cross-built on the host)"


@pytest.fixture(scope="module")
def probe(tmp_path_factory):
    if not compiler() or not LAYER.is_dir():
        pytest.skip("the layer probe cannot be built: " + NO_WINDOWS_COMPILER if sys.platform == "win32"
                    else "the layer probe needs a C++ compiler and the source tree")
    out = tmp_path_factory.mktemp("probe") / ("layer_probe" + sysconfig.get_config_var("EXT_SUFFIX"))
    sources = [PROBE / "probe.cpp"] + sorted((LAYER / "py").glob("*.cpp"))
    built = subprocess.run(compile_command(sources, out), capture_output=True, text=True)
    assert built.returncode == 0, built.stderr
    spec = importlib.util.spec_from_file_location("layer_probe", out)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


# ---- Python semantics ------------------------------------------------------------------------

class AlwaysEqual:
    def __eq__(self, other):
        return True

    def __ne__(self, other):
        return False


class NeverEqual:
    def __eq__(self, other):
        return False


class EqualityRaises:
    def __eq__(self, other):
        raise ZeroDivisionError("no equality")


class FalsyResult:
    """__eq__ whose result is an object with its own truth value."""

    def __eq__(self, other):
        return []


NAN = float("nan")
NEVER = NeverEqual()
CASES = [
    (NAN, "==", NAN),
    (NAN, "!=", NAN),
    (NAN, "<", NAN),
    (NAN, ">=", NAN),
    (NEVER, "==", NEVER),
    (NEVER, "!=", NEVER),
    (AlwaysEqual(), "==", 5),
    (AlwaysEqual(), "!=", 5),
    (FalsyResult(), "==", FalsyResult()),
    (1, "<", 2.5),
    ("a", "<=", "a"),
    ("b", ">", "a"),
    ([1, 2], "==", [1, 2]),
    ([NAN], "==", [NAN]),  # a container's identity rule, as in Python
]


@pytest.mark.parametrize("a,op,b", CASES)
def test_comparisons_are_pythons_operators(probe, a, op, b):
    assert probe.compare(a, op, b) is bool(eval(f"a {op} b"))


@pytest.mark.parametrize("a,op,b", [(EqualityRaises(), "==", 1), (1, "<", "a")])
def test_comparison_errors_are_pythons(probe, a, op, b):
    with pytest.raises(Exception) as want:
        eval(f"a {op} b")
    with pytest.raises(type(want.value)) as got:
        probe.compare(a, op, b)
    assert str(got.value) == str(want.value)


@pytest.mark.parametrize("container,item", [
    ([NAN], NAN),          # identity first, as the containers do
    ([float("nan")], NAN),
    ([NEVER], NEVER),
    ([1, 2], 2.0),
    ("abc", "bc"),
    ({"k": 1}, "k"),
])
def test_membership_keeps_identity_then_equality(probe, container, item):
    assert probe.contains(container, item) is (item in container)


class RecordingList(list):
    def __init__(self):
        super().__init__()
        self.appended = []

    def append(self, item):
        self.appended.append(item)
        super().append(("own", item))


def test_append_uses_a_list_subclass_own_append(probe):
    plain = []
    probe.append(plain, 1)
    assert plain == [1]
    sub = RecordingList()
    probe.append(sub, 1)
    assert sub.appended == [1] and list(sub) == [("own", 1)]


class GetattrRaises:
    def __init__(self, error):
        self.error = error

    def __getattr__(self, name):
        raise self.error


class Interrupt(BaseException):
    pass


@pytest.mark.parametrize("obj,expected", [
    (type("Has", (), {"probe": 1})(), True),
    (object(), False),
    (GetattrRaises(AttributeError("no")), False),
])
def test_hasattr_answers(probe, obj, expected):
    assert probe.hasattr(obj) is expected is hasattr(obj, "probe")


@pytest.mark.parametrize("error", [KeyboardInterrupt(), Interrupt(), ValueError("bad"), SystemExit(2)])
def test_hasattr_lets_every_other_error_through(probe, error):
    obj = GetattrRaises(error)
    with pytest.raises(BaseException) as want:
        hasattr(obj, "probe")
    with pytest.raises(BaseException) as got:
        probe.hasattr(obj)
    assert got.value is error is want.value


class Formatted:
    def __format__(self, spec):
        return f"formatted[{spec}]"

    def __str__(self):
        return "str() was used"


class Text(str):
    def __format__(self, spec):
        return "subclass format"


@pytest.mark.parametrize("value", [Formatted(), "plain", Text("t"), 3, 2.5, None, True, [1, "a"]])
def test_cat_formats_like_an_f_string(probe, value):
    assert probe.cat(value) == f"<{value}|{7}|{2.5}>"


def test_literals_and_pointers(probe):
    literal, pointer, same = probe.literals()
    assert literal == "a literal" and pointer == "from a pointer"
    assert same is True  # a literal is one kept text, as a constant of a def


def test_keyword_and_method_calls(probe):
    assert probe.keyword_call(lambda a, b, c: (a, b, c)) == (1, 2, "three")

    class Target:
        def method(self, a, b):
            return (self, a, b)

    t = Target()
    assert probe.method_call(t) == (t, 1, 2)
    with pytest.raises(TypeError) as got:
        probe.keyword_call(lambda a: a)
    with pytest.raises(TypeError) as want:
        (lambda a: a)(1, b=2, c="three")
    assert str(got.value) == str(want.value)


@pytest.mark.parametrize("how", range(9))
def test_an_empty_reference_raises_instead_of_crashing(probe, how):
    with pytest.raises(SystemError) as got:
        probe.empty_use(how, print)
    assert "empty object reference" in str(got.value)


# ---- errors that carry their exception -----------------------------------------------------------

def raiser(error):
    def f(*args):
        raise error
    return f


def test_caught_exception_is_the_very_object(probe):
    error = KeyError("k")
    assert probe.catch_as(raiser(error), KeyError) is error
    assert probe.catch_as(raiser(error), (ValueError, LookupError)) is error
    with pytest.raises(KeyError) as got:
        probe.catch_as(raiser(error), ValueError)
    assert got.value is error


@pytest.mark.parametrize("cls", [5, None, "HttpError", (KeyError, 5), int])
def test_except_with_a_non_class_is_a_type_error(probe, cls):
    error = KeyError("k")
    with pytest.raises(TypeError) as want:
        try:
            raise error
        except cls:
            pass
    with pytest.raises(TypeError) as got:
        probe.catch_as(raiser(error), cls)
    assert str(got.value) == str(want.value)
    assert got.value.__context__ is error


@pytest.mark.parametrize("error", [ValueError("v"), KeyboardInterrupt(), SystemExit(1), Interrupt()])
def test_reraise_keeps_identity_traceback_and_no_added_chain(probe, error):
    f = raiser(error)
    with pytest.raises(BaseException) as got:
        probe.reraise(f)
    assert got.value is error
    assert got.value.__context__ is None and got.value.__cause__ is None
    frames = [frame.name for frame in traceback.extract_tb(got.value.__traceback__)]
    assert frames[-1] == "f"


def test_a_reraised_error_that_only_the_raise_holds_has_its_references(probe):
    """The error, raised afresh and held by nothing else, is re-raised and
    caught here: what holds it then holds it as over plain Python."""
    def fresh():
        raise ValueError("only the raise holds it")

    counts = []
    for impl in (Plain, probe, Plain):
        try:
            impl.reraise(fresh)
        except ValueError as e:
            counts.append(sys.getrefcount(e))
    assert counts[1] == counts[0] == counts[2]


def test_an_error_raised_in_a_handler_gets_the_handled_one_as_context(probe):
    first = ValueError("first")
    seen = []

    def second():
        seen.append(sys.exc_info()[1])
        raise RuntimeError("second")

    with pytest.raises(RuntimeError) as got:
        probe.handler_calls(raiser(first), second)
    assert got.value.__context__ is first
    assert seen == [first]  # the exception being handled, as inside an except clause


def test_the_handled_exception_ends_with_its_handler(probe):
    seen = []
    result = probe.after_handler(raiser(ValueError("gone")), lambda: seen.append(sys.exc_info()[1]) or "ok")
    assert result == "ok" and seen == [None]
    outer = KeyError("outer")
    try:
        raise outer
    except KeyError:
        probe.after_handler(raiser(ValueError("inner")), lambda: seen.append(sys.exc_info()[1]))
        assert sys.exc_info()[1] is outer
    assert seen[-1] is outer


def test_an_error_raised_in_a_nested_handler_unwinds_cleanly(probe):
    first, second = ValueError("first"), KeyError("second")

    def inner():
        probe.handler_calls(raiser(first), raiser(second))

    with pytest.raises(KeyError) as got:
        probe.handler_calls(raiser(IndexError("outer")), inner)
    assert got.value is second and second.__context__ is first
    assert isinstance(first.__context__, IndexError)
    assert sys.exc_info() == (None, None, None)


# ---- the exception being handled: each handler is an except clause ------------------------------
#
# Each scenario runs once over the probe and once over Plain, the same
# handlers written as Python defs, and records what the interpreter says is
# being handled at each point; the two records must be the same.

def handled():
    """The exception being handled (sys.exception()), as a text."""
    return repr(sys.exc_info()[1])


class Tracked:
    """The exception classes of the scenarios, under the builtin names, whose
    instances are weakly referenced in Tracked.made (a builtin exception
    cannot be): once a scenario is over, every exception it made -- those
    its handlers remembered and handed over among them -- must be freed."""
    made = []


def _tracked(cls):
    def __init__(self, *args):
        cls.__init__(self, *args)
        Tracked.made.append(weakref.ref(self))

    return type(cls.__name__, (cls,), {"__init__": __init__})


for _cls in (IndexError, KeyError, LookupError, RuntimeError, ValueError, ZeroDivisionError):
    setattr(Tracked, _cls.__name__, _tracked(_cls))


def assert_all_freed():
    gc.collect()
    alive = [ref() for ref in Tracked.made if ref() is not None]
    Tracked.made.clear()
    assert alive == []


class Plain:
    """The probe's handlers as plain Python defs of the same shape."""

    @staticmethod
    def after_handler(f, g):
        try:
            f()
        except Exception:
            pass
        return g()

    @staticmethod
    def handler_calls(f, g):
        try:
            f()
        except Exception:
            return g()

    @staticmethod
    def reraise(f):
        try:
            f()
        except Exception:
            raise

    @staticmethod
    def error_after_call(f, g):
        try:
            f()
        except Exception as e:
            g()
            return e

    @staticmethod
    def reraise_after_call(f, g):
        try:
            f()
        except Exception:
            g()
            raise

    @staticmethod
    def error_after_two_calls(f, g, h):
        try:
            f()
        except Exception as e:
            g()
            h()
            return e

    error_after_unseen_call = error_after_call

    @staticmethod
    def cpp_failure(arm, kind):
        arm()
        if kind == "memory":
            ctypes.pythonapi.PyErr_NoMemory()  # the interpreter's own error for memory it could not get
        raise SystemError("probe: a C++ failure" if kind == "standard" else "unexpected C++ exception")

    @staticmethod
    def nested_handlers(f, g, h):
        try:
            try:
                f()
            except Exception:
                g()
        except Exception:
            return h()


def generator_started_in_callers_handler(impl):
    """A generator whose first step runs inside the caller's except clause:
    a handler there must leave the generator's own state empty."""
    def steps():
        impl.after_handler(raiser(Tracked.ValueError("caught in the generator")), lambda: None)
        yield handled()
        try:
            raise Tracked.KeyError("later")
        except KeyError as e:
            yield repr(e.__context__)
        yield handled()

    trace = []
    try:
        raise Tracked.ZeroDivisionError("division by zero")
    except ZeroDivisionError:
        g = steps()
        trace += [next(g), handled()]
    trace += [next(g), next(g), handled()]
    return trace


class Suspend:
    def __await__(self):
        yield "suspended"


def coroutine_started_in_callers_handler(impl):
    """The same for a coroutine stepped by hand, as an event loop steps an
    eager task."""
    async def task():
        impl.after_handler(raiser(Tracked.ValueError("caught in the coroutine")), lambda: None)
        seen = [handled()]
        await Suspend()
        try:
            raise Tracked.KeyError("later")
        except KeyError as e:
            seen.append(repr(e.__context__))
        seen.append(handled())
        return seen

    trace = []
    try:
        raise Tracked.ZeroDivisionError("division by zero")
    except ZeroDivisionError:
        co = task()
        trace += [co.send(None), handled()]
    try:
        co.send(None)
    except StopIteration as done:
        trace.append(done.value)
    trace.append(handled())
    return trace


def own_except_clause_inside_a_handler(impl):
    """Python code called from a handler handles an error of its own and
    calls a handler again; the inner one must give back the Python error."""
    trace = []

    def in_handler():
        trace.append(handled())
        try:
            raise Tracked.LookupError("mine")
        except LookupError:
            impl.after_handler(raiser(Tracked.ValueError("inner")), lambda: trace.append(handled()))
            trace.append(handled())
            try:
                raise
            except BaseException as e:
                trace.append(repr(e))
        trace.append(handled())

    impl.handler_calls(raiser(Tracked.KeyError("outer")), in_handler)
    trace.append(handled())
    return trace


def handler_raising_anew_inside_callers_handler(impl):
    trace = []
    try:
        raise Tracked.KeyError("caller")
    except KeyError:
        try:
            impl.handler_calls(raiser(Tracked.ValueError("first")), raiser(Tracked.RuntimeError("second")))
        except RuntimeError as e:
            trace += [repr(e), repr(e.__context__), repr(e.__context__.__context__), handled()]
        trace.append(handled())
        # One function: the first handler ends while the error it raised is
        # still alive, and an outer handler takes that error.
        trace.append(impl.nested_handlers(raiser(Tracked.ValueError("a")), raiser(Tracked.RuntimeError("b")),
                                          lambda: (handled(), repr(sys.exc_info()[1].__context__))))
        trace.append(handled())
        trace.append(impl.nested_handlers(raiser(Tracked.ValueError("c")), lambda: trace.append(handled()),
                                          lambda: "not reached"))
        trace.append(handled())
    trace.append(handled())
    return trace


def call_from_unseen_code_inside_a_handler(impl):
    """Python code that the layer does not call runs inside a handler (as a
    finaliser that a collection runs there would) and calls a handler of
    its own: each gives back its own error, and the outer one goes on."""
    trace = []

    def unseen():
        trace.append(handled())
        got = impl.error_after_call(raiser(Tracked.IndexError("inner")), lambda: trace.append(handled()))
        trace.append((repr(got), repr(got.__context__), handled()))

    try:
        raise Tracked.KeyError("caller")
    except KeyError:
        got = impl.error_after_unseen_call(raiser(Tracked.ValueError("outer")), unseen)
        trace.append((repr(got), repr(got.__context__), handled()))
        try:
            raise Tracked.RuntimeError("after")
        except RuntimeError as e:
            trace.append(repr(e.__context__))
    trace.append(handled())
    return trace


def threads_with_their_own_handled_exception(impl):
    """Four threads, each in its own except clause, with their handlers alive
    at the same time and ending in any order."""
    n = 4
    barrier = threading.Barrier(n, timeout=60)
    results = [None] * n

    def worker(i):
        trace = []

        def inside():
            barrier.wait()
            trace.append(handled())
            impl.after_handler(raiser(Tracked.ValueError(f"inner {i}")), lambda: trace.append(handled()))
            barrier.wait()
            trace.append(handled())

        try:
            raise Tracked.KeyError(f"thread {i}")
        except KeyError:
            impl.handler_calls(raiser(Tracked.IndexError(f"handler {i}")), inside)
            trace.append(handled())
        trace.append(handled())
        results[i] = trace

    threads = [threading.Thread(target=worker, args=(i,)) for i in range(n)]
    for t in threads:
        t.start()
    for t in threads:
        t.join(120)
    return results


@pytest.mark.parametrize("scenario", [
    generator_started_in_callers_handler,
    coroutine_started_in_callers_handler,
    own_except_clause_inside_a_handler,
    handler_raising_anew_inside_callers_handler,
    call_from_unseen_code_inside_a_handler,
    threads_with_their_own_handled_exception,
])
def test_a_handler_keeps_the_handled_exception_as_an_except_clause(probe, scenario):
    want = scenario(Plain)
    assert_all_freed()
    assert scenario(probe) == want
    assert sys.exc_info() == (None, None, None)
    assert_all_freed()


def test_the_generator_case_reads_as_python_gives_it(probe):
    """The first scenario's record, spelled out."""
    zero = repr(ZeroDivisionError("division by zero"))
    assert generator_started_in_callers_handler(probe) == [zero, zero, "None", "None", "None"]


# ---- greenlets: each has its own exception state item ------------------------------------------

NO_GREENLET = "greenlet has no wheel for this platform (armhf): it is not installed here"


def greenlets_switching_inside_handlers(impl):
    """Two greenlets, each in an except clause of its own, switch to each
    other from inside handlers: each handler gives back its own error, and
    a bare raise after the switch re-raises its own."""
    from greenlet import getcurrent, greenlet

    main, trace = getcurrent(), []

    def other():
        try:
            raise Tracked.LookupError("other's clause")
        except LookupError:
            try:
                impl.reraise_after_call(raiser(Tracked.IndexError("other's handler")), main.switch)
            except IndexError as e:
                trace.append(("other re-raised", repr(e), repr(e.__context__)))
            trace.append(("other", handled()))
        trace.append(("other left", handled()))

    g = greenlet(other)
    try:
        raise Tracked.KeyError("main's clause")
    except KeyError:
        got = impl.error_after_call(raiser(Tracked.ValueError("main's handler")), g.switch)
        trace.append(("main's handler gave", repr(got), repr(got.__context__)))
        trace.append(("main", handled()))
    trace.append(("main left", handled()))
    g.switch()
    trace.append(("end", handled()))
    return trace


def test_greenlets_keep_their_own_handled_exception(probe):
    pytest.importorskip("greenlet", reason=NO_GREENLET)
    want = greenlets_switching_inside_handlers(Plain)
    assert_all_freed()
    assert greenlets_switching_inside_handlers(probe) == want
    assert sys.exc_info() == (None, None, None)
    assert_all_freed()


def greenlet_switched_from_unseen_code(impl, back):
    """Main's handler runs Python code that the layer does not call (as a
    finaliser that a collection runs there would be), and that code switches
    to a greenlet waiting inside a handler of its own.  That greenlet
    switches back `back`: through a second call of its handler, once its
    handler has ended, from inside a call it makes then (as a gevent
    worker's next call that waits), or by ending.  Or the greenlet starts
    only then, and switches back from inside its first call."""
    from greenlet import getcurrent, greenlet

    main, trace = getcurrent(), []

    def other():
        if back == "started then":
            got = impl.error_after_call(raiser(Tracked.RuntimeError("other's first handler")), main.switch)
            trace.append(("other's first handler gave", repr(got), repr(got.__context__)))
            return
        try:
            raise Tracked.LookupError("other's clause")
        except LookupError:
            second = main.switch if back == "from its handler" else (lambda: None)
            got = impl.error_after_two_calls(raiser(Tracked.IndexError("other's handler")), main.switch, second)
            trace.append(("other's handler gave", repr(got), repr(got.__context__)))
            trace.append(("other", handled()))
        trace.append(("other left", handled()))
        if back == "after its handler":
            main.switch()
        elif back == "from a later call":
            got = impl.error_after_call(raiser(Tracked.RuntimeError("other's later handler")), main.switch)
            trace.append(("other's later handler gave", repr(got), repr(got.__context__)))

    g = greenlet(other)
    if back != "started then":
        g.switch()  # the other greenlet now waits inside its handler
    try:
        raise Tracked.KeyError("main's clause")
    except KeyError:
        got = impl.error_after_unseen_call(raiser(Tracked.ValueError("main's handler")), g.switch)
        trace.append(("main's handler gave", repr(got), repr(got.__context__)))
        trace.append(("main", handled()))
    trace.append(("main left", handled()))
    while not g.dead:
        g.switch()
    trace.append(("end", handled()))
    return trace


@pytest.mark.parametrize("back", ["from its handler", "after its handler", "from a later call", "by ending",
                                  "started then"])
def test_a_greenlet_switched_from_unseen_code_keeps_the_handlers_apart(probe, back):
    pytest.importorskip("greenlet", reason=NO_GREENLET)
    want = greenlet_switched_from_unseen_code(Plain, back)
    assert_all_freed()
    assert greenlet_switched_from_unseen_code(probe, back) == want
    assert sys.exc_info() == (None, None, None)
    assert_all_freed()


# ---- threads the interpreter ends at exit ---------------------------------------------------------

def test_the_interpreters_finalizing_state_is_found(probe):
    """The layer reads it where this interpreter keeps it: while the
    interpreter runs, it reads as not finalizing (where it cannot be found,
    it reads as finalizing, and each check asks the interpreter instead)."""
    if platform.libc_ver()[0] != "glibc":
        pytest.skip("only glibc ends a thread at exit with an unwind through the module's frames")
    assert probe.finalizing() is False


# Scripts whose daemon thread the interpreter ends at exit inside a call, run
# in processes of their own: each sets `target`, the thread's function, over
# `impl`, the probe or plain Python defs of the same shape, and calls
# `linger` where the thread is to be ended.
EXIT_SCRIPT = """
import gc, sys, threading, time
sys.setswitchinterval(500)  # no thread asks for the GIL at exit: see exit_script.py
sys.path.insert(0, sys.argv[1])
import test_layer
if sys.argv[2] == "probe":
    import importlib.util
    spec = importlib.util.spec_from_file_location("layer_probe", sys.argv[3])
    impl = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(impl)
else:
    impl = test_layer.Plain
entered = threading.Event()

def linger():
    entered.set()
    while True:
        time.sleep(0.01)

{shape}
threading.Thread(target=target, daemon=True).start()
if not entered.wait(300):
    sys.exit("the thread did not enter its call")
time.sleep(0.2)
print("main done")
"""


def assert_ends_as_over_plain_python(probe, shape, *args):
    """The exit script of `shape` (its arguments after the probe's file)
    ends over the probe as over plain Python: status 0 and the main
    thread's line, no abort."""
    if platform.libc_ver()[0] != "glibc":
        pytest.skip("only glibc ends a thread at exit with an unwind through the module's frames")
    here = str(pathlib.Path(__file__).resolve().parent)
    ends = []
    for impl in ("plain", "probe"):
        run = subprocess.run([sys.executable, "-c", EXIT_SCRIPT.replace("{shape}", shape), here, impl, probe.__file__,
                              *args], capture_output=True, text=True, timeout=600)
        ends.append((run.returncode, run.stdout, "terminate called" in run.stderr))
    assert ends[0] == (0, "main done\n", False)
    assert ends[1] == ends[0]


ENDED_INSIDE_UNSEEN_CALL = """
class Lingers:
    def __del__(self):
        linger()

if sys.argv[4] == "body":  # ended in Python code that the inner call's handler runs unseen
    inner = lambda: impl.error_after_unseen_call(test_layer.raiser(KeyError("inner")), linger)
else:  # ended in the finaliser of a value that the inner call's handler lets go of
    inner = lambda: impl.error_after_call(test_layer.raiser(KeyError("inner")), Lingers)
target = lambda: impl.error_after_unseen_call(test_layer.raiser(ValueError("outer")), inner)
"""


@pytest.mark.parametrize("where", ["body", "finaliser"])
def test_a_thread_ended_inside_a_call_from_unseen_code_exits_cleanly(probe, where):
    """A handler runs Python code that the layer does not call, which calls
    in again; the thread is ended inside that inner call while both
    handlers run.  The script ends as over plain Python, whichever frame
    takes the unwind in: the inner call's, which passes it on ("body"), or
    the one that lets go of a value and stops the thread there
    ("finaliser")."""
    assert_ends_as_over_plain_python(probe, ENDED_INSIDE_UNSEEN_CALL, where)


FAILURE_IN_A_HANDLER = [
    ("memory", MemoryError, ()),
    ("standard", SystemError, ("probe: a C++ failure",)),
    ("other", SystemError, ("unexpected C++ exception",)),
]


@pytest.mark.parametrize("kind, cls, args", FAILURE_IN_A_HANDLER)
def test_a_cpp_failure_reaches_the_caller_as_the_error_python_raises_there(probe, kind, cls, args):
    """Out of memory, a standard library error and any other C++ failure
    leave the call as the error that the interpreter or a def raising it in
    the same place gives: its class, its arguments, and as its context the
    exception being handled (none for running out of memory on CPython 3.12
    and later)."""
    handled = LookupError("handled")
    for impl in (Plain, probe):
        with pytest.raises(BaseException) as alone:
            impl.cpp_failure(lambda: None, kind)
        with pytest.raises(BaseException) as inside:
            try:
                raise handled
            except LookupError:
                impl.cpp_failure(lambda: None, kind)
        chained = None if cls is MemoryError and sys.version_info >= (3, 12) else handled
        for got, context in ((alone.value, None), (inside.value, chained)):
            assert (type(got), got.args, got.__context__) == (cls, args, context), impl


FAILURE_IN_A_COLLECTION = """
class Garbage:
    # A cycle whose finaliser lingers when a collection on the thread runs
    # it once armed: the one that making the failure's error starts.  Run by
    # an earlier one, it leaves garbage of its own for the next.
    armed = False

    def __init__(self):
        self.me = self

    def __del__(self):
        if threading.current_thread() is threading.main_thread():
            return
        if not Garbage.armed:
            Garbage()
            return
        linger()

def arm():
    Garbage()
    gc.set_threshold(1)
    Garbage.armed = True

def target():
    try:
        raise LookupError("handled")
    except LookupError:
        impl.cpp_failure(arm, "standard")
"""


def test_a_thread_ended_while_a_cpp_failure_becomes_its_error_exits_cleanly(probe):
    """Making the error of a C++ failure inside a handler starts a
    collection whose finaliser the interpreter ends the thread in, at
    exit: the script ends as over plain Python."""
    if sys.version_info >= (3, 12):
        pytest.skip("CPython 3.12 and later start a collection only between bytecodes, never as an error is "
                    "made")
    assert_ends_as_over_plain_python(probe, FAILURE_IN_A_COLLECTION)


# ---- the rule: a handler runs after its catch has ended -----------------------------------------

OLD_WAY = """
import importlib.util, sys
spec = importlib.util.spec_from_file_location("layer_probe", sys.argv[1])
probe = importlib.util.module_from_spec(spec)
spec.loader.exec_module(probe)
def fail():
    raise ValueError("caught")
class Finalised:
    def __del__(self):
        pass
print(probe.handler_calls(fail, lambda: "the handler ran after its catch"), flush=True)
probe.handler_inside_its_catch(fail, {"call": lambda: None, "let go": Finalised, "clear": fail}[sys.argv[2]],
                               sys.argv[2])
print("not reached")
"""
CHECK_MESSAGE = "kestrune: Python code called inside a C++ catch block (a handler runs after its catch has ended)"


@pytest.mark.parametrize("how", ["call", "let go", "clear"])
def test_a_handler_written_inside_its_catch_stops_the_checked_build(probe, how):
    """The probe is built with the check: the same handler written in the
    idiom runs, and written inside its catch block stops the process where
    it would run Python code: a call, the last reference let go of, an
    error cleared."""
    run = subprocess.run([sys.executable, "-c", OLD_WAY, probe.__file__, how], capture_output=True, text=True,
                         timeout=600)
    assert run.stdout == "the handler ran after its catch\n"
    assert run.returncode != 0
    assert CHECK_MESSAGE in run.stderr


def test_the_suite_runs_the_module_built_with_the_check(kestrune):
    """The test command builds the module with the check, so that any
    handler of its bodies written inside its catch stops the suite."""
    if os.environ.get("KESTRUNE_CHECK_CATCHES") != "ON":
        pytest.skip("the module under test is not the test command's build: the armhf and Windows suites "
                    "run the wheels they ship")
    assert CHECK_MESSAGE.encode() in pathlib.Path(kestrune.__file__).read_bytes()


# ---- code that the module does not call, inside handlers, with greenlets -------------------------

SHAPES_SCRIPT = pathlib.Path(__file__).resolve().parent / "handler_shapes.py"
# Shapes over the module's functions, and over the probe (tests/handler_shapes.py).
MODULE_SHAPES = ["collection_switches_to_a_waiting_lookup", "startup_beside_a_waiting_handler",
                 "cleared_error_switches_greenlets"]
PROBE_SHAPES = ["module_call_from_unseen_code_then_switch", "two_greenlets_wait_in_unseen_code"]


@pytest.fixture(scope="module")
def handler_shape_runs(request):
    """Each shape over plain Python and over the layer, started at once:
    {shape: (plain run, layer run)}, each (status, out, err); a shape that
    cannot run here maps to why."""
    pytest.importorskip("greenlet", reason=NO_GREENLET)
    try:
        probe_file = request.getfixturevalue("probe").__file__
    except pytest.skip.Exception as skipped:
        probe_file, no_probe = None, str(skipped)
    processes, results = {}, {}
    for shape in MODULE_SHAPES + PROBE_SHAPES:
        if shape == "collection_switches_to_a_waiting_lookup" and sys.version_info >= (3, 12):
            results[shape] = ("CPython 3.12 and later start a collection only between bytecodes, never at an "
                              "allocation of the module's own code")
            continue
        if shape in PROBE_SHAPES and not probe_file:
            results[shape] = no_probe
            continue
        extra = [probe_file] if shape in PROBE_SHAPES else []
        processes[shape] = [subprocess.Popen([sys.executable, str(SHAPES_SCRIPT), shape, impl] + extra,
                                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
                            for impl in ("plain", "layer")]
    def finished(process):
        out, err = process.communicate(timeout=600)  # wide: ten interpreters start at once
        return process.returncode, out, err

    try:
        for shape, pair in processes.items():
            results[shape] = tuple(finished(p) for p in pair)
    finally:
        for pair in processes.values():
            for p in pair:
                if p.poll() is None:
                    p.kill()
                    p.communicate()
    return results


@pytest.mark.parametrize("shape", MODULE_SHAPES + PROBE_SHAPES)
def test_handlers_that_meet_unseen_code_in_greenlets_run_as_over_plain_python(handler_shape_runs, shape):
    """What each step sees as handled, what each handler gives, the errors
    freed once the shape is over, and the process's end, as over plain
    Python."""
    if isinstance(handler_shape_runs[shape], str):
        pytest.skip(handler_shape_runs[shape])
    (plain_status, plain_out, plain_err), (status, out, err) = handler_shape_runs[shape]
    assert plain_status == 0 and plain_out.endswith("alive after the shape: []\ndone\n"), plain_err
    assert (status, out) == (plain_status, plain_out), err


# ---- with ---------------------------------------------------------------------------------------

class Manager:
    def __init__(self, swallow=False, exit_raises=None):
        self.swallow, self.exit_raises, self.calls = swallow, exit_raises, []

    def __enter__(self):
        return "value"

    def __exit__(self, *exc):
        self.calls.append(exc)
        if self.exit_raises:
            raise self.exit_raises
        return self.swallow


def with_statement(manager, body):
    with manager as value:
        return body(value)


def test_with_passes_the_exception_and_may_swallow_it(probe):
    m = Manager()
    assert probe.with_(m, lambda v: v + "!") == (True, "value!")
    assert m.calls == [(None, None, None)]
    error = ValueError("in body")
    with pytest.raises(ValueError) as got:
        probe.with_(m, raiser(error))
    assert got.value is error and m.calls[-1][:2] == (ValueError, error)
    tb, chain = error.__traceback__, []
    while tb:
        chain.append(tb)
        tb = tb.tb_next
    assert m.calls[-1][2] in chain and m.calls[-1][2].tb_frame.f_code.co_name == "f"
    assert probe.with_(Manager(swallow=True), raiser(error)) == (False, None)


def test_an_exit_that_raises_chains_the_body_error(probe):
    body_error, exit_error = ValueError("body"), RuntimeError("exit")
    with pytest.raises(RuntimeError) as got:
        probe.with_(Manager(exit_raises=exit_error), raiser(body_error))
    assert got.value is exit_error and exit_error.__context__ is body_error


class OnlyInstanceMethods:
    def __init__(self):
        self.__enter__ = lambda: "instance"
        self.__exit__ = lambda *a: None


class NoExit:
    def __enter__(self):
        return self


@pytest.mark.parametrize("manager", [5, None, OnlyInstanceMethods(), NoExit()])
def test_with_on_what_is_no_context_manager(probe, manager):
    with pytest.raises(BaseException) as want:
        with_statement(manager, lambda v: v)
    with pytest.raises(type(want.value)) as got:
        probe.with_(manager, lambda v: v)
    assert str(got.value) == str(want.value)


# ---- the compiler checks the call and declaration shapes --------------------------------------------

OTHER_RUNTIME = ["-nostdinc++", "-isystem", str(PROBE / "other_runtime")]


@pytest.mark.parametrize("source,flags,message", [
    ("keyword_first.cpp", [], "keyword arguments must follow the positional ones"),
    ("too_many_parameters.cpp", [], "too many parameters"),
    # glibc ends a thread at exit with an unwind that only libstdc++ lets through
    ("other_runtime.cpp", OTHER_RUNTIME, "kestrune on glibc needs libstdc++"),
])
def test_shapes_that_do_not_compile(source, flags, message):
    if not compiler() or not LAYER.is_dir():
        pytest.skip(NO_WINDOWS_COMPILER if sys.platform == "win32" else "needs a C++ compiler and the source tree")
    if flags is OTHER_RUNTIME and platform.libc_ver()[0] != "glibc":
        pytest.skip("only a glibc build needs libstdc++")
    out = subprocess.run(compile_command([PROBE / source], None, syntax_only=True) + flags, capture_output=True,
                         text=True)
    assert out.returncode != 0
    assert message in out.stderr


# ---- bodies and the namespace ------------------------------------------------------------------------

class Blowing:
    """Stands in for `re`: every call raises the error it was given."""

    def __init__(self, error):
        self.error = error

    def search(self, *args, **kwargs):
        raise self.error


@pytest.mark.parametrize("error", [Interrupt("stop"), KeyboardInterrupt(), ValueError("bad"), SystemExit(3)])
def test_errors_reach_the_caller_as_the_same_object(kestrune, monkeypatch, error):
    monkeypatch.setattr(kestrune, "re", Blowing(error))
    with pytest.raises(BaseException) as caught:
        kestrune.extract_application_number("202412345678")
    assert caught.value is error
    assert caught.value.__cause__ is None and caught.value.__context__ is None


def test_names_are_looked_up_when_used(kestrune, monkeypatch):
    monkeypatch.delattr(kestrune, "re")
    with pytest.raises(NameError) as caught:
        kestrune.extract_application_number("202412345678")
    assert str(caught.value) == "name 're' is not defined"
    monkeypatch.undo()
    assert kestrune.extract_application_number("id 202412345678") == "202412345678"


def test_builtins_are_the_fallback_and_the_namespace_wins(kestrune, monkeypatch, tmp_path, capsys):
    lines = []
    monkeypatch.setattr(kestrune, "print", lambda *a: lines.append(a), raising=False)
    target = tmp_path / "out.html"
    kestrune.save_html_file("<p>x</p>", str(target))
    assert lines == [("File saved successfully at: " + str(target),)]
    assert capsys.readouterr().out == ""
    monkeypatch.delattr(kestrune, "print")
    kestrune.save_html_file("<p>y</p>", str(target))  # the builtin print again
    assert capsys.readouterr().out == "File saved successfully at: " + str(target) + "\n"
    assert len(lines) == 1


def test_builtins_are_the_modules_own_not_the_callers(kestrune, tmp_path):
    page = tmp_path / "t.html"
    page.write_text("<p>t</p>", encoding="utf-8")
    # A caller without builtins: the module still finds `open` among its own.
    assert eval("K.read_html_template(p)", {"K": kestrune, "p": str(page), "__builtins__": {}}) == "<p>t</p>"
    # A caller's own builtins do not leak into the module.
    caller_builtins = dict(vars(__builtins__) if isinstance(__builtins__, type(sys)) else __builtins__)
    caller_builtins["open"] = lambda *a, **k: (_ for _ in ()).throw(AssertionError("caller's open used"))
    assert eval("K.read_html_template(p)", {"K": kestrune, "p": str(page),
                                             "__builtins__": caller_builtins}) == "<p>t</p>"


BUILTINS_TAKEN_AWAY = """
import quendrolix.kestrune as k

class Key(str):
    # A key of the builtins that the lookup of print compares with: the
    # comparison takes the builtins away from the namespace, the only place
    # that holds them.
    def __eq__(self, other):
        vars(k).pop("__builtins__", None)
        return False
    __hash__ = str.__hash__

k.__builtins__ = {Key("print"): None}
try:
    k.create_folder_in_path("a\\0b")
except NameError as e:
    print(e)
"""


def test_builtins_taken_away_during_their_own_lookup_last_until_it_ends():
    """In a process whose freed memory is overwritten (PYTHONMALLOC=debug),
    so that a lookup that went on in builtins already freed would end it:
    print is not found there, as a def that was given those builtins does
    not find it."""
    run = subprocess.run([sys.executable, "-c", BUILTINS_TAKEN_AWAY], capture_output=True, text=True,
                         timeout=600, env=dict(os.environ, PYTHONMALLOC="debug"))
    assert (run.returncode, run.stdout) == (0, "name 'print' is not defined\n"), run.stderr


@pytest.mark.parametrize("call", [
    lambda k: k.create_vertical_snake_text("abcd", 2),
    lambda k: k.create_vertical_snake_text(text="abcd", wave_length=2),
    lambda k: k.create_vertical_snake_text(wave_length=2, text="abcd"),
    lambda k: k.create_vertical_snake_text("abcd", wave_length=2),
])
def test_keywords_bind_in_any_order(kestrune, call):
    assert call(kestrune) == kestrune.create_vertical_snake_text("abcd", 2)
    assert call(kestrune) != kestrune.create_vertical_snake_text("abcd")


def test_defaults_are_used_when_omitted(kestrune):
    assert kestrune.create_vertical_snake_text("abcdefgh") == kestrune.create_vertical_snake_text("abcdefgh", 3)
    assert kestrune.populate_email_template(data={"a": "1"}, template="{{a}}") == "1"


@pytest.fixture
def module_and_plain(kestrune, monkeypatch):
    """The module, with its `print` given back after the test, and its plain twin."""
    monkeypatch.setattr(kestrune, "print", print, raising=False)
    return kestrune, plain_module()


def module_handler_in_a_generator(k):
    k.print = lambda *a, **kw: None

    def w():
        k.create_folder_in_path("a\0b")  # the module catches and prints its own error
        yield handled()
        try:
            raise KeyError("later")
        except KeyError as e:
            yield repr(e.__context__)

    try:
        1 / 0
    except ZeroDivisionError:
        g = w()
        first = next(g)
    return [first, next(g), handled()]


def module_handler_in_a_rebound_print(k):
    from selenium.common.exceptions import NoSuchElementException

    class D:
        def find_element(self, by, v):
            raise NoSuchElementException(v)

    seen, busy = [], [0]

    def p(*a, **kw):
        if busy[0]:
            return
        busy[0] = 1
        seen.append(handled())
        try:
            raise LookupError("mine")
        except LookupError:
            k.create_folder_in_path("a\0b")
            seen.append(handled())
            try:
                raise
            except BaseException as e:
                seen.append(repr(e))
        seen.append(handled())
        busy[0] = 0

    k.print = p
    k.wait_for_page_to_load(D(), "//x")
    seen.append(handled())
    return seen


def module_calls_three_deep_through_print(k):
    """Each print of a handler raises and handles an error of its own and
    calls the module again, down to three module calls."""
    trace, depth = [], [0]

    def p(*a, **kw):
        trace.append(("printed at", depth[0], a, handled()))
        if depth[0] == 3:
            return
        depth[0] += 1
        try:
            raise LookupError(f"level {depth[0]}")
        except LookupError:
            k.create_folder_in_path("a\0b")
            trace.append(("after the call", depth[0], handled()))
            try:
                raise
            except BaseException as e:
                trace.append(("bare raise", depth[0], repr(e)))
        trace.append(("left", depth[0], handled()))
        depth[0] -= 1

    k.print = p
    try:
        raise KeyError("caller")
    except KeyError:
        k.create_folder_in_path("a\0b")
        trace.append(("caller", handled()))
    trace.append(("end", handled()))
    return trace


def finaliser_while_an_interrupt_leaves_the_wait(k):
    """A lookup's result that only the wait holds is let go of while an
    interrupt, raised by its print, leaves the wait: nothing handles the
    interrupt yet, so the finaliser sees the caller's handled exception, as
    it does for a def's local.  (The def's frame, which the interrupt's
    traceback holds, lets go of it only once the interrupt is freed, so the
    finaliser's line is kept apart from the others.)"""
    seen, finalised = [], []

    class Found(list):
        def __del__(self):
            finalised.append(handled())

    class Driver:
        def find_elements(self, by, value):
            return Found([1])

    def interrupting_print(*args, **kwargs):
        raise KeyboardInterrupt("from the print")

    k.print = interrupting_print
    try:
        raise KeyError("caller")
    except KeyError:
        try:
            k.wait_for_element_to_appear(Driver(), ["//x"], 1, 1)
        except KeyboardInterrupt as e:
            seen.append(("interrupted", repr(e), repr(e.__context__), handled()))
        seen.append(handled())
    return seen, finalised


@pytest.mark.parametrize("scenario", [
    module_handler_in_a_generator,
    module_handler_in_a_rebound_print,
    module_calls_three_deep_through_print,
    finaliser_while_an_interrupt_leaves_the_wait,
])
def test_module_handlers_keep_the_handled_exception_as_python_does(module_and_plain, scenario):
    kestrune, plain = module_and_plain
    want = scenario(plain)
    assert scenario(kestrune) == want
    assert sys.exc_info() == (None, None, None)


def module_handlers_in_two_greenlets(k):
    """Each greenlet in an except clause of its own calls the module, whose
    handler prints through a print that switches to the other greenlet."""
    from greenlet import getcurrent, greenlet

    main, first, trace = getcurrent(), [True], []

    def p(*a, **kw):
        if getcurrent() is main and first[0]:
            first[0] = False
            g2.switch()  # to the other greenlet while this handler is alive
        elif getcurrent() is not main:
            main.switch()

    k.print = p

    def clause(error, path, who):
        try:
            raise error
        except LookupError:
            k.create_folder_in_path(path)
            trace.append((f"{who} after its call", handled()))
            try:
                raise
            except BaseException as e:
                trace.append((f"{who} bare raise", repr(e)))
        trace.append((f"{who} left", handled()))

    g2 = greenlet(lambda: clause(Tracked.LookupError("g2"), "b\0", "g2"))
    clause(Tracked.KeyError("main"), "a\0", "main")
    g2.switch()
    trace.append(("end", handled()))
    return trace


def test_module_handlers_in_greenlets_keep_each_ones_handled_exception(module_and_plain):
    pytest.importorskip("greenlet", reason=NO_GREENLET)
    kestrune, plain = module_and_plain
    want = module_handlers_in_two_greenlets(plain)
    assert module_handlers_in_two_greenlets(kestrune) == want
    assert want[0] == ("main after its call", repr(KeyError("main")))
    assert sys.exc_info() == (None, None, None)
    assert_all_freed()


def test_the_reported_cases_read_as_python_gives_them(module_and_plain):
    kestrune, _ = module_and_plain
    assert module_handler_in_a_generator(kestrune)[1] == "None"
    mine = repr(LookupError("mine"))
    assert module_handler_in_a_rebound_print(kestrune)[1:3] == [mine, mine]


DEADLOCK_PROBE = """
import gc, sys, threading, time
import quendrolix.kestrune as k
body = "Application Number: 202412345678\\nStatus is Pending Action\\nHello Sam, text Service Name: X\\n"
go = threading.Event()
class Cycle:
    def __init__(self): self.me = self
    def __del__(self):
        if not go.is_set():
            go.set()
            time.sleep(0.5)
def other():
    go.wait()
    k.extract_email_data(body)
t = threading.Thread(target=other, daemon=True)
t.start()
gc.collect()
gc.set_threshold(int(sys.argv[1]))
Cycle()
k.extract_email_data(body)
gc.set_threshold(700)
t.join(60)
print("done" if not t.is_alive() else "hung")
"""


def test_no_static_initialiser_runs_python_under_a_lock():
    """A garbage collection inside a body's first call runs a finaliser that
    lets another thread call the same body; neither may wait on the other for
    good.  Each threshold places the collection at another allocation of the
    first call, one fresh process each."""
    runs = [subprocess.Popen([sys.executable, "-c", DEADLOCK_PROBE, str(threshold)], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True) for threshold in range(1, 7)]
    for run in runs:
        try:
            # wide: six interpreters start at once, and under qemu each import is slow
            out, err = run.communicate(timeout=600)
        except subprocess.TimeoutExpired:
            for other in runs:
                other.kill()
            pytest.fail("a call deadlocked")
        assert run.returncode == 0, err
        assert out.splitlines()[-1] == "done"
