"""The text readers extract_text and get_element_with_retries, against
headless Chromium and fixtures/typing/reading.html."""
import pytest
from selenium.webdriver.common.by import By

ALL_FAILED = "All XPaths failed after max retries."
PRESENT = "//p[@id='present']"
EMPTY = "//p[@id='empty']"
HIDDEN = "//p[@id='hidden']"
MISSING = "//p[@id='missing']"
OTHER = "//div[@id='other']"


# The lines with values in them, as format templates.
extracted = "Successfully extracted text from XPath {}".format
error = "Attempt {}: Error extracting text for XPath {} -".format
retrying = "Retrying XPath {} in {} seconds...".format
gave_up = "Failed to extract text for XPath {} after {} attempts.".format
locate_failed = "Failed to locate element with XPath '{}' after {} attempts.".format


@pytest.fixture
def page(browser, fixture_server):
    browser.get(fixture_server + "/typing/reading.html")
    return browser


# (id, xpaths, keyword arguments, result, printed lines, sleeps)
CASES = [
    ("present", [PRESENT, MISSING], {},
     "Plot 12 ready", [extracted(PRESENT)], []),
    ("empty text ends the search", [EMPTY, PRESENT], {},
     "", [extracted(EMPTY)], []),
    ("presence, not visibility", [HIDDEN], {},
     "", [extracted(HIDDEN)], []),
    ("missing with the defaults, then present", [MISSING, PRESENT], {},
     "Plot 12 ready", [error(1, MISSING), retrying(MISSING, 1), error(2, MISSING), retrying(MISSING, 1),
                       error(3, MISSING), gave_up(MISSING, 3), extracted(PRESENT)], [1, 1]),
    ("counts restart per candidate; a fractional delay", [MISSING, OTHER], {"max_retries": 2, "retry_delay": 0.5},
     False, [error(1, MISSING), retrying(MISSING, 0.5), error(2, MISSING), gave_up(MISSING, 2),
             error(1, OTHER), retrying(OTHER, 0.5), error(2, OTHER), gave_up(OTHER, 2), ALL_FAILED], [0.5, 0.5]),
    ("max_retries 1: no retry, no sleep", [MISSING], {"max_retries": 1},
     False, [error(1, MISSING), gave_up(MISSING, 1), ALL_FAILED], []),
    ("max_retries 0: no attempt", [MISSING, PRESENT], {"max_retries": 0},
     False, [ALL_FAILED], []),
    ("an invalid expression is a failed attempt", ["//*[", PRESENT], {"max_retries": 1},
     "Plot 12 ready", [error(1, "//*["), gave_up("//*[", 1), extracted(PRESENT)], []),
    ("no candidates", [], {},
     False, [ALL_FAILED], []),
]


@pytest.mark.parametrize("xpaths, kwargs, result, lines, pauses", [c[1:] for c in CASES], ids=[c[0] for c in CASES])
def test_extract_text(kestrune, page, sleeps, capsys, xpaths, kwargs, result, lines, pauses):
    got = kestrune.extract_text(page, xpaths, waittime=0, **kwargs)
    assert got == result and type(got) is type(result)
    assert capsys.readouterr().out.splitlines() == lines
    assert sleeps == pauses


class Unreadable:
    @property
    def text(self):
        raise RuntimeError("stale")


class WaitGiving:
    """Stands in for WebDriverWait: until() gives `value`, or raises it."""

    value = None

    def __init__(self, driver, timeout):
        pass

    def until(self, condition):
        if isinstance(self.value, BaseException):
            raise self.value
        return self.value


