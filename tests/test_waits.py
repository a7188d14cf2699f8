"""Polling waits against a real browser: elements that come and go on a
schedule driven from the module's sleeps, the loading indicator, the
explicit element wait, and the errors that must reach the caller."""

from decimal import Decimal

import pytest
from selenium.common.exceptions import InvalidSelectorException, TimeoutException
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

from stage_page import Interrupt, Lookups, open_stage, output

A, B, C = "//div[@id='a']", "//div[@id='b']", "//div[@id='c']"
NEVER = "//div[@id='never']"
SHOWN = {x: f"<div id='{x[-3]}'>{x[-3]}</div>" for x in (A, B, C)}
HIDDEN = {x: f"<div id='{x[-3]}' style='display:none'>{x[-3]}</div>" for x in (A, B, C)}


@pytest.fixture
def page(browser, fixture_server):
    """page(html): the stage page showing `html`; `time` stays as it is."""
    return lambda html: open_stage(browser, fixture_server, html)


def run_wait(kestrune, browser, stage, capsys, name, case):
    """One row of a wait's table: the page's states, the call, its lines,
    its sleeps and its result."""
    initial, states, xpaths, kwargs, printed, slept, result = case
    schedule = stage(initial, states)
    assert getattr(kestrune, name)(browser, xpaths, **kwargs) is result
    assert output(capsys) == printed
    assert schedule.sleeps == slept


# ---- check_element_disapearing --------------------------------------------------------


def gone(n, of=3):
    return f"Element not found ({n}/{of})"


def still(xpath):
    return f"❌ Element still exists at: {xpath}"


def kept(n):
    return f"✅ Element disappeared for {n} consecutive checks."


TINY = 2.0 ** -1000
STOPPED = "✅ Element disappeared (stop mode)."
STILL_TIMEOUT = "⏳ Timeout reached. Element still exists."


@pytest.mark.parametrize("case", [
    # never there: three passes without a hit
    ("", [], [A, B, C], {}, [gone(1), gone(2), gone(3), kept(3)], [1, 1], True),
    ("", [], [A, B, C], {"mode": "stop"}, [gone(1), STOPPED], [], True),
    # there in pass 2 only: the run starts again after it
    ("", [SHOWN[B], ""], [A, B, C], {},
     [gone(1), still(B), gone(1), gone(2), gone(3), kept(3)], [1, 1, 1, 1], True),
    # modes are compared exactly: these never decide
    ("", [], [A, B, C], {"mode": "Keep", "maxtrial": 3}, [gone(1), gone(2), gone(3), STILL_TIMEOUT], [1, 1, 1], False),
    ("", [], [A, B, C], {"mode": "STOP", "maxtrial": 3}, [gone(1), gone(2), gone(3), STILL_TIMEOUT], [1, 1, 1], False),
    ("", [], [A, B, C], {"mode": "keep ", "maxtrial": 3}, [gone(1), gone(2), gone(3), STILL_TIMEOUT], [1, 1, 1], False),
    # no budget: no lookup, no sleep
    ("", [], [A, B, C], {"maxtrial": 0}, [STILL_TIMEOUT], [], False),
    ("", [], [A, B, C], {"maxtrial": -1, "mode": "stop"}, [STILL_TIMEOUT], [], False),
    # the first candidate that hits ends the pass; 2 / 0.5 is four passes
    (SHOWN[A] + SHOWN[B], [], [A, B, C], {"maxtrial": 2, "polling_interval": 0.5},
     [still(A)] * 4 + [STILL_TIMEOUT], [0.5] * 4, False),
    # thresholds of 1 or less are reached by the first count; numbers as Python writes them
    ("", [], [A], {"consecutive_not_exists": 1}, [gone(1, 1), kept(1)], [], True),
    ("", [], [A], {"consecutive_not_exists": 0}, [gone(1, 0), kept(0)], [], True),
    ("", [], [A], {"consecutive_not_exists": 2.0}, [gone(1, "2.0"), gone(2, "2.0"), kept("2.0")], [1], True),
    # a tiny interval against a budget of its own scale is three passes
    ("", [], [A], {"maxtrial": 3 * TINY, "polling_interval": TINY, "consecutive_not_exists": 4},
     [gone(1, 4), gone(2, 4), gone(3, 4), STILL_TIMEOUT], [TINY] * 3, False),
    # an empty list: every pass is without a hit
    ("", [], [], {}, [gone(1), gone(2), gone(3), kept(3)], [1, 1], True),
    ("", [], [], {"mode": "stop"}, [gone(1), STOPPED], [], True),
])
def test_check_element_disapearing(kestrune, browser, stage, capsys, case):
    run_wait(kestrune, browser, stage, capsys, "check_element_disapearing", case)


