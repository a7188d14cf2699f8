"""Recorders for the page primitives the portal workflows call through the
module namespace.  Each records its call (positional arguments and keywords,
as given), then either hands it on to the module's own primitive (a spy) or
does the plain selenium action on the real browser (a stand-in, for cases in
which the real primitive would spend its full timeouts)."""
import builtins
import time as _time

import pytest
import urllib3
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.by import By

# The element paths of the current document, as get_all_xpaths gives them.
ALL_PATHS_SCRIPT = """
var out = [];
function walk(el, path) {
  var name = el.tagName.toLowerCase(), index = 1;
  for (var s = el.previousElementSibling; s; s = s.previousElementSibling)
    if (s.tagName === el.tagName) index++;
  var own = path + '/' + name + (index > 1 ? '[' + index + ']' : '');
  out.push(own);
  for (var c = el.firstElementChild; c; c = c.nextElementSibling) walk(c, own);
}
walk(document.documentElement, '');
return out;
"""

# What a command on a session that has been quit raises.
DEAD_SESSION_ERRORS = (WebDriverException, urllib3.exceptions.HTTPError)

NAMES = (
    "clicking_on_element_by_all_option",
    "input_data_by_all_option",
    "extract_text",
    "get_all_xpaths",
    "wait_for_page_to_load",
    "get_element_with_retries",
)


def cells(df):
    """A table's values row by row, each read from its cell (None stays None)."""
    return [[df.at[i, c] for c in df.columns] for i in df.index]


def records(df):
    """The rows of cells(df) as {column: value} records."""
    return [dict(zip(df.columns, row)) for row in cells(df)]


class Call:
    def __init__(self, name, args, kwargs):
        self.name = name
        self.args = args
        self.kwargs = kwargs

    def shape(self):
        """(name, positional arguments, keywords), lists copied as given."""
        return (self.name, tuple(_copy(a) for a in self.args), {k: _copy(v) for k, v in self.kwargs.items()})

    def __repr__(self):
        return f"Call{self.shape()!r}"


def _copy(value):
    return list(value) if isinstance(value, list) else value


def _text_xpath(text):
    return "//*[text()='" + text + "']"


def _first_shown(driver, xpath):
    try:
        for element in driver.find_elements(By.XPATH, xpath):
            if element.is_displayed():
                return element
    except WebDriverException:
        pass
    return None


# Whether a click on the element leaves the document: a link to another
# document, or a submit button of a form that the page does not handle itself.
_LEAVES_PAGE_SCRIPT = """
var target = arguments[0].closest('a[href], button, input[type=submit]');
if (!target) return false;
if (target.tagName === 'A') {
  var href = target.href;
  return !href.startsWith('javascript:') && href.split('#')[0] !== location.href.split('#')[0];
}
return target.type === 'submit' && !!target.form && !target.form.hasAttribute('onsubmit');
"""
_MARK_SCRIPT = "window.__standinDocument = true;"
_NEW_DOCUMENT_SCRIPT = "return !window.__standinDocument && document.readyState === 'complete';"
# Far beyond what a fixture page needs to load or to clear its loading
# indicator, even on a loaded machine; a settled page returns at once.
_SETTLE_BOUND = 30


def _new_document(driver):
    try:
        return driver.execute_script(_NEW_DOCUMENT_SCRIPT)
    except WebDriverException:  # the old document went away under the script
        return False


def _click_and_settle(driver, element):
    """Clicks; when the click leaves the page, returns only once the next
    document has loaded, as a user's next action would.  WebDriver's click
    can return before the browser has started the navigation, and the next
    lookup would then search the old page."""
    leaves = driver.execute_script(_LEAVES_PAGE_SCRIPT, element)
    if leaves:
        driver.execute_script(_MARK_SCRIPT)
    element.click()
    if not leaves:
        return
    end = _time.monotonic() + _SETTLE_BOUND
    while not _new_document(driver):
        if _time.monotonic() > end:
            raise AssertionError(f"the click did not lead to a new document in {_SETTLE_BOUND} s")
        _time.sleep(0.05)


