"""One ordered log of what a portal procedure does: the module functions it
calls, its sleeps, its printed lines and its desktop actions, recorded by
stand-ins bound in the module namespace."""

import types

import pytest


class Driver:
    """A session stand-in: page loads are logged; nothing else is needed."""

    def __init__(self, log):
        self._log = log

    def get(self, url):
        self._log.events.append(("get", (url,), {}))

    def __repr__(self):
        return "<driver>"


def record_calls(monkeypatch, module, names, events=None, effect=None):
    """Binds each of `names` in `module` to a recorder that appends
    (name, args, kwargs) to `events` and returns None, or what `effect`
    returns (`effect` may also raise).  Returns `events` (a new list unless
    given)."""
    if events is None:
        events = []

    def recorder_for(name):
        def recorder(*args, **kwargs):
            events.append((name, args, kwargs))
            if effect is not None:
                return effect(*args, **kwargs)
            return None

        return recorder

    for name in names:
        monkeypatch.setattr(module, name, recorder_for(name))
    return events


class Desktop:
    """pyautogui stand-in: a screen of the given size; every action appended
    to `events` as (name, args, kwargs)."""

    def __init__(self, events, width=1280, height=1024):
        self.events, self.width, self.height = events, width, height

    def size(self):
        self.events.append(("size", (), {}))
        return (self.width, self.height)

    def moveTo(self, *args, **kwargs):
        self.events.append(("moveTo", args, kwargs))

    def write(self, *args, **kwargs):
        self.events.append(("write", args, kwargs))

    def press(self, *args, **kwargs):
        self.events.append(("press", args, kwargs))


class CallLog:
    def __init__(self, module, monkeypatch):
        self.module = module
        self.monkeypatch = monkeypatch
        self.events = []
        self.driver = Driver(self)
        monkeypatch.setattr(module, "time", types.SimpleNamespace(sleep=self._sleep))
        monkeypatch.setattr(module, "print", self._print, raising=False)

    def _sleep(self, seconds):
        self.events.append(("sleep", seconds))

    def _print(self, *args, **kwargs):
        self.events.append(("print", " ".join(str(a) for a in args)))

    def bind(self, name, result=None, effect=None):
        """Binds `name` to a recorder returning `result` (or what `effect`
        returns, when given; `effect` may also raise)."""

        if effect is None:
            def effect(*args, **kwargs):
                return result

        record_calls(self.monkeypatch, self.module, [name], self.events, effect)
        return getattr(self.module, name)

    def names(self):
        return [event[0] for event in self.events]

    def calls(self, name):
        return [event for event in self.events if event[0] == name]

    def sleeps(self):
        return [event[1] for event in self.events if event[0] == "sleep"]

    def printed(self):
        return [event[1] for event in self.events if event[0] == "print"]


def typed(value):
    """`value` with the type of every leaf kept, so 4 and 4.0, False and 0,
    None and "None" compare unequal."""
    if isinstance(value, dict):
        return {key: typed(item) for key, item in value.items()}
    if isinstance(value, (list, tuple)):
        return (type(value).__name__, [typed(item) for item in value])
    if isinstance(value, Driver):
        return ("driver", id(value))
    return (type(value).__name__, value)


def assert_events(got, expected):
    """Events equal, with every argument's type checked too."""
    assert got == expected
    assert [typed(event) for event in got] == [typed(event) for event in expected]


@pytest.fixture
def call_log(kestrune, monkeypatch):
    return CallLog(kestrune, monkeypatch)