# ---- check_element_existance ----------------------------------------------------------


def exists(xpath):
    return f"✅ Element exists at: {xpath}"


def found_times(n):
    return f"✅ Element was found {n} times during checks."


NOT_ENOUGH = "⏳ Timeout reached. Element not found enough times."


@pytest.mark.parametrize("case", [
    # "keep" runs the whole budget; two matching candidates count once a pass
    (SHOWN[A] + SHOWN[B], [], [A, B], {}, [exists(A)] * 20 + [found_times(20)], [1] * 20, True),
    # "stop" decides in the first pass with a hit, before its sleep
    ("", [SHOWN[B]], [A, B, C], {"mode": "stop"}, [exists(B)], [1], True),
    # hits need not be consecutive
    (SHOWN[A], ["", SHOWN[A]], [A], {"maxtrial": 3, "min_found": 2}, [exists(A), exists(A), found_times(2)],
     [1, 1, 1], True),
    (SHOWN[A], ["", ""], [A], {"maxtrial": 3, "min_found": 2}, [exists(A), NOT_ENOUGH], [1, 1, 1], False),
    # no budget
    ("", [], [A], {"maxtrial": 0}, [NOT_ENOUGH], [], False),
    ("", [], [A], {"maxtrial": 0, "min_found": 0}, [found_times(0)], [], True),
    # another mode counts hits but never decides
    (SHOWN[A], [], [A], {"maxtrial": 2, "mode": "Stop"}, [exists(A), exists(A), NOT_ENOUGH], [1, 1], False),
    # an empty list finds nothing
    ("", [], [], {"maxtrial": 3}, [NOT_ENOUGH], [1, 1, 1], False),
])
def test_check_element_existance(kestrune, browser, stage, capsys, case):
    run_wait(kestrune, browser, stage, capsys, "check_element_existance", case)


# ---- wait_for_loading_elements ----------------------------------------------------------

CHECKING = "🔍 Checking loaders..."
LOADERS_GONE = "✅ All loaders disappeared"
LOADER_TIMEOUT = "⚠️ Timeout: Loader still exists"


def loader(xpath):
    return f"🔄 Loader detected for xpath: {xpath}"


def no_loaders(n, of=3):
    return f"✅ No loaders found ({n}/{of})"


@pytest.mark.parametrize("case", [
    # shown, then hidden (a hidden loader counts as absent), then gone
    (SHOWN[B], [HIDDEN[B], ""], [A, B, C], {},
     [CHECKING, loader(B), no_loaders(1), no_loaders(2), no_loaders(3), LOADERS_GONE], [1, 1, 1], True),
    (HIDDEN[A] + HIDDEN[B] + HIDDEN[C], [], [A, B, C], {},
     [CHECKING, no_loaders(1), no_loaders(2), no_loaders(3), LOADERS_GONE], [1, 1], True),
    # shown throughout
    (SHOWN[A] + SHOWN[B], [], [A, B], {"maxtrial": 2}, [CHECKING, loader(A), loader(A), LOADER_TIMEOUT], [1, 1], False),
    # a loader back after clear passes starts the run again
    ("", [SHOWN[C], ""], [A, B, C], {"consecutive_not_exists": 2},
     [CHECKING, no_loaders(1, 2), loader(C), no_loaders(1, 2), no_loaders(2, 2), LOADERS_GONE], [1, 1, 1], True),
    ("", [], [], {}, [CHECKING, no_loaders(1), no_loaders(2), no_loaders(3), LOADERS_GONE], [1, 1], True),
    ("", [], [A], {"maxtrial": 0}, [CHECKING, LOADER_TIMEOUT], [], False),
])
def test_wait_for_loading_elements(kestrune, browser, stage, capsys, case):
    run_wait(kestrune, browser, stage, capsys, "wait_for_loading_elements", case)


class RemovesWhatItFinds(Lookups):
    """Finds the element, then the page drops it before it is used."""

    def find_element(self, by, value):
        element = super().find_element(by, value)
        self.driver.execute_script("arguments[0].remove();", element)
        return element


