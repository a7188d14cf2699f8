"""A script that ends while daemon threads are inside calls, run by
tests/test_exit.py in a process of its own:

    python exit_script.py SHAPE IMPL [EXECUTOR SESSION]

IMPL is "module" (the module's functions) or "plain" (Python defs of the
same shape).  The threads start, the main thread waits until each is inside
its call, prints "main done" and ends the script; the threads are still in
their calls then.  EXECUTOR and SESSION name a running Chromium session (the
test session's) for the shape that polls a real page.

A finaliser that runs on a thread the interpreter is ending, which holds no
GIL, writes "finaliser ran" to standard error: neither Python nor the
module may run it."""
import atexit
import builtins
import gc
import os
import sys
import threading
import time
import types

from selenium.common.exceptions import NoSuchElementException

from plain_readings import CREATE_FOLDER, plain_module

# How long a thread stays in its call: far beyond the script's own end.
LINGER = 500

# No thread asks the main thread to give up the GIL while the script runs.
# CPython 3.9 (and 3.10 before 3.10.8) can wait for good at exit otherwise: a
# thread that asked for it sees the interpreter finalizing and ends without
# taking it, and the main thread, giving it up at the request, waits for that
# thread to take it (CPython gh-96387).  Under qemu, where the armhf suite's
# 3.9 runs, that hung a process once in about a dozen runs of test_exit.py,
# over plain Python too.
sys.setswitchinterval(LINGER)


def load():
    if impl == "module":
        import quendrolix.kestrune as module
        return module
    return plain_module()


shape, impl = sys.argv[1:3]
# The shape whose module is imported only once the exit functions run.
k = None if shape == "imported_while_exiting" else load()

entered = threading.Semaphore(0)  # released once by each thread when it is inside its call
first_entry = threading.local()


def enter():
    if not getattr(first_entry, "done", False):
        first_entry.done = True
        entered.release()


def linger(*args, **kwargs):
    """Lingers inside its call, waking often: the module's print rebound
    (inside the handler that prints), or a finaliser's body."""
    enter()
    for _ in range(LINGER):
        time.sleep(0.01)


class Lingering:
    """What a rebound print returns: its finaliser, run when the caller lets
    go of the value, lingers."""

    def __del__(self):
        linger()


class LingeringError(Exception):
    """A lookup's error whose finaliser, run as its handler ends and lets go
    of it, lingers."""

    def __del__(self):
        linger()


class LingeringErrorDriver:
    def find_elements(self, by, value):
        raise LingeringError(value)


class MissingDriver:
    """A stand-in driver whose every lookup fails."""

    def find_elements(self, by, value):
        enter()
        raise NoSuchElementException(value)


def report(_write=os.write, _ident=threading.get_ident, _main=threading.get_ident()):
    """Tells of a finaliser run on another thread than the main one, which
    must not run there; and on the script's output of one that the main
    thread runs, at the interpreter's teardown, for what the thread it
    ended held and the teardown lets go of."""
    if _ident() != _main:
        _write(2, b"finaliser ran\n")
    else:
        _write(1, b"let go of at teardown\n")


class Found(list):
    """A lookup's result that only its caller holds."""

    def __del__(self):
        report()


class Dropped(Exception):
    """A lookup's error that only its handler holds."""

    def __del__(self):
        report()


class HeldDriver:
    """A stand-in driver whose lookups find one element, in a fresh list."""

    def find_elements(self, by, value):
        return Found([1])


class FailingDriver:
    """A stand-in driver whose lookups fail with a fresh error."""

    def find_elements(self, by, value):
        raise Dropped(value)


def attached_driver(executor, session):
    """The running Chromium session, without starting another."""
    from selenium.webdriver.chrome.options import Options
    from selenium.webdriver.remote.webdriver import WebDriver

    class Attached(WebDriver):
        def start_session(self, capabilities):
            self.session_id = session
            self.caps = {}

        def find_elements(self, by, value):
            enter()
            return super().find_elements(by, value)

    return Attached(command_executor=executor, options=Options())


def poll(driver):
    # The module's print, rebound, writes nothing: a daemon thread that the
    # interpreter ends while it writes to standard output holds that
    # stream's lock, and the interpreter's own last flush then aborts, with
    # the module or without it.
    k.print = lambda *args, **kwargs: None
    return lambda: k.wait_for_element_to_appear(driver, ["//x"], 100000, 0.01)


def handler_printing():
    k.print = linger
    return lambda: k.create_folder_in_path("a\0b")


def endless_print(*args, **kwargs):
    """The module's print, rebound: it never returns, so that what the
    caller holds is let go of only by the end of the thread (a value let go
    of by a later check would run its finaliser on the thread, rightly)."""
    enter()
    while True:
        time.sleep(0.01)


def lingering_wait(driver, lingering_print=endless_print):
    """A wait whose first print lingers, on a driver whose result or error
    only the wait holds when the thread is ended."""
    k.print = lingering_print
    return lambda: k.wait_for_element_to_appear(driver, ["//x"], 10, 0.01)


class Teardown:
    """Kept by the script until the interpreter tears its modules down, once
    it ends daemon threads as they wake: its finaliser, on the main thread,
    handles an error of its own while it wakes the thread that waits on its
    lock (so that the interpreter ends it) and gives it time, then tells
    whether the exception it handles is still its own."""

    def __init__(self):
        self.lock = threading.Lock()
        self.lock.acquire()

    def __del__(self, _sleep=time.sleep, _exc_info=sys.exc_info, _write=os.write):
        try:
            raise LookupError("main's")
        except LookupError as error:
            self.lock.release()
            _sleep(0.2)
            if _exc_info()[1] is not error:
                _write(1, b"main's handled exception lost\n")


