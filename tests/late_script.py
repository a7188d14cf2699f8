"""Calls of the module's functions made late, run by tests/test_late_calls.py
in a process of its own, since a call that reads what is gone can end the
process:

    python -u late_script.py SHAPE WHERE IMPL

IMPL is "module" (the module's functions) or "plain" (the same functions
written as defs in a module of their own).  Each call writes what it printed
(through the builtin print), then "returned ..." or "raised ...".  The
script is run in a folder of its own.

In the cleared module: the script drops the module, which is garbage
together with an object whose finaliser makes a weak reference, with a
callback, to another object of that garbage.  The collector clears the
module, then frees the other object, and the callback makes the calls.
WHERE is "collect" (gc.collect() frees the garbage) or "teardown" (the
interpreter's teardown does).  The shapes:
- by_position, by_keyword: create_folder_in_path("a\\0b") and
  create_folder_in_path(folderpath="a\\0b");
- defaults: create_vertical_snake_text with its default;
- every_function (module only): each function with whatever arguments; it
  writes each call that raised a SystemError, or a TypeError other than the
  one a def of the same signature raises, then the number of calls;
- namespace_made_anew (module only, "collect"): the script makes the
  namespace anew; the payment workflow hands its password to the typing
  primitive, which types it, and the step runner binds App_number.

From a finaliser of garbage that the module's namespace holds, at teardown
(WHERE "teardown"), or that only the sys module's namespace holds, in the
teardown's last collection ("last_collection"), after the teardown has
emptied sys.modules and the builtins.  The shapes:
- no_builtins: create_folder_in_path("a\\0b") and read_html_template with
  no `__builtins__` in the namespace;
- first_clean_up ("teardown"): the first clean_text of the process, which
  finds its native stand-in for re.sub."""
import gc
import inspect
import io
import os
import sys
import types
import weakref

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import plain_readings  # noqa: E402
from registry_table import BOUND_ROWS  # noqa: E402

shape, where, impl = sys.argv[1:4]
if shape == "every_function":
    from test_arguments import bad_shapes, make_def  # noqa: E402

# The twin of the module: the same functions as defs in a module's namespace.
PLAIN_SOURCE = "import os, re\n" + plain_readings.CREATE_FOLDER + '''
def read_html_template(file_path):
    with open(file_path, "r", encoding="utf-8") as file:
        return file.read()

''' + f"ARABIC_CLEAN = {plain_readings.ARABIC_CLEAN!r}\nENGLISH_CLEAN = {plain_readings.ENGLISH_CLEAN!r}\n" + "".join(
    inspect.getsource(f) for f in (plain_readings.clean_text, plain_readings.create_vertical_snake_text))

# The functions a shape calls, kept by the garbage.
CALLED = {
    "by_position": ["create_folder_in_path"],
    "by_keyword": ["create_folder_in_path"],
    "defaults": ["create_vertical_snake_text"],
    "no_builtins": ["create_folder_in_path", "read_html_template"],
    "first_clean_up": ["clean_text"],
    "every_function": [row[1] for row in BOUND_ROWS],
    "namespace_made_anew": ["ZRC_payment", "input_data_by_all_option", "run_steps"],
}[shape]


def outcome(call, write=os.write, BaseException=BaseException, type=type):
    """Makes the call and writes how it ended (with no builtin of the time:
    the teardown's last collection comes after it has emptied them)."""
    try:
        result = call()
        write(1, f"returned {result!r}\n".encode())
    except BaseException as e:
        write(1, f"raised {type(e).__name__}: {e}\n".encode())


# ---- the calls ----------------------------------------------------------------------------

# Each takes what it uses as defaults: in the teardown's last collection the
# script's namespace has been emptied.

def folder_by_position(fns, outcome=outcome):
    outcome(lambda: fns["create_folder_in_path"]("a\0b"))


def folder_by_keyword(fns, outcome=outcome):
    outcome(lambda: fns["create_folder_in_path"](folderpath="a\0b"))


def snake_with_its_default(fns, outcome=outcome):
    outcome(lambda: fns["create_vertical_snake_text"]("abcd"))


# A template in the working folder, which the script is run in.
TEMPLATE = os.path.abspath("late.html")


