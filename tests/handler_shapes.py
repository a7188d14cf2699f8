"""Handlers that meet Python code run where the module does not call it (a
finaliser that a collection runs, a cleared error's finaliser) while
greenlets switch inside them, run by tests/test_layer.py in a process of
their own, since a handler that loses track of its error can end the
process:

    python handler_shapes.py SHAPE IMPL [PROBE]

IMPL is "plain" (Python defs of the same shape) or "layer": the module's
functions, or, for the shapes written over the layer probe, the probe built
at PROBE.  Each shape prints what it saw, one line a step, then "done"."""
import builtins
import gc
import importlib
import importlib.util
import os
import sys
import types
import weakref

from greenlet import getcurrent, greenlet

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from plain_readings import plain_module  # noqa: E402
from test_layer import Plain, raiser  # noqa: E402


def handled():
    return repr(sys.exc_info()[1])


def fresh(cls, text):
    """A callable that raises a new tracked cls(text) at each call."""
    def f(*args, **kwargs):
        raise tracked(cls(text))
    return f


made = []


def tracked(error):
    """The error, weakly referenced: once a shape is over, each must be freed."""
    made.append(weakref.ref(error))
    return error


class TrackedValueError(ValueError):
    pass


class TrackedKeyError(KeyError):
    pass


class TrackedLookupError(LookupError):
    pass


def report_freed():
    gc.collect()
    print("alive after the shape:", [repr(ref()) for ref in made if ref() is not None])


# ---- over the module's functions ------------------------------------------------------------

class Collected:
    """Garbage whose finaliser, run by a collection while `error` is the
    exception being handled, runs `then` once.  Run by any other
    collection, it leaves garbage of its own for the next one, and a few
    tracked objects, so that the next starts at the next new one."""

    armed = None
    kept = []

    def __init__(self):
        self.me = self

    def __del__(self):
        if Collected.armed is None:
            return
        error, then = Collected.armed
        if sys.exc_info()[1] is error:
            Collected.armed = None
            gc.set_threshold(700)
            then()
        else:
            Collected()
            Collected.kept.extend(types.SimpleNamespace() for _ in range(3))


def collection_switches_to_a_waiting_lookup(k):
    """A greenlet waits inside a lookup that wait_for_element_to_appear made
    while no handler ran.  Main's check_element_existance gets an error from
    its lookup, and a collection inside that handler runs a finaliser that
    switches to the greenlet: its lookup raises, and its handler prints
    through a print that switches back to main, whose handler goes on."""
    main = getcurrent()
    from selenium.common.exceptions import NoSuchElementException

    class Waiting:
        def find_elements(self, by, value):
            if not hasattr(self, "waited"):
                self.waited = True
                main.switch()
                raise tracked(TrackedLookupError("the greenlet's lookup"))
            return []

    main_error = tracked(NoSuchElementException("main's lookup"))
    used_up = []

    class Missing:
        def find_element(self, by, value):
            # From here on a collection starts at nearly every new object
            # that the collector tracks; the free list of 2-tuples is used up,
            # so the tuple of classes that the handler matches is one.
            used_up.extend([(i, i) for i in range(2500)])
            Collected.armed = (main_error, g.switch)
            Collected()
            Collected.kept.extend(types.SimpleNamespace() for _ in range(3))
            gc.set_threshold(1)
            raise main_error

    def printed(*args, **kwargs):
        if getcurrent() is g and not hasattr(printed, "done"):
            printed.done = True
            print("the greenlet prints", args, handled())
            main.switch()

    k.print = printed
    k.time = types.SimpleNamespace(sleep=lambda seconds: None)
    g = greenlet(lambda: k.wait_for_element_to_appear(Waiting(), ["//x"], 2, 1))
    g.switch()
    try:
        raise tracked(TrackedKeyError("main's clause"))
    except KeyError:
        print("main's check gave", k.check_element_existance(Missing(), ["//y"], 1, 1, "stop"))
        print("main", handled())
    print("main left", handled())
    print("the greenlet's wait gave", g.switch())
    del used_up[:]
    print("end", handled())