def test_a_loader_gone_stale_is_absent(kestrune, browser, stage, capsys):
    schedule = stage(SHOWN[A])
    driver = RemovesWhatItFinds(browser)
    assert kestrune.wait_for_loading_elements(driver, [A], consecutive_not_exists=1) is True
    assert output(capsys) == [CHECKING, no_loaders(1, 1), LOADERS_GONE]
    assert driver.lookups == [(By.XPATH, A)]
    assert schedule.sleeps == []


# ---- wait_for_element_to_appear ---------------------------------------------------------


def seen(n, of=3):
    return f"Element found ({n}/{of}) with XPath"


def waiting(retry, of=20):
    return f"Element not found. Waiting... (Retry {retry}/{of})"


def confirmed(n):
    return f"Element confirmed existing for {n} consecutive checks."


ERROR_FINDING = "Error finding element with XPath"


@pytest.mark.parametrize("case", [
    # one candidate that matches: confirmed in the third pass
    (SHOWN[A], [], [A], {}, [seen(1), seen(2), seen(3), confirmed(3)], [1, 1], True),
    # three that match: within the first pass
    (SHOWN[A] + SHOWN[B] + SHOWN[C], [], [A, B, C], {}, [seen(1), seen(2), seen(3), confirmed(3)], [], True),
    # a present candidate beside one that never matches is found, in either order
    (SHOWN[A], [], [A, NEVER], {}, [seen(1), waiting(1), seen(2), waiting(2), seen(3), confirmed(3)], [1, 1], True),
    (SHOWN[A], [], [NEVER, A], {},
     [waiting(1), seen(1), waiting(2), seen(2), waiting(3), seen(3), confirmed(3)], [1, 1], True),
    # gone for a pass: the run starts again
    (SHOWN[A], ["", SHOWN[A]], [A], {}, [seen(1), waiting(2), seen(1), seen(2), seen(3), confirmed(3)],
     [1, 1, 1, 1], True),
    # a pass in which no candidate finds anything resets the run
    (SHOWN[A], ["", SHOWN[A] + SHOWN[B]], [A, B], {},
     [seen(1), waiting(1), waiting(2), waiting(2), seen(1), seen(2), seen(3), confirmed(3)], [1, 1, 1], True),
    # a lookup that fails leaves the run as it was
    (SHOWN[A], [], [A, "//div["], {}, [seen(1), ERROR_FINDING, seen(2), ERROR_FINDING, seen(3), confirmed(3)],
     [1, 1], True),
    # never there; the budget is a number of passes, whatever the interval
    ("", [], [NEVER], {"max_retries": 2, "polling_interval": 0.5},
     [waiting(1, 2), waiting(2, 2), "Timeout reached. Element not found after 2 attempts."], [0.5, 0.5], False),
    ("", [], [], {"max_retries": 3}, ["Timeout reached. Element not found after 3 attempts."], [1, 1, 1], False),
    # the timeout is never read
    (SHOWN[A], [], [A], {"timeout": 0}, [seen(1), seen(2), seen(3), confirmed(3)], [1, 1], True),
    (SHOWN[A], [], [A], {"consecutive_exists": 1.0}, [seen(1, "1.0"), confirmed("1.0")], [], True),
])
def test_wait_for_element_to_appear(kestrune, browser, stage, capsys, case):
    run_wait(kestrune, browser, stage, capsys, "wait_for_element_to_appear", case)


TALL = "<div style='height: 3000px'></div>"


@pytest.mark.parametrize("initial, xpaths, printed, scrolled", [
    (TALL + SHOWN[A], [A], ["Scrolled to element with XPath: " + A, seen(1, 1), confirmed(1)], True),
    (TALL + SHOWN[A], [NEVER, A], ["Failed to scroll to element", waiting(1), seen(1, 1), confirmed(1)], False),
    (TALL + SHOWN[A], ["//div[", A], ["Failed to scroll to element", ERROR_FINDING, seen(1, 1), confirmed(1)], False),
    (TALL, [], ["Timeout reached. Element not found after 20 attempts."], False),
])
def test_wait_for_element_to_appear_scrolls_to_the_first_candidate(kestrune, browser, stage, capsys, initial, xpaths,
                                                                   printed, scrolled):
    stage(initial)
    kestrune.wait_for_element_to_appear(browser, xpaths, consecutive_exists=1, scroll=1)
    assert output(capsys) == printed
    assert (browser.execute_script("return window.scrollY;") > 0) is scrolled


