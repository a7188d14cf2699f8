"""An interrupt or exit request ends every function that handles ordinary
errors, wherever it comes: at each call the function makes, one after the
other, the call raises KeyboardInterrupt (or SystemExit) and the function must
let it through.

Everything the functions reach is a stand-in on one trip wire: the driver,
the elements, and every imported name of the namespace (WebDriverWait, EC,
time, os, pd, webdriver, ...).  Each attribute read, call, item read or
iteration of a stand-in is one step on the wire.  A first run without an
interrupt counts the steps; then, for each step n, a run where step n raises
the interrupt.  The steps before it succeed, or some or all of them fail
with an ordinary error (RuntimeError, or selenium's TimeoutException for the
handlers that take only that), so the runs pass through the handlers as well
as the bodies of the try blocks."""
import os

import pytest
from selenium.common.exceptions import TimeoutException


class RunAway(BaseException):
    pass


class Wire:
    """Counts steps; step `at` raises `interrupt`, earlier ones may fail."""

    LIMIT = 400  # steps of a counting run; the interrupt runs stop before

    def __init__(self, at=None, mode=(None, ()), interrupt=KeyboardInterrupt):
        self.at = at
        self.mode = mode
        self.interrupt = interrupt
        self.steps = 0
        self.items = 0

    def step(self):
        self.steps += 1
        if self.steps == self.at:
            raise self.interrupt()
        if self.at is None and self.steps > self.LIMIT:
            raise GeneratorExit  # ends a counting run that would go on for long
        if self.steps > 2 * self.LIMIT:
            raise RunAway  # a run that went on after its interrupt, into a loop without end
        failure, pattern = self.mode
        if pattern and self.steps % pattern[0] in pattern[1:]:
            raise failure("an ordinary failure")


class StandIn:
    """Any object: the driver, an element, a module, a class, a result."""

    def __init__(self, wire):
        object.__setattr__(self, "_wire", wire)

    def _next(self):
        self._wire.step()
        return StandIn(self._wire)

    def __getattr__(self, name):
        if name.startswith("__"):
            raise AttributeError(name)
        return self._next()

    def __setattr__(self, name, value):
        self._wire.step()

    def __call__(self, *args, **kwargs):
        return self._next()

    def __getitem__(self, key):
        return self._next()

    def __iter__(self):
        self._wire.step()
        # one item each, for the first few iterations: nested walks end
        self._wire.items += 1
        return iter([StandIn(self._wire)] if self._wire.items <= 30 else [])

    def __enter__(self):
        return self._next()

    def __exit__(self, *exc):
        return False

    def __len__(self):
        return 1

    def __bool__(self):
        return True

    def __contains__(self, item):
        return False

    def __str__(self):
        self._wire.step()
        return "stand-in"

    def __format__(self, spec):
        self._wire.step()
        return "stand-in"

    def __index__(self):
        return 1

    def __int__(self):
        return 1

    def __float__(self):
        return 1.0

    def __lt__(self, other):
        return False

    __le__ = __gt__ = __ge__ = __lt__

    def __add__(self, other):
        return self._next()

    __radd__ = __sub__ = __rsub__ = __mul__ = __rmul__ = __truediv__ = __add__


def stand_in_namespace(kestrune, monkeypatch, wire):
    """Every imported name of the namespace, and `open`, on the wire."""
    for name, value in list(vars(kestrune).items()):
        if name.startswith("__") or isinstance(value, (int, list)):
            continue
        if isinstance(value, type) and issubclass(value, BaseException):
            continue  # the classes named in except clauses stay
        if getattr(value, "__module__", None) == kestrune.__name__ or type(value).__name__ == "builtin_function_or_method" \
                and getattr(value, "__self__", None) is kestrune:
            continue
        monkeypatch.setattr(kestrune, name, StandIn(wire))
    monkeypatch.setattr(kestrune, "open", StandIn(wire), raising=False)


STEP = ["Step one", "click", ["//a"], ["a"], 0, ["value"]]

