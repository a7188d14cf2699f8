"""click_and_check_url_change against headless Chromium and the pages
fixtures/primitives/url_change.html and url_target.html, through the real
click primitive and through a recorder bound in its place."""
import pytest
from selenium.webdriver.common.by import By

from printed_lines import assert_printed

STAY = "//button[@id='stay']"
JUMP = "//a[@id='jump']"
LATER = "//button[@id='later']"
SECOND = "//button[@id='second']"
MISSING = "//button[@id='missing']"

CHANGED = "URL has changed successfully."
initial = "Initial URL: {}".format
attempt = "Attempt {}/{} to click element.".format
trying_xpath = "Trying to click element with XPath: {}".format
trying_text = "Trying to click element with text: '{}'".format
new_url = "New URL: {}".format
same_after_xpath = "URL has not changed after clicking XPath: {}. Trying next XPath...".format
same_after_text = "URL has not changed after clicking text: '{}'. Trying next option...".format
failed = "Failed to change URL after {} attempts.".format

# The click primitive's own lines.
XPATHS_FAILED = "Failed to click using XPaths, trying to click based on text."
primitive_attempt_xpath = "Attempt {} to click element with XPath: '{}'".format
primitive_clicked_xpath = "Clicked successfully on element with XPath: {}".format
primitive_xpath_missed = "Could not find/click element with XPath '{}', trying next XPath:".format
primitive_attempt_text = "Attempt {} to click element with text: '{}'".format
primitive_clicked_text = "Clicked element with exact text '{}' (XPath exact match).".format
scrolled = "Scrolled to element with text: {}".format


def by_xpath(xpath):
    return [primitive_attempt_xpath(1, xpath), primitive_clicked_xpath(xpath)]


def by_text(text):
    # scroll is true by default here: the primitive scrolls to the text first
    return [scrolled(text), XPATHS_FAILED, primitive_attempt_text(1, text), primitive_clicked_text(text)]


@pytest.fixture
def start(browser, fixture_server):
    browser.get(f"{fixture_server}/primitives/url_change.html")
    return browser.current_url


def clicked(browser):
    return browser.find_element(By.ID, "result").text if browser.find_elements(By.ID, "result") else None


# (id, x_paths, text_inputs, keyword arguments, result,
#  printed lines as a function of (start address, target page address), clicks left on the start page)
CASES = [
    ("a fragment link changes the address", [JUMP], [], {},
     True, lambda u, t: [initial(u), attempt(1, 3), trying_xpath(JUMP)] + by_xpath(JUMP)
     + [new_url(u + "#section"), CHANGED], ""),
    ("a click that stays, then the fragment link", [STAY, JUMP], [], {"timeout": 0.5},
     True, lambda u, t: [initial(u), attempt(1, 3), trying_xpath(STAY)] + by_xpath(STAY)
     + [new_url(u), same_after_xpath(STAY), trying_xpath(JUMP)] + by_xpath(JUMP)
     + [new_url(u + "#section"), CHANGED], "stay;"),
    # The address changes 0.7 s after the click: the wait sees it, so the
    # second candidate is never clicked.  The wait may take ten seconds, far
    # more than the page needs even on a slow machine; it ends at the change.
    ("a delayed navigation is waited for", [LATER, SECOND], [], {"timeout": 10},
     True, lambda u, t: [initial(u), attempt(1, 3), trying_xpath(LATER)] + by_xpath(LATER)
     + [new_url(t), CHANGED], None),
    ("text phase", [], ["Stay", "Jump"], {"timeout": 0.5},
     True, lambda u, t: [initial(u), attempt(1, 3), trying_text("Stay")] + by_text("Stay")
     + [new_url(u), same_after_text("Stay"), trying_text("Jump")] + by_text("Jump")
     + [new_url(u + "#section"), CHANGED], "stay;"),
    ("an XPath try carries the whole text list", [MISSING], ["Jump"], {"timeout": 0},
     True, lambda u, t: [initial(u), attempt(1, 3), trying_xpath(MISSING), scrolled("Jump"),
                         primitive_attempt_xpath(1, MISSING), primitive_xpath_missed(MISSING)]
     + by_text("Jump")[1:]
     + [new_url(u + "#section"), CHANGED], ""),
    ("every attempt spent", [STAY], [], {"timeout": 0, "max_attempts": 2},
     False, lambda u, t: [initial(u), attempt(1, 2), trying_xpath(STAY)] + by_xpath(STAY)
     + [new_url(u), same_after_xpath(STAY), attempt(2, 2), trying_xpath(STAY)] + by_xpath(STAY)
     + [new_url(u), same_after_xpath(STAY), failed(2)], "stay;stay;"),
]


@pytest.mark.parametrize("xpaths, texts, kwargs, result, lines, clicks",
                         [case[1:] for case in CASES], ids=[case[0] for case in CASES])