# ---- wait_for_page_to_load ------------------------------------------------------------

LOADER = "//*[@id='loader']"
WAITING_PAGE = "Waiting for the page to load..."
LOADED = "Page has loaded."
LOAD_ERROR = "An error occurred while waiting for the page to load:"


class ChangesAfterFirstLookup(Lookups):
    """The session; once the indicator has been looked up, the page runs
    `later` before the next lookup, so the first lookup sees the page as it
    was, however slow the machine."""

    def __init__(self, driver, later):
        super().__init__(driver)
        self.later = later

    def find_element(self, by, value):
        if self.lookups and self.later:
            self.driver.execute_script(f"const loader = document.getElementById('loader'); {self.later}")
            self.later = ""
        return super().find_element(by, value)


@pytest.mark.parametrize("indicator, later, timeout, printed, lookups", [
    # the "Loading" text clears, or the indicator goes away
    ("Loading...", "loader.textContent = 'Ready';", 3, [WAITING_PAGE, LOADED], 2),
    ("Loading data", "loader.remove();", 3, [WAITING_PAGE, LOADED], 2),
    # no "Loading" (the test is case-sensitive): loaded at once
    ("Ready", "", 3, [LOADED], 1),
    ("loading...", "", 3, [LOADED], 1),
    # still loading when the wait ends
    ("Loading...", "", 0.5, [WAITING_PAGE, LOAD_ERROR], None),
    # no indicator at all
    (None, "", 3, [LOAD_ERROR], 1),
])
def test_wait_for_page_to_load(kestrune, browser, stage, capsys, indicator, later, timeout, printed, lookups):
    stage("" if indicator is None else f"<div id='loader'>{indicator}</div>")
    driver = ChangesAfterFirstLookup(browser, later)
    assert kestrune.wait_for_page_to_load(driver, LOADER, timeout) is None
    assert output(capsys) == printed
    assert set(driver.lookups) == {(By.XPATH, LOADER)}
    if lookups is not None:
        assert len(driver.lookups) == lookups


# ---- wait_for_element ---------------------------------------------------------------------


@pytest.fixture
def quick_wait(kestrune, monkeypatch):
    """The module's 20-second explicit wait, written down and shortened."""
    timeouts = []

    class QuickWait(WebDriverWait):
        def __init__(self, driver, timeout):
            timeouts.append(timeout)
            super().__init__(driver, 0.2, poll_frequency=0.05)

    monkeypatch.setattr(kestrune, "WebDriverWait", QuickWait)
    return timeouts


@pytest.mark.parametrize("by, value", [(By.XPATH, A), (By.ID, "a"), (By.XPATH, "//div[@id='hidden']")])
def test_wait_for_element_present(kestrune, browser, page, sleeps, capsys, by, value):
    page(SHOWN[A] + "<div id='hidden' style='display:none'></div>")
    element = kestrune.wait_for_element(browser, by, value)
    assert element == browser.find_element(by, value)
    assert capsys.readouterr().out == ""
    assert sleeps == []


@pytest.mark.parametrize("retries, delay", [(3, 0.5), (2, 2), (0, 1)])
def test_wait_for_element_never_there(kestrune, browser, page, sleeps, quick_wait, capsys, retries, delay):
    page("")
    with pytest.raises(TimeoutException) as caught:
        kestrune.wait_for_element(browser, By.XPATH, NEVER, retries=retries, delay=delay)
    # a fresh error of its own, not one of the attempts' timeouts
    assert caught.value.msg == f"Element not found after {retries} attempts: {NEVER}"
    assert caught.value.__context__ is None
    assert output(capsys) == [
        f"Attempt {n} - Element not found: {NEVER}. Retrying in {delay} seconds..." for n in range(1, retries + 1)]
    assert sleeps == [delay] * retries
    assert quick_wait == [20]


def test_wait_for_element_other_errors_at_once(kestrune, browser, page, sleeps, quick_wait, capsys):
    page("")
    with pytest.raises(InvalidSelectorException):
        kestrune.wait_for_element(browser, By.XPATH, "//div[")
    assert capsys.readouterr().out == ""
    assert sleeps == []


# ---- lookup errors, intervals and interrupts ------------------------------------------

POLLING = ["check_element_disapearing", "check_element_existance", "wait_for_loading_elements"]