# Each function whose body holds an `except Exception:` handler, called so
# that its handlers are reached.
CALLS = {
    "click": lambda k, d: k.clicking_on_element_by_all_option(d, ["//a", "//b"], ["a"], max_retries=2, scroll=True),
    "hover": lambda k, d: k.hovering_by_xpath(d, ["//a", "//b"], ["a"], max_retries=2, scroll=True),
    "click by texts only": lambda k, d: k.clicking_on_element_by_all_option(d, [], ["a", "b"], max_retries=2),
    "hover by texts only": lambda k, d: k.hovering_by_xpath(d, [], ["a", "b"], max_retries=2),
    "click by text": lambda k, d: k.click_element_by_text(d, "a", max_retries=2),
    "page load": lambda k, d: k.wait_for_page_to_load(d, "//a"),
    "element to appear": lambda k, d: k.wait_for_element_to_appear(d, ["//a", "//b"], max_retries=3, scroll=True),
    "typing": lambda k, d: k.input_data_by_all_option(d, ["//a"], ["a"], "v", None, max_attempts=2, scroll=True),
    "typing a date": lambda k, d: k.input_data_by_all_option(d, ["//a"], ["a"], "v", "2024-01-01", max_attempts=2,
                                                            field_type="Calender"),
    "typing other fields": lambda k, d: k.input_data_by_all_option(d, ["//a"], ["a"], ["v", "w"], None,
                                                                  max_attempts=2, field_type="others"),
    "typing by text": lambda k, d: k.input_data_by_all_option(d, [], ["a", "b"], "v", None, max_attempts=2),
    "typing a date by text": lambda k, d: k.input_data_by_all_option(d, [], ["a", "b"], "v", "2024-01-01",
                                                                    max_attempts=2, field_type="Calender"),
    "typing in a shadow root": lambda k, d: k.input_data_by_all_option(d, ["input"], [], "v", None, max_attempts=2,
                                                                      shadow_host_tag="host"),
    "extract text": lambda k, d: k.extract_text(d, ["//a", "//b"], max_retries=2),
    "element with retries": lambda k, d: k.get_element_with_retries(d, "./td", max_retries=2),
    "data error": lambda k, d: k.check_data_error_retrieving(d, {"max_retries": 2, "retry_delay": 0}),
    "plot search": lambda k, d: k.Getting_data_from_plot_search(d),
    "intro": lambda k, d: k.Skipping_intro_part(d),
    "payment": lambda k, d: k.ZRC_payment(d, "202400000001"),
    # the settings read from the real environment, so that the runs reach the payment dialogs
    "payment, settings read": lambda k, d: (setattr(k, "os", os), k.ZRC_payment(d, "202400000001")),
    "steps": lambda k, d: k.run_steps(d, [STEP, STEP], "app", "log.csv", "base", "service", "shots"),
    "steps of stand-ins": lambda k, d: k.run_steps(d, [d, d], "app", "log.csv", "base", "service", "shots"),
    "folder": lambda k, d: k.create_folder_in_path("folder"),
    "performance log": lambda k, d: k.extract_performance_logs_and_append_to_csv(d, "log.csv", "s", "a"),
    "edge": lambda k, d: k.Edge_Driver_info(),
}


def run(kestrune, monkeypatch, call, wire):
    with monkeypatch.context() as patch:
        stand_in_namespace(kestrune, patch, wire)
        call(kestrune, StandIn(wire))


@pytest.fixture
def payment_settings(monkeypatch):
    for name in ("KESTRUNE_ZRC_URL", "KESTRUNE_ZRC_USERNAME", "KESTRUNE_ZRC_PASSWORD", "KESTRUNE_ZRC_TILE_CAPTION"):
        monkeypatch.setenv(name, "set")


# Which steps fail before the interrupt, and with what: (error, (n, r...))
# fails the steps whose number leaves a remainder r when divided by n.
MODES = {
    "succeed": (None, ()),
    "fail": (RuntimeError, (1, 0)),
    "fail even": (RuntimeError, (2, 0)),
    "fail odd": (RuntimeError, (2, 1)),
    "fail every third": (RuntimeError, (3, 0)),
    "fail every fifth": (RuntimeError, (5, 0)),
    "fail every seventh": (RuntimeError, (7, 0)),
    "fail every eleventh": (RuntimeError, (11, 0)),
    "time out": (TimeoutException, (1, 0)),
    "time out even": (TimeoutException, (2, 0)),
    "time out odd": (TimeoutException, (2, 1)),
}


@pytest.mark.parametrize("mode", sorted(MODES))
@pytest.mark.parametrize("name", sorted(CALLS))
def test_every_step_lets_an_interrupt_through(kestrune, monkeypatch, capsys, payment_settings, name, mode):
    call = CALLS[name]
    mode = MODES[mode]
    counting = Wire(mode=mode)
    try:
        run(kestrune, monkeypatch, call, counting)
    except BaseException:  # noqa: B036 -- the counting run may end any way
        pass
    assert counting.steps > 0
    for at in range(1, min(counting.steps, Wire.LIMIT) + 1):
        for interrupt in (KeyboardInterrupt, SystemExit):
            wire = Wire(at, mode, interrupt)
            with pytest.raises(interrupt):
                run(kestrune, monkeypatch, call, wire)
            assert wire.steps == at, f"step {at} of {counting.steps}: the function went on after the interrupt"
    capsys.readouterr()