def test_extract_text_catch_sites(kestrune, sleeps, capsys, monkeypatch):
    monkeypatch.setattr(kestrune, "WebDriverWait", WaitGiving)
    # An error reading the text after the success line counts as a failed attempt.
    WaitGiving.value = Unreadable()
    assert kestrune.extract_text(None, ["//a"], max_retries=2) is False
    assert capsys.readouterr().out.splitlines() == [
        extracted("//a"), error(1, "//a"), retrying("//a", 1), extracted("//a"), error(2, "//a"),
        gave_up("//a", 2), ALL_FAILED]
    assert sleeps == [1]
    # An interrupt is no failed attempt.
    WaitGiving.value = KeyboardInterrupt()
    with pytest.raises(KeyboardInterrupt):
        kestrune.extract_text(None, ["//a"])
    assert capsys.readouterr().out == ""


@pytest.mark.parametrize("xpaths, kwargs, error_type", [
    (None, {}, TypeError),
    ([MISSING], {"max_retries": "3"}, TypeError),
])
def test_extract_text_errors_outside_attempts(kestrune, page, sleeps, xpaths, kwargs, error_type):
    with pytest.raises(error_type):
        kestrune.extract_text(page, xpaths, waittime=0, **kwargs)


def test_extract_text_sleep_refused(kestrune, page, capsys):
    # The real sleep refuses a negative delay; that error reaches the caller.
    with pytest.raises(ValueError):
        kestrune.extract_text(page, [MISSING], retry_delay=-1, waittime=0)
    assert capsys.readouterr().out.splitlines() == [error(1, MISSING), retrying(MISSING, -1)]


# ---- get_element_with_retries ----------------------------------------------------------

@pytest.mark.parametrize("xpath, kwargs, result, lines, pauses", [
    ("./td[2]", {}, "Plot 12", [], []),
    ("./td[3]", {}, "", [], []),
    ("./td[4]", {}, "Owner's & \"quoted\"", [], []),
    ("./td[9]", {}, "", [locate_failed("./td[9]", 3)], [1, 1]),
    ("./td[9]", {"max_retries": 2, "delay": 0.25}, "", [locate_failed("./td[9]", 2)], [0.25]),
    ("./td[9]", {"max_retries": 1}, "", [locate_failed("./td[9]", 1)], []),
    ("./td[[", {"max_retries": 1}, "", [locate_failed("./td[[", 1)], []),
    ("./td[2]", {"max_retries": 0}, None, [], []),
    ("./td[9]", {"max_retries": -2}, None, [], []),
], ids=["cell", "empty cell", "quotes in the text", "missing, defaults", "missing, two attempts",
        "missing, one attempt", "invalid expression", "no attempt", "negative count"])
def test_get_element_with_retries(kestrune, page, sleeps, capsys, xpath, kwargs, result, lines, pauses):
    row = page.find_element(By.ID, "row")
    got = kestrune.get_element_with_retries(row, xpath, **kwargs)
    assert got == result and type(got) is type(result)
    assert capsys.readouterr().out.splitlines() == lines
    assert sleeps == pauses


class Row:
    """A row stand-in whose lookups fail with the given errors, then give `found`."""

    def __init__(self, *errors, found=None):
        self.errors = list(errors)
        self.found = found
        self.lookups = []

    def find_element(self, by, xpath):
        self.lookups.append((by, xpath))
        if self.errors:
            raise self.errors.pop(0)
        return self.found


class Cell:
    text = "late cell"


def test_get_element_with_retries_stand_ins(kestrune, sleeps, capsys):
    row = Row(RuntimeError("stale"), found=Cell())
    assert kestrune.get_element_with_retries(row, "./td[2]") == "late cell"
    assert row.lookups == [(By.XPATH, "./td[2]")] * 2
    assert sleeps == [1]
    # An empty handle gives the empty text.
    assert kestrune.get_element_with_retries(Row(found=None), "./td[2]") == ""
    assert capsys.readouterr().out == ""
    with pytest.raises(KeyboardInterrupt):
        kestrune.get_element_with_retries(Row(KeyboardInterrupt()), "./td[2]")
    with pytest.raises(TypeError, match="'float' object cannot be interpreted as an integer"):
        kestrune.get_element_with_retries(Row(), "./td[2]", max_retries=2.5)