@pytest.mark.parametrize("name", POLLING + ["wait_for_error_to_disappear"])
@pytest.mark.parametrize("interval", [0, -1, 0.0])
def test_an_interval_that_never_uses_the_budget_up(kestrune, sleeps, capsys, name, interval):
    """Refused before the first lookup (there is no session to look in)."""
    args = [None] if name == "wait_for_error_to_disappear" else [None, [A]]
    with pytest.raises(ValueError) as caught:
        getattr(kestrune, name)(*args, polling_interval=interval)
    assert str(caught.value) == f"polling_interval must be a positive number of seconds, not {interval!r}"
    assert capsys.readouterr().out == ""
    assert sleeps == []


@pytest.mark.parametrize("name", POLLING + ["wait_for_error_to_disappear"])
@pytest.mark.parametrize("maxtrial, interval", [
    (20, 1e-300),
    (20, 1e-15),
    (10 ** 6, 1e-12),
    (float("inf"), 1),
    (Decimal(20), Decimal("1e-40")),
])
def test_an_interval_lost_against_the_budget(kestrune, sleeps, capsys, name, maxtrial, interval):
    """Added to the elapsed time, such an interval stops changing it long
    before maxtrial: the wait would never end.  Refused at once."""
    args = [None] if name == "wait_for_error_to_disappear" else [None, [A]]
    with pytest.raises(ValueError) as caught:
        getattr(kestrune, name)(*args, maxtrial=maxtrial, polling_interval=interval)
    assert str(caught.value) == (
        f"polling_interval {interval!r} is too small to count against maxtrial {maxtrial!r}: the wait would never end")
    assert capsys.readouterr().out == ""
    assert sleeps == []


@pytest.mark.parametrize("name", POLLING)
def test_an_invalid_xpath_is_no_absence(kestrune, browser, stage, capsys, name):
    schedule = stage("")
    with pytest.raises(InvalidSelectorException):
        getattr(kestrune, name)(browser, [A, "//div["])
    assert schedule.sleeps == []
    assert output(capsys) == ([CHECKING] if name == "wait_for_loading_elements" else [])


@pytest.mark.parametrize("name, args, printed", [
    ("check_element_disapearing", [[A]], []),
    ("check_element_existance", [[A]], []),
    ("wait_for_loading_elements", [[A]], [CHECKING]),
    ("wait_for_error_to_disappear", [], []),
    ("dismiss_alerts", [], []),
    ("page_is_completed", [], []),
    ("get_all_xpaths", [], []),
    ("Click_ok_popup", [], []),
    ("click_checkbox_by_row", [1], []),
])
def test_a_dead_session_reaches_the_caller(kestrune, dead_browser, sleeps, capsys, name, args, printed):
    """A session that no longer answers is an error, never a clear check."""
    with pytest.raises(Exception) as caught:
        getattr(kestrune, name)(dead_browser, *args)
    assert not isinstance(caught.value, (TypeError, AttributeError, NotImplementedError))
    assert output(capsys) == printed
    assert sleeps == []


def test_a_dead_session_never_appears(kestrune, dead_browser, sleeps, capsys):
    """The appearance wait reports each failed lookup and ends with False."""
    assert kestrune.wait_for_element_to_appear(dead_browser, [A], max_retries=2) is False
    assert output(capsys) == [ERROR_FINDING, ERROR_FINDING, "Timeout reached. Element not found after 2 attempts."]
    assert sleeps == [1, 1]


class InterruptedSession(Lookups):
    def find_element(self, by, value):
        raise Interrupt

    find_elements = find_element


@pytest.mark.parametrize("call", [
    lambda k, d: k.check_element_disapearing(d, [A]),
    lambda k, d: k.check_element_existance(d, [A]),
    lambda k, d: k.wait_for_loading_elements(d, [A]),
    lambda k, d: k.wait_for_element_to_appear(d, [A]),
    lambda k, d: k.wait_for_element_to_appear(d, [A], scroll=True),
    lambda k, d: k.wait_for_page_to_load(d, LOADER),
    lambda k, d: k.wait_for_error_to_disappear(d),
    lambda k, d: k.click_checkbox_by_row(d, 1),
])
def test_interrupts_pass(kestrune, browser, sleeps, capsys, call):
    with pytest.raises(Interrupt):
        call(kestrune, InterruptedSession(browser))
    assert sleeps == []
    assert all(line == CHECKING for line in output(capsys))
