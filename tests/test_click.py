"""The click primitive clicking_on_element_by_all_option against headless
Chromium and the pages fixtures/primitives/click*.html."""
import pytest
from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions as real_EC

from printed_lines import Starts, assert_printed

XPATHS_FAILED = "Failed to click using XPaths, trying to click based on text."
SCRIPT_CLICKED = "Clicked using JavaScript as a fallback."
NATIVE_FAILED = Starts("Failed to click using element.click(): ")
SCRIPT_FAILED = Starts("JavaScript click also failed: ")
SCROLL_FAILED = Starts("Failed to scroll to element: ")

attempt_xpath = "Attempt {} to click element with XPath: '{}'".format
clicked_xpath = "Clicked successfully on element with XPath: {}".format
xpath_missed = "Could not find/click element with XPath '{}', trying next XPath:".format
attempt_text = "Attempt {} to click element with text: '{}'".format
clicked_text = "Clicked element with exact text '{}' (XPath exact match).".format
text_missed = "Could not find element with exact text '{}', trying other methods.".format
text_error = "An error occurred while trying to click element with text '{}': {}".format
final = "Failed to click element with provided text inputs after {} attempts.".format
scrolled = "Scrolled to element with text: {}".format

SAVE = "//button[@id='save']"
HIDDEN = "//button[@id='hidden']"
COVERED = "//button[@id='covered']"
STUBBORN = "//button[@id='stubborn']"
QUOTES = 'Say "it\'s" done'
NOT_TEXT = 'can only concatenate str (not "int") to str'


def clicked(browser):
    return browser.find_element(By.ID, "result").text


@pytest.fixture
def page(browser, fixture_server):
    def open_page(name="click.html"):
        browser.get(f"{fixture_server}/primitives/{name}")
        return browser

    return open_page


# (id, x_paths_input, text_input_list, keyword arguments, result, printed lines, sleeps, clicks on the page)
CASES = [
    ("first XPath wins", [SAVE, COVERED], ["Save"], {},
     True, [attempt_xpath(1, SAVE), clicked_xpath(SAVE)], [], "save;"),
    ("invalid and empty XPaths fail as candidates", ["//*[", "", SAVE], [], {},
     True, [attempt_xpath(1, "//*["), xpath_missed("//*["), attempt_xpath(1, ""), xpath_missed(""),
            attempt_xpath(1, SAVE), clicked_xpath(SAVE)], [], "save;"),
    ("covered element: native click intercepted, script click", [COVERED], [], {},
     True, [attempt_xpath(1, COVERED), NATIVE_FAILED, SCRIPT_CLICKED], [], "covered;"),
    ("both clicks fail: next candidate without the could-not line", [STUBBORN, SAVE], [], {},
     True, [attempt_xpath(1, STUBBORN), NATIVE_FAILED, SCRIPT_FAILED, attempt_xpath(1, SAVE), clicked_xpath(SAVE)],
     [], "save;"),
    ("text phase only", [], ["Save"], {},
     True, [XPATHS_FAILED, attempt_text(1, "Save"), clicked_text("Save")], [], "save;"),
    ("a text with an apostrophe is found", [], ["Nowhere", "Owner's Name"], {"timeout": 0},
     True, [XPATHS_FAILED, attempt_text(1, "Nowhere"), text_missed("Nowhere"),
            attempt_text(1, "Owner's Name"), clicked_text("Owner's Name")], [], "owner;"),
    ("a text with both kinds of quote is found", [], [QUOTES], {},
     True, [XPATHS_FAILED, attempt_text(1, QUOTES), clicked_text(QUOTES)], [], "quotes;"),
    ("the counter restarts for the text passes", [HIDDEN], ["Save"], {"max_retries": 2, "timeout": 0.3},
     True, [attempt_xpath(1, HIDDEN), xpath_missed(HIDDEN), attempt_xpath(2, HIDDEN), xpath_missed(HIDDEN),
            XPATHS_FAILED, attempt_text(1, "Save"), clicked_text("Save")], [], "save;"),
    ("both clicks fail in the text phase: next text", [], ["Stubborn", "Save"], {},
     True, [XPATHS_FAILED, attempt_text(1, "Stubborn"), NATIVE_FAILED, SCRIPT_FAILED,
            attempt_text(1, "Save"), clicked_text("Save")], [], "save;"),
    ("a text that is no text: the error line, then the next text", [], [5, "Save"], {},
     True, [XPATHS_FAILED, attempt_text(1, 5), text_error(5, NOT_TEXT), attempt_text(1, "Save"),
            clicked_text("Save")], [], "save;"),
    ("max_retries 0: no pass, no pause", [SAVE], ["Save"], {"max_retries": 0},
     False, [XPATHS_FAILED, final(0)], [], ""),
    ("empty lists: the text passes still pause", [], [], {},
     False, [XPATHS_FAILED, final(4)], [1, 2, 3, 4], ""),
    ("nothing found: every pass, then False", [HIDDEN], ["Hidden"], {"max_retries": 2, "timeout": 0},
     False, [attempt_xpath(1, HIDDEN), xpath_missed(HIDDEN), attempt_xpath(2, HIDDEN), xpath_missed(HIDDEN),
             XPATHS_FAILED, attempt_text(1, "Hidden"), text_missed("Hidden"),
             attempt_text(2, "Hidden"), text_missed("Hidden"), final(2)], [1, 2], ""),
]