def without_builtins(fns, outcome=outcome, path=TEMPLATE, printing=where == "teardown"):
    """A call that prints, and one that reads a template.  In the last
    collection only the second: its builtins hold None there for every
    name, so an except clause of a def fails where the module's does not
    (it names no class to look up), and the print fails after it."""
    if printing:
        outcome(lambda: fns["create_folder_in_path"]("a\0b"))
    outcome(lambda: fns["read_html_template"](path))


def clean_up(fns, outcome=outcome):
    outcome(lambda: fns["clean_text"](" a:b! ", "english"))


class Hostile:
    """An argument whose every use raises."""

    def __getattr__(self, name):
        raise LookupError(name)

    def __bool__(self):
        raise LookupError("bool")

    def __iter__(self):
        raise LookupError("iter")

    def __str__(self):
        raise LookupError("str")

    def __format__(self, spec):
        raise LookupError("format")

    def __eq__(self, other):
        raise LookupError("eq")

    __hash__ = object.__hash__


def every_function(fns, write=os.write):
    """Each function with its required parameters given None or a hostile
    object, by position or by keyword, and in each bad call shape; standard
    output goes nowhere meanwhile (the bodies' own lines)."""
    found, calls = [], 0
    stdout, sys.stdout = sys.stdout, io.StringIO()
    try:
        for _, name, params, _ in BOUND_ROWS:
            fn = fns[name]
            names = [p if isinstance(p, str) else p[0] for p in params]
            required = [p for p in params if isinstance(p, str)]
            shapes = [("by position", tuple(value for _ in required), {}) for value in (None, Hostile())]
            shapes += [("by keyword", (), {n: value for n in names}) for value in (None, Hostile())]
            shapes += bad_shapes(params)
            twin = make_def(name, params)
            for what, args, kwargs in shapes:
                calls += 1
                try:
                    twin(*args, **kwargs)
                    want = None
                except TypeError as e:
                    want = str(e)
                try:
                    fn(*args, **kwargs)
                    got = None
                except SystemError as e:
                    found.append(f"{name} {what}: SystemError: {e}")
                    continue
                except BaseException as e:
                    got = str(e) if type(e) is TypeError else None
                if want is not None and got != want:
                    found.append(f"{name} {what}: {got!r} where a def raises {want!r}")
    finally:
        sys.stdout = stdout
    for line in found:
        write(1, (line + "\n").encode())
    write(1, f"{calls} calls\n".encode())


class StandInElement:
    """A field that takes whatever is typed into it."""

    def __init__(self, typed):
        self.typed = typed

    def is_displayed(self):
        return True

    def is_enabled(self):
        return True

    def get_dom_attribute(self, name):
        return "text"

    def clear(self):
        pass

    def send_keys(self, value):
        self.typed.append(list(value))


class StandInDriver:
    def __init__(self):
        self.typed = []

    def get(self, url):
        pass

    def find_element(self, by, value):
        return StandInElement(self.typed)


class HandedOver(BaseException):
    """Ends the payment workflow once its password is handed over."""


PASSWORD = "pa55-word"


def namespace_made_anew(fns, saved, write=os.write):
    """The namespace made anew from what it held (the functions aside), the
    payment workflow's typing and the module's time, print and os stood in
    for; the password it hands over is then typed by the module's own
    typing primitive.  Then the step runner binds App_number there."""
    module = fns["ZRC_payment"].__self__
    printed, handed = [], []

    def hand_over(driver, xpaths, captions, data, *args, **kwargs):
        handed.append(data)
        if len(handed) == 2:
            raise HandedOver()

    for name, value in saved.items():
        setattr(module, name, value)
    module.print = lambda *args, **kwargs: printed.append(" ".join(map(str, args)))
    module.time = types.SimpleNamespace(sleep=lambda seconds: None)
    module.os = types.SimpleNamespace(environ={"KESTRUNE_ZRC_URL": "http://payments.invalid/start",
                                               "KESTRUNE_ZRC_USERNAME": "clerk",
                                               "KESTRUNE_ZRC_PASSWORD": PASSWORD,
                                               "KESTRUNE_ZRC_TILE_CAPTION": "Payments"})
    module.input_data_by_all_option = hand_over
    outcome(lambda: fns["ZRC_payment"](StandInDriver(), "202412345678"))
    password = handed[1] if len(handed) == 2 else None
    write(1, f"handed over: {type(password).__name__} {password!r}\n".encode())
    driver = StandInDriver()
    outcome(lambda: fns["input_data_by_all_option"](driver, ["//input"], [], password, None, input_delay=0))
    write(1, f"typed: {driver.typed!r}\n".encode())
    write(1, f"printed it: {any(PASSWORD in line for line in printed)}\n".encode())

    module.extract_text = lambda driver, xpaths, **kwargs: "Application - 202412345678"
    module.export_network_logs = lambda *args, **kwargs: None
    steps = [("Scrap Application_number", "Scrap_data", ["//x"], [], 0)]
    outcome(lambda: fns["run_steps"](StandInDriver(), steps, "Portal", "log.csv", "shots", "Portal", "shots")[1])
    write(1, f"App_number: {module.App_number!r}\n".encode())