def test_click_and_check_url_change(kestrune, browser, fixture_server, start, sleeps, capsys, xpaths, texts, kwargs,
                                    result, lines, clicks):
    target = f"{fixture_server}/primitives/url_target.html"
    assert kestrune.click_and_check_url_change(browser, xpaths, texts, "any trial", **kwargs) is result
    assert_printed(capsys.readouterr().out, lines(start, target))
    assert clicked(browser) == clicks
    assert sleeps == []


class PrimitiveRecorder:
    """Stands in for the click primitive: records each call, answers `clicked`."""

    def __init__(self, clicked):
        self.clicked = clicked
        self.calls = []

    def __call__(self, *args, **kwargs):
        self.calls.append((args, kwargs))
        return self.clicked


def test_call_shapes(kestrune, browser, start, capsys, monkeypatch):
    recorder = PrimitiveRecorder(False)
    monkeypatch.setattr(kestrune, "clicking_on_element_by_all_option", recorder)
    xpaths, texts = ["//a", "//b"], ["one", "two"]
    assert kestrune.click_and_check_url_change(browser, xpaths, texts, None, timeout=7, scroll=False,
                                               max_attempts=2) is False
    keywords = {"max_retries": 1, "timeout": 7, "scroll": False}
    one_attempt = [((browser, ["//a"], texts), keywords), ((browser, ["//b"], texts), keywords),
                   ((browser, [], ["one"]), keywords), ((browser, [], ["two"]), keywords)]
    assert recorder.calls == one_attempt * 2
    for (args, _kwargs) in recorder.calls:
        assert args[1] is not xpaths
    # The XPath tries hand on the caller's text list itself; the text tries a new list.
    assert [args[2] is texts for args, _kwargs in recorder.calls] == [True, True, False, False] * 2
    assert_printed(capsys.readouterr().out, [
        initial(start), attempt(1, 2), trying_xpath("//a"), trying_xpath("//b"), trying_text("one"),
        trying_text("two"), attempt(2, 2), trying_xpath("//a"), trying_xpath("//b"), trying_text("one"),
        trying_text("two"), failed(2)])


def test_defaults_reach_the_primitive(kestrune, browser, start, capsys, monkeypatch):
    recorder = PrimitiveRecorder(False)
    monkeypatch.setattr(kestrune, "clicking_on_element_by_all_option", recorder)
    assert kestrune.click_and_check_url_change(browser, ["//a"], [], "trial") is False
    assert recorder.calls == [((browser, ["//a"], []), {"max_retries": 1, "timeout": 4, "scroll": True})] * 3


@pytest.mark.parametrize("xpaths, texts, max_attempts, lines", [
    ([], [], 3, lambda u: [initial(u), attempt(1, 3), attempt(2, 3), attempt(3, 3), failed(3)]),
    (["//a"], ["one"], 0, lambda u: [initial(u), failed(0)]),
    (["//a"], ["one"], -2, lambda u: [initial(u), failed(-2)]),
], ids=["empty lists", "max_attempts 0", "max_attempts negative"])
def test_nothing_to_click(kestrune, browser, start, capsys, monkeypatch, xpaths, texts, max_attempts, lines):
    recorder = PrimitiveRecorder(True)
    monkeypatch.setattr(kestrune, "clicking_on_element_by_all_option", recorder)
    assert kestrune.click_and_check_url_change(browser, xpaths, texts, 0, max_attempts=max_attempts) is False
    assert recorder.calls == []
    assert_printed(capsys.readouterr().out, lines(start))


def test_reported_click_without_navigation_waits_the_timeout(kestrune, browser, start, capsys, monkeypatch):
    # The primitive reports success but nothing navigates: each success is
    # given `timeout` seconds, then the search goes on.
    monkeypatch.setattr(kestrune, "clicking_on_element_by_all_option", PrimitiveRecorder(True))
    assert kestrune.click_and_check_url_change(browser, ["//a"], ["one"], 0, timeout=0.2, max_attempts=1) is False
    assert_printed(capsys.readouterr().out, [
        initial(start), attempt(1, 1), trying_xpath("//a"), new_url(start), same_after_xpath("//a"),
        trying_text("one"), new_url(start), same_after_text("one"), failed(1)])


@pytest.mark.parametrize("xpaths, texts, max_attempts, error", [
    (None, [], 1, TypeError),
    ([], None, 1, TypeError),
    ([], [], 1.5, TypeError),
], ids=["XPaths None", "texts None", "max_attempts not whole"])
def test_unusable_arguments(kestrune, browser, start, monkeypatch, xpaths, texts, max_attempts, error):
    monkeypatch.setattr(kestrune, "clicking_on_element_by_all_option", PrimitiveRecorder(False))
    with pytest.raises(error):
        kestrune.click_and_check_url_change(browser, xpaths, texts, 0, max_attempts=max_attempts)