@pytest.mark.parametrize("xpaths, texts, kwargs, result, lines, pauses, clicks",
                         [case[1:] for case in CASES], ids=[case[0] for case in CASES])
def test_clicking_on_element_by_all_option(kestrune, page, sleeps, capsys, xpaths, texts, kwargs, result, lines,
                                           pauses, clicks):
    browser = page()
    got = kestrune.clicking_on_element_by_all_option(browser, xpaths, texts, **kwargs)
    assert got is result
    assert_printed(capsys.readouterr().out, lines)
    assert sleeps == pauses
    assert clicked(browser) == clicks


class OverlayLeavesWhenLookedAgain:
    """The session, except that the page's loader overlay leaves when the
    overlay is looked up a second time: it goes only for a primitive that
    waits for it, however fast or slow the machine."""

    OVERLAY = ".loading, .overlay, .spinner"

    def __init__(self, driver):
        self.driver = driver
        self.overlay_lookups = 0

    def find_element(self, by, value):
        if (by, value) == (By.CSS_SELECTOR, self.OVERLAY):
            self.overlay_lookups += 1
            if self.overlay_lookups == 2:
                self.driver.execute_script("document.getElementById('loader').remove();")
        return self.driver.find_element(by, value)

    def __getattr__(self, name):
        return getattr(self.driver, name)


def test_overlay_wait_lets_the_native_click_through(kestrune, page, sleeps, capsys):
    # The loader overlay covers the button until the primitive has waited for
    # it; without the wait the native click would be intercepted and the
    # script click would follow.
    browser = OverlayLeavesWhenLookedAgain(page("click_overlay.html"))
    assert kestrune.clicking_on_element_by_all_option(browser, ["//button[@id='go']"], [], timeout=3) is True
    assert_printed(capsys.readouterr().out, [attempt_xpath(1, "//button[@id='go']"), clicked_xpath("//button[@id='go']")])
    assert clicked(browser) == "clicked"
    assert browser.overlay_lookups == 2


class OverlayConditionRaises:
    """Expected conditions whose overlay condition raises the given error."""

    def __init__(self, error):
        self.error = error

    def invisibility_of_element_located(self, locator):
        raise self.error

    def __getattr__(self, name):
        return getattr(real_EC, name)


