"""The hover primitive hovering_by_xpath against headless Chromium and the
page fixtures/primitives/hover.html."""
import pytest
from selenium.webdriver.common.by import By

from printed_lines import Starts, assert_printed

XPATHS_FAILED = "❌ Failed to hover using XPaths, attempting text-based fallback..."
SCRIPT_HOVERED = "✅ Hovered using JavaScript fallback."
MOVE_FAILED = "⚠️ Hover failed using move_to_element(): pointer stuck"
CHAIN_FAILED = "⚠️ Hover failed using ActionChains: pointer stuck"
SCRIPT_FAILED = Starts("⚠️ JS hover also failed: ")
SCROLL_FAILED = Starts("⚠️ Failed to scroll to element: ")

attempt_xpath = "Attempt {} to hover over element with XPath: '{}'".format
hovered_xpath = "✅ Hovered successfully on element with XPath: {}".format
xpath_missed = "Could not find/hover element with XPath '{}', trying next one...".format
attempt_text = "Attempt {} to hover over element with text: '{}'".format
hovered_text = "✅ Hovered successfully on element with text: '{}'".format
text_missed = "⚠️ Element with text '{}' not visible yet.".format
text_error = "⚠️ An error occurred while trying to hover over text '{}': {}".format
final = "❌ Failed to hover over any provided elements after {} attempts.".format
scrolled = "🟦 Scrolled to element with text: {}".format

MENU = "//div[@id='menu']"
DISABLED = "//button[@id='disabled']"
SCRIPTED = "//span[@id='scripted']"
REFUSING = "//span[@id='refusing']"
HIDDEN = "//p[@id='hidden']"


@pytest.fixture
def hover_page(browser, fixture_server):
    browser.get(f"{fixture_server}/primitives/hover.html")
    return browser


def shown(browser, element_id):
    return browser.find_element(By.ID, element_id).is_displayed()


def marks(browser):
    return browser.find_element(By.ID, "result").text


class StuckChain:
    """An action chain whose pointer move always fails."""

    def __init__(self, driver):
        self.driver = driver

    def move_to_element(self, element):
        raise RuntimeError("pointer stuck")


def test_css_hover_menu_appears(kestrune, hover_page, sleeps, capsys):
    assert not shown(hover_page, "submenu")
    assert kestrune.hovering_by_xpath(hover_page, [MENU], []) is True
    assert_printed(capsys.readouterr().out, [attempt_xpath(1, MENU), hovered_xpath(MENU)])
    assert shown(hover_page, "submenu")
    assert sleeps == []


def test_disabled_element_is_hovered(kestrune, hover_page, sleeps, capsys):
    # Visible is enough: the click primitive would wait for it to become clickable.
    assert kestrune.hovering_by_xpath(hover_page, [DISABLED], [], timeout=1) is True
    assert_printed(capsys.readouterr().out, [attempt_xpath(1, DISABLED), hovered_xpath(DISABLED)])
    assert shown(hover_page, "tip")


# (id, x_paths_input, text_input_list, keyword arguments, pointer moves fail,
#  result, printed lines, sleeps, mouseover handlers run)
CASES = [
    ("pointer move fails: scripted mouseover", [SCRIPTED], [], {}, True,
     True, [attempt_xpath(1, SCRIPTED), MOVE_FAILED, SCRIPT_HOVERED], [], "scripted;"),
    ("both fail: next candidate without the could-not line", [REFUSING, SCRIPTED], [], {}, True,
     True, [attempt_xpath(1, REFUSING), MOVE_FAILED, SCRIPT_FAILED, attempt_xpath(1, SCRIPTED), MOVE_FAILED,
            SCRIPT_HOVERED], [], "scripted;"),
    ("text phase fallback", [], ["Scripted"], {}, True,
     True, [XPATHS_FAILED, attempt_text(1, "Scripted"), CHAIN_FAILED, SCRIPT_HOVERED], [0.5, 1.0, 1.5, 2.0],
     "scripted;"),
    ("hidden XPath, then the text; pause after the XPath pass", [HIDDEN], ["Scripted"],
     {"max_retries": 1, "timeout": 0}, False,
     True, [attempt_xpath(1, HIDDEN), xpath_missed(HIDDEN), XPATHS_FAILED, attempt_text(1, "Scripted"),
            hovered_text("Scripted")], [0.5], "scripted;"),
    ("both lists empty: every pause", [], [], {}, False,
     False, [XPATHS_FAILED, final(4)], [0.5, 1.0, 1.5, 2.0, 1, 2, 3, 4], ""),
    ("max_retries 0: no pass, no pause", [SCRIPTED], ["Scripted"], {"max_retries": 0}, False,
     False, [XPATHS_FAILED, final(0)], [], ""),
    ("a text never visible, a text that is no text", [], ["Hidden", 5], {"max_retries": 1, "timeout": 0}, False,
     False, [XPATHS_FAILED, attempt_text(1, "Hidden"), text_missed("Hidden"), attempt_text(1, 5),
             text_error(5, 'can only concatenate str (not "int") to str'), final(1)], [0.5, 1], ""),
]


@pytest.mark.parametrize("xpaths, texts, kwargs, stuck, result, lines, pauses, handled",
                         [case[1:] for case in CASES], ids=[case[0] for case in CASES])
def test_hovering_by_xpath(kestrune, hover_page, sleeps, capsys, monkeypatch, xpaths, texts, kwargs, stuck, result,
                           lines, pauses, handled):
    if stuck:
        monkeypatch.setattr(kestrune, "ActionChains", StuckChain)
    assert kestrune.hovering_by_xpath(hover_page, xpaths, texts, **kwargs) is result
    assert_printed(capsys.readouterr().out, lines)
    assert sleeps == pauses
    assert marks(hover_page) == handled


@pytest.mark.parametrize("texts, lines", [
    (["Scripted", "Owner's menu", "Services"],
     [scrolled("Scripted"), scrolled("Owner's menu"), scrolled("Services"), attempt_xpath(1, MENU),
      hovered_xpath(MENU)]),
    (["Scripted", "Serv", "Services"],
     [scrolled("Scripted"), SCROLL_FAILED, attempt_xpath(1, MENU), hovered_xpath(MENU)]),
], ids=["exact texts scrolled to in turn", "no exact match ends the block"])
def test_scroll_block(kestrune, hover_page, sleeps, capsys, texts, lines):
    assert kestrune.hovering_by_xpath(hover_page, [MENU], texts, scroll=True) is True
    assert_printed(capsys.readouterr().out, lines)


def test_interrupt_in_the_pointer_move_passes(kestrune, hover_page, sleeps, capsys, monkeypatch):
    class InterruptedChain(StuckChain):
        def move_to_element(self, element):
            raise KeyboardInterrupt

    monkeypatch.setattr(kestrune, "ActionChains", InterruptedChain)
    with pytest.raises(KeyboardInterrupt):
        kestrune.hovering_by_xpath(hover_page, [SCRIPTED], ["Scripted"])
    assert_printed(capsys.readouterr().out, [attempt_xpath(1, SCRIPTED)])
    assert marks(hover_page) == ""