CALLS = {
    "by_position": folder_by_position,
    "by_keyword": folder_by_keyword,
    "defaults": snake_with_its_default,
    "no_builtins": without_builtins,
    "first_clean_up": clean_up,
    "every_function": every_function,
    "namespace_made_anew": namespace_made_anew,
}


# ---- the module or its twin ---------------------------------------------------------------

if impl == "module":
    import quendrolix.kestrune as k
else:
    k = types.ModuleType("plain_twin")
    sys.modules[k.__name__] = k
    # Tracked by the collector from here on, as the module's namespace is.
    vars(k)["__builtins__"] = __builtins__
# What the namespace holds but the functions, which hold the module.
saved = {name: value for name, value in vars(k).items()
         if getattr(value, "__self__", None) is not k and not isinstance(value, types.FunctionType)}


# ---- a finaliser at teardown, with no __builtins__ ------------------------------------------

class Late:
    """Garbage whose finaliser makes the calls, with everything it needs
    kept as defaults: at teardown the script's namespace may be emptied."""

    def __init__(self, fns):
        self.me = self
        self.fns = fns

    def __del__(self, calls=CALLS[shape]):
        calls(self.fns)


# ---- the cleared module, from a weak reference callback --------------------------------------

def callback(ref, calls=CALLS[shape], saved=saved):
    fns = {name: ref() for name, ref in Cycle.fn_refs.items()}
    if shape == "namespace_made_anew":
        calls(fns, saved)
    else:
        calls(fns)


# The script's namespace stays out of the garbage at teardown: the callback
# would otherwise bring it back, with all the garbage it leads to.
sys.late_namespace = globals()


class Other:
    pass


class Cycle:
    """Garbage with the module: module -> namespace -> Cycle -> functions ->
    module.  Its finaliser weakly references the functions and another
    object of the garbage, which the collector frees after it has cleared
    the module, and the callback then calls them."""

    def __del__(self):
        Cycle.fn_refs = {name: weakref.ref(fn) for name, fn in self.fns.items()}
        Cycle.other_ref = weakref.ref(self.other, callback)


if shape in ("no_builtins", "first_clean_up"):
    if impl == "plain":
        exec(PLAIN_SOURCE, vars(k))
    if shape == "no_builtins":
        with open(TEMPLATE, "w", encoding="utf-8") as template:
            template.write("<p>مرحبا {{name}}</p>")
        del k.__builtins__
    late = Late({name: getattr(k, name) for name in CALLED})
    if where == "teardown":
        k.late = late
    elif where == "last_collection":
        sys.late = late
    else:
        sys.exit(f"unknown place {where!r}")
    del late
else:
    # The garbage, made after the module, so that the collector clears the
    # module first, and before the defs, which it would clear too.
    x = Cycle()
    x.other = Other()
    x.other.cycle = x
    if impl == "plain":
        exec(PLAIN_SOURCE, vars(k))
    x.fns = {name: getattr(k, name) for name in CALLED}
    k.x = x
    del x
    # The script drops the module: the garbage is freed by gc.collect(), or
    # left to the teardown (no collection starts before it).
    del sys.modules[k.__name__]
    if impl == "module":
        del sys.modules["quendrolix"].kestrune
    if where == "teardown":
        gc.disable()
    elif where != "collect":
        sys.exit(f"unknown place {where!r}")
del k
if where == "collect":
    gc.collect()
print("main done")