def woken_at_teardown(driver):
    """A wait whose first print waits until the teardown wakes it, on a
    driver whose error only the wait holds when the thread is ended."""
    teardown = Teardown()
    # Kept by a module of its own, which the interpreter lets go of at
    # teardown: the script's globals outlive it, held by the thread's
    # functions, and so would anything the thread holds.
    sys.modules["teardown"] = types.ModuleType("teardown")
    sys.modules["teardown"].teardown = teardown
    lock = teardown.lock

    def waiting_print(*args, **kwargs):
        enter()
        lock.acquire()
        endless_print()

    return lingering_wait(driver, waiting_print)


def imported_while_exiting():
    """The thread imports the module once an exit function (a driver's
    quit, say) has started, and calls it then."""
    exiting = threading.Event()

    def quit_driver():
        exiting.set()
        if entered.acquire(timeout=300):
            time.sleep(0.2)

    atexit.register(quit_driver)

    def call():
        global k
        exiting.wait()
        k = load()
        k.print = linger
        k.create_folder_in_path("a\0b")

    return call


class LingeringKeyError(KeyError):
    """A name lookup's miss whose finaliser, run when the lookup clears it
    to raise NameError instead, lingers."""

    def __del__(self):
        linger()


class PrintlessBuiltins:
    """Builtins of a kind of their own, without print: looking it up raises
    a LingeringKeyError."""

    def __getitem__(self, name):
        if name == "print":
            raise LingeringKeyError(name)
        return vars(builtins)[name]


def print_missing():
    """create_folder_in_path with print gone from its namespace and
    PrintlessBuiltins as its builtins: the handler's lookup of print misses,
    and the thread lingers in the finaliser of the miss that the lookup
    clears."""
    if impl == "module":
        vars(k).pop("print", None)
        k.__builtins__ = PrintlessBuiltins()
        return lambda: k.create_folder_in_path("a\0b")
    namespace = {"__builtins__": PrintlessBuiltins(), "os": os}
    exec(CREATE_FOLDER, namespace)
    return lambda: namespace["create_folder_in_path"]("a\0b")


class Collected:
    """Garbage whose finaliser, run by a collection inside the handler of
    the stand-in error, calls a wait that is still running at exit.  Run by
    any other collection of the thread, it leaves garbage of its own for
    the next, and a few tracked objects, so that the next starts at the
    next new one."""

    armed = False
    kept = []

    def __init__(self):
        self.me = self

    def __del__(self):
        if not Collected.armed or threading.current_thread() is threading.main_thread():
            return
        if sys.exc_info()[1] is Collected.error:
            Collected.armed = False
            gc.set_threshold(700)
            k.wait_for_element_to_appear(MissingDriver(), ["//x"], 100000, 0.01)
        else:
            Collected()
            Collected.kept.extend(types.SimpleNamespace() for _ in range(3))


def collection_in_a_handler():
    """From the stand-in makedirs' raise on, a collection starts at nearly
    every new object that the collector tracks; the free list of 2-tuples
    is used up, so the tuple that the handler's line is made with is one,
    and so is the value that the rebound print makes."""
    Collected.error = ValueError("embedded null byte")
    used_up = []

    def makedirs(path, exist_ok=False):
        used_up.extend([(i, i) for i in range(2500)])
        Collected.armed = True
        Collected()
        gc.set_threshold(1)
        raise Collected.error

    k.os = types.SimpleNamespace(makedirs=makedirs)
    k.print = lambda *args, **kwargs: types.SimpleNamespace()
    return lambda: k.create_folder_in_path("a")


if shape == "print_in_a_handler":
    targets = [handler_printing()]
elif shape == "polling_sleep":
    targets = [poll(MissingDriver())]
elif shape == "several_threads":
    targets = [poll(MissingDriver()) for _ in range(3)] + [handler_printing() for _ in range(3)]
elif shape == "finaliser":
    k.print = lambda *args, **kwargs: Lingering()
    targets = [lambda: k.create_folder_in_path("a\0b")]
elif shape == "error_finaliser":
    k.print = lambda *args, **kwargs: None
    targets = [lambda: k.wait_for_element_to_appear(LingeringErrorDriver(), ["//x"], 10, 0.01)]
elif shape == "finaliser_outside_a_handler":
    k.print = lambda *args, **kwargs: Lingering()
    targets = [lambda: k.wait_for_element_to_appear(HeldDriver(), ["//x"], 10, 0.01)]
elif shape == "chromium_page":
    targets = [poll(attached_driver(*sys.argv[3:5]))]
elif shape in ("exit_functions_cleared", "imported_while_exiting"):
    targets = [handler_printing() if k else imported_while_exiting()]
elif shape == "held_value":
    targets = [lingering_wait(HeldDriver())]
elif shape == "held_error":
    targets = [lingering_wait(FailingDriver())]
elif shape == "ended_beside_a_handler":
    targets = [woken_at_teardown(FailingDriver())]
elif shape == "collection_in_a_handler":
    targets = [collection_in_a_handler()]
elif shape == "cleared_error_finaliser":
    targets = [print_missing()]
else:
    sys.exit(f"unknown shape {shape!r}")

for target in targets:
    threading.Thread(target=target, daemon=True).start()
if shape != "imported_while_exiting":
    for _ in targets:
        if not entered.acquire(timeout=300):
            sys.exit("a thread did not enter its call")
    time.sleep(0.2)
if shape == "exit_functions_cleared":
    atexit._clear()  # as IDLE does with its delete-exitfunc option
print("main done")