class Missing(KeyError):
    """A builtin that the namespace's builtins do not have: its finaliser,
    run when the lookup clears it, runs `on_cleared` once."""

    on_cleared = None

    def __del__(self):
        then, Missing.on_cleared = Missing.on_cleared, None
        if then:
            then()


class Builtins:
    """A namespace's builtins: the interpreter's, but for `print`, which
    `look_up_print` answers."""

    def __init__(self, look_up_print):
        self.look_up_print = look_up_print

    def __getitem__(self, name):
        if name == "print":
            return self.look_up_print()
        try:
            return vars(builtins)[name]
        except KeyError:
            raise KeyError(name) from None


def with_builtins(impl, k, builtins, makedirs):
    """create_folder_in_path, whose `print` is looked up among `builtins`
    and whose `os.makedirs` is `makedirs`: the module's, or a def's."""
    if impl == "layer":
        k.__builtins__ = builtins
        vars(k).pop("print", None)
        k.os = types.SimpleNamespace(makedirs=makedirs)
        return k.create_folder_in_path
    namespace = {"__builtins__": builtins, "os": types.SimpleNamespace(makedirs=makedirs)}
    exec("def create_folder_in_path(folderpath):\n"
         "    try:\n"
         "        os.makedirs(folderpath, exist_ok=True)\n"
         "        print(f'Folder created at: {folderpath}')\n"
         "    except Exception as e:\n"
         "        print(f'Error creating folder: {e}')\n", namespace)
    return namespace["create_folder_in_path"]


def load_module():
    return importlib.import_module("quendrolix.kestrune")


def startup_beside_a_waiting_handler(impl, k):
    """A worker greenlet waits inside a handler of the module, in the
    finaliser of the error that a name lookup clears; meanwhile the module
    is imported afresh, and its start-up runs: its reading of a setting
    switches to the worker, which goes on, and leaves its handler."""
    main = getcurrent()
    environ_get = os.environ.get

    def get(name, default=None):
        if name == "KESTRUNE_DASHBOARD_URL" and not w.dead:
            print("start-up reads its settings", handled())
            w.switch()
        return environ_get(name, default)

    def look_up_print():
        Missing.on_cleared = main.switch
        raise Missing("print")

    create_folder_in_path = with_builtins(impl, k, Builtins(look_up_print),
                                          fresh(TrackedValueError, "embedded null byte"))

    def worker():
        try:
            create_folder_in_path("a")
        except NameError as e:
            print("the worker's except:", repr(e), repr(e.__context__), handled())
        print("the worker after its except", handled())

    w = greenlet(worker)
    w.switch()
    print("main while the worker waits", handled())
    os.environ.get = get
    try:
        if impl == "layer":
            del sys.modules["quendrolix.kestrune"]
            importlib.import_module("quendrolix.kestrune")
        else:
            exec("import os\nos.environ.get('KESTRUNE_DASHBOARD_URL')", {})
    finally:
        del os.environ.get
    print("main after the import", handled(), w.dead)
    print("end", handled())


def cleared_error_switches_greenlets(impl, k):
    """A greenlet waits inside a handler of the module, in its lookup of
    `print`.  Main's handler looks `print` up too, and the finaliser of the
    error that its lookup clears switches to the greenlet, which prints,
    leaves its handler and ends."""
    main = getcurrent()

    def printed(*args, **kwargs):
        print("printed", args, handled())

    def look_up_print():
        if getcurrent() is g:
            main.switch()
            return printed
        Missing.on_cleared = g.switch
        raise Missing("print")

    create_folder_in_path = with_builtins(impl, k, Builtins(look_up_print),
                                          fresh(TrackedValueError, "no such folder"))

    def other():
        try:
            raise tracked(TrackedLookupError("the greenlet's clause"))
        except LookupError:
            create_folder_in_path("b")
            print("the greenlet after its call", handled())
        print("the greenlet left", handled())

    g = greenlet(other)
    g.switch()
    try:
        raise tracked(TrackedKeyError("main's clause"))
    except KeyError:
        try:
            create_folder_in_path("a")
        except NameError as e:
            print("main's except:", repr(e), repr(e.__context__), handled())
        print("main", handled())
    print("main left", handled())
    print("end", handled(), g.dead)


