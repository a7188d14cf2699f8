"""A script that ends while daemon threads are inside calls, run by
tests/test_exit.py in a process of its own:

    python exit_script.py SHAPE IMPL [EXECUTOR SESSION]

IMPL is "module" (the module's functions) or "plain" (Python defs of the
same shape).  The threads start, the main thread waits until each is inside
its call, prints "main done" and ends the script; the threads are still in
their calls then.  EXECUTOR and SESSION name a running Chromium session (the
test session's) for the shape that polls a real page."""
import sys
import threading
import time

from selenium.common.exceptions import NoSuchElementException

from plain_readings import plain_module

# How long a thread stays in its call: far beyond the script's own end.
LINGER = 500


shape, impl = sys.argv[1:3]
if impl == "module":
    import quendrolix.kestrune as k
else:
    k = plain_module()

entered = threading.Semaphore(0)  # released once by each thread when it is inside its call
first_entry = threading.local()


def enter():
    if not getattr(first_entry, "done", False):
        first_entry.done = True
        entered.release()


def slow_print(*args, **kwargs):
    """The module's print, rebound: it lingers inside the handler that prints."""
    enter()
    for _ in range(LINGER):
        time.sleep(0.01)


class Lingering:
    """What a rebound print returns: its finaliser, run when the caller lets
    go of the value, lingers."""

    def __del__(self):
        enter()
        for _ in range(LINGER):
            time.sleep(0.01)


class MissingDriver:
    """A stand-in driver whose every lookup fails."""

    def find_elements(self, by, value):
        enter()
        raise NoSuchElementException(value)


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
    k.print = slow_print
    return lambda: k.create_folder_in_path("a\0b")


if shape == "print_in_a_handler":
    targets = [handler_printing()]
elif shape == "polling_sleep":
    targets = [poll(MissingDriver())]
elif shape == "several_threads":
    targets = [poll(MissingDriver()) for _ in range(3)] + [handler_printing() for _ in range(3)]
elif shape == "finaliser":
    k.print = lambda *args, **kwargs: Lingering()
    targets = [lambda: k.create_folder_in_path("a\0b")]
elif shape == "chromium_page":
    targets = [poll(attached_driver(*sys.argv[3:5]))]
else:
    sys.exit(f"unknown shape {shape!r}")

for target in targets:
    threading.Thread(target=target, daemon=True).start()
for _ in targets:
    if not entered.acquire(timeout=300):
        sys.exit("a thread did not enter its call")
time.sleep(0.2)
print("main done")
