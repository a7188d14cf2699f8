"""click_element_by_text against headless Chromium and the page
fixtures/primitives/by_text.html."""
import pytest
from selenium.common.exceptions import ElementClickInterceptedException
from selenium.webdriver.common.by import By

from printed_lines import assert_printed

EXACT_FAILED = "Failed to click element by exact match:"
SPAN_FAILED = "Failed to click element by span match: "
PARENT_FAILED = "Failed to click parent element: "

attempt = "Attempt {} to click element with text: '{}'".format
by_contains = "Element with text '{}' clicked successfully (using contains).".format
by_exact = "Element with text '{}' clicked successfully (using exact text match).".format
by_span = "Element with span text '{}' clicked successfully (using span exact match).".format
by_parent = "Clicked parent of element with text '{}'.".format
retry = "Retry {}/{}: Could not click element with contains text '{}'. Trying other methods...".format
final = "Failed to click element with text '{}' after {} attempts.".format


@pytest.fixture
def by_text_page(browser, fixture_server):
    browser.get(f"{fixture_server}/primitives/by_text.html")
    return browser


def clicked(browser):
    return browser.find_element(By.ID, "result").text


def missed_pass(n, of, text):
    return [attempt(n, text), retry(n, of, text), EXACT_FAILED, SPAN_FAILED, PARENT_FAILED]


# (id, text, keyword arguments, result, printed lines, sleeps, clicks on the page)
CASES = [
    ("contains, clickable at once", "Press here", {},
     True, [attempt(1, "Press here"), by_contains("Press here")], [], "contains;"),
    ("contains, with an apostrophe", "Owner's", {},
     True, [attempt(1, "Owner's"), by_contains("Owner's")], [], "owner;"),
    # The first contains-match is hidden: the wait runs out, the exact rung clicks.
    ("exact beats a hidden contains-match", "Approve", {"timeout": 0.3},
     True, [attempt(1, "Approve"), retry(1, 4, "Approve"), by_exact("Approve")], [], "exact;"),
    ("span, after a hidden exact match", "Export", {"timeout": 0},
     True, [attempt(1, "Export"), retry(1, 4, "Export"), EXACT_FAILED, by_span("Export")], [], "span;"),
    ("parent of a hidden exact match", "Unbox", {"timeout": 0},
     True, [attempt(1, "Unbox"), retry(1, 4, "Unbox"), EXACT_FAILED, SPAN_FAILED, by_parent("Unbox")], [],
     "parent;"),
    ("nothing found: every pass, its pause, then False", "Nowhere", {"max_retries": 2, "timeout": 0},
     False, missed_pass(1, 2, "Nowhere") + missed_pass(2, 2, "Nowhere") + [final("Nowhere", 2)], [1, 2], ""),
    ("max_retries 0: no pass", "Press here", {"max_retries": 0},
     False, [final("Press here", 0)], [], ""),
    ("max_retries negative: no pass", "Press here", {"max_retries": -1},
     False, [final("Press here", -1)], [], ""),
]


@pytest.mark.parametrize("text, kwargs, result, lines, pauses, clicks",
                         [case[1:] for case in CASES], ids=[case[0] for case in CASES])
def test_click_element_by_text(kestrune, by_text_page, sleeps, capsys, text, kwargs, result, lines, pauses, clicks):
    assert kestrune.click_element_by_text(by_text_page, text, **kwargs) is result
    assert_printed(capsys.readouterr().out, lines)
    assert sleeps == pauses
    assert clicked(by_text_page) == clicks


def test_an_error_that_is_not_a_timeout_ends_the_call(kestrune, by_text_page, sleeps, capsys):
    # The covered button is clickable to the wait, but its click is intercepted:
    # no fallback rung, no pause, no final line.
    with pytest.raises(ElementClickInterceptedException):
        kestrune.click_element_by_text(by_text_page, "Blocked")
    assert_printed(capsys.readouterr().out, [attempt(1, "Blocked")])
    assert sleeps == []
    assert clicked(by_text_page) == ""


def test_interrupt_during_a_pause_passes(kestrune, by_text_page, capsys, interrupted_sleeps):
    with pytest.raises(KeyboardInterrupt):
        kestrune.click_element_by_text(by_text_page, "Nowhere", timeout=0)
    assert_printed(capsys.readouterr().out, missed_pass(1, 4, "Nowhere"))