# ---- over the layer probe -----------------------------------------------------------------------
#
# error_after_unseen_call stands in for a handler inside which Python code
# runs that the layer does not call (a finaliser that a collection runs);
# test_layer.Plain holds the probe's handlers as plain defs.

def module_call_from_unseen_code_then_switch(impl):
    """Main waits in unseen code inside a handler, switched to a greenlet
    whose handler runs unseen code that calls the layer and then switches
    back; main's handler ends while the greenlet's waits."""
    main = getcurrent()

    def unseen_in_other():
        impl.after_handler(raiser(tracked(TrackedValueError("a call from unseen code"))), lambda: None)
        main.switch()

    def other():
        try:
            raise tracked(TrackedLookupError("the greenlet's clause"))
        except LookupError:
            got = impl.error_after_unseen_call(raiser(tracked(TrackedKeyError("the greenlet's handler"))),
                                               unseen_in_other)
            print("the greenlet's handler gave", repr(got), repr(got.__context__), handled())
        print("the greenlet left", handled())

    g = greenlet(other)
    try:
        raise tracked(TrackedKeyError("main's clause"))
    except KeyError:
        got = impl.error_after_unseen_call(raiser(tracked(TrackedValueError("main's handler"))), g.switch)
        print("main's handler gave", repr(got), repr(got.__context__), handled())
    print("main left", handled())
    g.switch()
    print("end", handled(), g.dead)


def two_greenlets_wait_in_unseen_code(impl):
    """Two greenlets, each in an except clause of its own, wait inside
    handlers in unseen code at once; the first handler to begin ends first,
    while the other still waits: each gives back its own error."""
    def clause(name, error, unseen):
        def run():
            try:
                raise tracked(TrackedLookupError(f"{name}'s clause"))
            except LookupError:
                got = impl.error_after_unseen_call(raiser(tracked(error)), unseen)
                print(f"{name}'s handler gave", repr(got), repr(got.__context__), handled())
            print(f"{name} left", handled())
        return run

    first = greenlet(clause("first", TrackedValueError("first's handler"), lambda: second.switch()))
    second = greenlet(clause("second", TrackedKeyError("second's handler"), lambda: first.switch()))
    first.switch()  # first waits in unseen code; second too, having switched back to first
    print("main", handled(), first.dead, second.dead)
    second.switch()
    print("end", handled(), first.dead, second.dead)


LAYER_SHAPES = {
    "collection_switches_to_a_waiting_lookup": lambda impl, k: collection_switches_to_a_waiting_lookup(k),
    "startup_beside_a_waiting_handler": startup_beside_a_waiting_handler,
    "cleared_error_switches_greenlets": cleared_error_switches_greenlets,
}
PROBE_SHAPES = {
    "module_call_from_unseen_code_then_switch": module_call_from_unseen_code_then_switch,
    "two_greenlets_wait_in_unseen_code": two_greenlets_wait_in_unseen_code,
}


def main():
    shape, impl = sys.argv[1:3]
    if shape in PROBE_SHAPES:
        if impl == "layer":
            spec = importlib.util.spec_from_file_location("layer_probe", sys.argv[3])
            probe = importlib.util.module_from_spec(spec)
            spec.loader.exec_module(probe)
            PROBE_SHAPES[shape](probe)
        else:
            PROBE_SHAPES[shape](Plain)
    else:
        k = load_module() if impl == "layer" else plain_module()
        LAYER_SHAPES[shape](impl, k)
    report_freed()
    print("done")


if __name__ == "__main__":
    main()