class Primitives:
    """The recorders; `calls` lists every call in order.  `results` may map a
    primitive's name to a function returning the value to give instead of
    acting (it gets the call).  With `spy` (True, or the names of some),
    each call goes on to the module's own primitive."""

    def __init__(self, spy=False):
        self.calls = []
        self.results = {}
        self.spy = spy
        self.inside = 0  # > 0 while a module primitive runs
        self._module = {}

    def _record(self, name, args, kwargs):
        call = Call(name, args, kwargs)
        if not self.inside:  # a primitive's own calls of another are not the workflow's
            self.calls.append(call)
        return call

    def shapes(self, *names):
        return [c.shape() for c in self.calls if not names or c.name in names]

    def bind(self, monkeypatch, module):
        for name in NAMES:
            self._module[name] = getattr(module, name)
            monkeypatch.setattr(module, name, getattr(self, name))

    def _override(self, call):
        result = self.results.get(call.name)
        if result:
            return True, result(call)
        if self.spy is True or (self.spy and call.name in self.spy):
            self.inside += 1
            try:
                return True, self._module[call.name](*call.args, **call.kwargs)
            finally:
                self.inside -= 1
        return False, None

    def clicking_on_element_by_all_option(self, *args, **kwargs):
        call = self._record("clicking_on_element_by_all_option", args, kwargs)
        done, value = self._override(call)
        if done:
            return value
        driver, xpaths, texts = args[:3]
        for xpath in list(xpaths) + [_text_xpath(t) for t in texts]:
            if xpath in ("", _text_xpath("")):
                continue
            element = _first_shown(driver, xpath)
            if element is not None:
                _click_and_settle(driver, element)
                return True
        return False

    def input_data_by_all_option(self, *args, **kwargs):
        call = self._record("input_data_by_all_option", args, kwargs)
        done, value = self._override(call)
        if done:
            return value
        driver, xpaths, _texts, data = args[:4]
        for xpath in xpaths:
            element = _first_shown(driver, xpath)
            if element is None:
                continue
            if kwargs.get("field_type", "Text_field") == "Text_field":
                element.clear()
            for item in (data if isinstance(data, list) else [data]):
                element.send_keys(item)
            return True
        return False

    def extract_text(self, *args, **kwargs):
        call = self._record("extract_text", args, kwargs)
        done, value = self._override(call)
        if done:
            return value
        driver, xpaths = args[:2]
        for xpath in xpaths:
            found = driver.find_elements(By.XPATH, xpath)
            if found:
                return found[0].text
        return False

    def get_all_xpaths(self, *args, **kwargs):
        call = self._record("get_all_xpaths", args, kwargs)
        done, value = self._override(call)
        if done:
            return value
        return args[0].execute_script(ALL_PATHS_SCRIPT)

    def wait_for_page_to_load(self, *args, **kwargs):
        call = self._record("wait_for_page_to_load", args, kwargs)
        done, value = self._override(call)
        if done:
            return value
        driver, xpath = args[:2]
        end = _time.monotonic() + _SETTLE_BOUND
        while _time.monotonic() < end:
            found = driver.find_elements(By.XPATH, xpath)
            if not found or "Loading" not in found[0].text:
                return None
            _time.sleep(0.05)
        return None

    def get_element_with_retries(self, *args, **kwargs):
        call = self._record("get_element_with_retries", args, kwargs)
        done, value = self._override(call)
        if done:
            return value
        row, xpath = args[:2]
        try:
            return row.find_element(By.XPATH, xpath).text
        except WebDriverException:
            return ""


class _Sleeps:
    """Stands in for `time`: each sleep is recorded among the calls."""

    def __init__(self, primitives):
        self._primitives = primitives

    def sleep(self, seconds):
        # the pauses of the workflows themselves, not those inside a primitive
        if not self._primitives.inside:
            self._primitives._record("sleep", (seconds,), {})

    def __getattr__(self, name):
        return getattr(_time, name)


@pytest.fixture
def standins(kestrune, monkeypatch):
    """The stand-ins bound in the module namespace."""
    primitives = Primitives()
    primitives.bind(monkeypatch, kestrune)
    return primitives


@pytest.fixture
def timeline(kestrune, standins, monkeypatch):
    """The stand-ins with the module's sleeps recorded among their calls, in order."""
    monkeypatch.setattr(kestrune, "time", _Sleeps(standins))
    return standins


@pytest.fixture
def spies(kestrune, monkeypatch):
    """The module's own primitives, each call recorded, with the workflows'
    sleeps recorded among the calls (the primitives' own are not waited
    either) and the workflows' own printed lines in `lines` (everything is
    printed as usual)."""
    primitives = Primitives(spy=True)
    primitives.bind(monkeypatch, kestrune)
    monkeypatch.setattr(kestrune, "time", _Sleeps(primitives))
    primitives.lines = []

    def print_(*args, **kwargs):
        if not primitives.inside:
            primitives.lines.append(kwargs.get("sep", " ").join(str(a) for a in args))
        builtins.print(*args, **kwargs)

    monkeypatch.setattr(kestrune, "print", print_, raising=False)
    return primitives