def test_overlay_wait_ignores_ordinary_errors_only(kestrune, page, sleeps, capsys, monkeypatch):
    browser = page()
    monkeypatch.setattr(kestrune, "EC", OverlayConditionRaises(RuntimeError("overlay lookup broke")))
    assert kestrune.clicking_on_element_by_all_option(browser, [SAVE], []) is True
    assert_printed(capsys.readouterr().out, [attempt_xpath(1, SAVE), clicked_xpath(SAVE)])

    monkeypatch.setattr(kestrune, "EC", OverlayConditionRaises(KeyboardInterrupt()))
    with pytest.raises(KeyboardInterrupt):
        kestrune.clicking_on_element_by_all_option(browser, [SAVE], [])
    assert capsys.readouterr().out == ""
    assert clicked(browser) == "save;"


def far_paragraph_in_view(browser):
    return browser.execute_script(
        "var r = document.getElementById('far').getBoundingClientRect();"
        "return r.top >= 0 && r.bottom <= window.innerHeight;")


GO = "//button[@id='go']"


@pytest.mark.parametrize("texts, lines, in_view", [
    (["Far paragraph text in bold"],
     [scrolled("Far paragraph text in bold"), attempt_xpath(1, GO), clicked_xpath(GO)], True),
    (["Top of the page", "Nowhere", "Far paragraph"],
     [scrolled("Top of the page"), SCROLL_FAILED, attempt_xpath(1, GO), clicked_xpath(GO)], False),
], ids=["the target is brought into view", "a text found nowhere ends the block"])
def test_scroll_block(kestrune, page, sleeps, capsys, texts, lines, in_view):
    # The button is fixed at the top of the view, so only the scroll block
    # moves the page; the paragraph lies far below, near neither end.
    browser = page("click_scroll.html")
    assert not far_paragraph_in_view(browser)
    assert kestrune.clicking_on_element_by_all_option(browser, [GO], texts, scroll=True) is True
    assert_printed(capsys.readouterr().out, lines)
    assert far_paragraph_in_view(browser) is in_view


@pytest.mark.parametrize("xpaths, texts, kwargs", [
    (None, ["Save"], {}),
    ([], None, {}),
    ([SAVE], ["Save"], {"max_retries": "4"}),
], ids=["XPaths None", "texts None", "max_retries a text"])
def test_unusable_arguments_raise_type_error(kestrune, page, sleeps, xpaths, texts, kwargs):
    browser = page()
    with pytest.raises(TypeError):
        kestrune.clicking_on_element_by_all_option(browser, xpaths, texts, **kwargs)
    assert clicked(browser) == ""


def test_interrupt_during_a_pause_passes(kestrune, page, capsys, interrupted_sleeps):
    browser = page()
    with pytest.raises(KeyboardInterrupt):
        kestrune.clicking_on_element_by_all_option(browser, [], [])
    assert capsys.readouterr().out == XPATHS_FAILED + "\n"


@pytest.mark.parametrize("call, outcome", [
    (lambda k, d: k.clicking_on_element_by_all_option(d, ["//a"], ["a"], max_retries=1, timeout=0.3), False),
    (lambda k, d: k.hovering_by_xpath(d, ["//a"], ["a"], max_retries=1, timeout=0.3), False),
    (lambda k, d: k.click_element_by_text(d, "a", max_retries=1, timeout=0.3), Exception),
    (lambda k, d: k.click_and_check_url_change(d, ["//a"], ["a"], 0, timeout=0.3, max_attempts=1), Exception),
], ids=["click", "hover", "click by text", "address change"])
def test_session_that_died(kestrune, dead_browser, sleeps, capsys, call, outcome):
    # The primitives report a failure; the others let the session's error through.
    if outcome is False:
        assert call(kestrune, dead_browser) is False
    else:
        with pytest.raises(outcome) as caught:
            call(kestrune, dead_browser)
        assert not isinstance(caught.value, (TypeError, AttributeError, NotImplementedError))
