"""Alerts, the document's ready state and element path snapshots, in a real
browser."""

import pytest
from selenium.common.exceptions import NoAlertPresentException, TimeoutException
from selenium.webdriver.support import expected_conditions
from selenium.webdriver.support.ui import WebDriverWait

ELEMENT_PATHS_SCRIPT = """
        let elements = document.querySelectorAll('*');
        let paths = [];
        elements.forEach((el) => {
            let path = '';
            for (; el && el.nodeType === 1; el = el.parentNode) {
                let index = 0;
                for (let sibling = el.previousSibling; sibling; sibling = sibling.previousSibling) {
                    if (sibling.nodeType === 1 && sibling.tagName === el.tagName) {
                        index++;
                    }
                }
                let tagName = el.tagName.toLowerCase();
                path = '/' + tagName + (index ? '[' + (index + 1) + ']' : '') + path;
            }
            paths.push(path);
        });
        return paths;
    """


@pytest.fixture
def page(browser, fixture_server):
    """Opens a fixture page; afterwards no alert is left open and the session
    is back in the top document."""
    def open_page(name):
        browser.get(f"{fixture_server}/waits/{name}")
        return browser

    yield open_page
    try:
        browser.switch_to.alert.dismiss()
    except NoAlertPresentException:
        pass
    browser.switch_to.default_content()


def confirm_later(browser, delay_ms, count=1):
    """Opens `count` confirmation dialogs one after the other, the first
    after `delay_ms`; the answers collect in window.answers."""
    browser.execute_script(
        "window.answers = [];"
        "setTimeout(() => { for (let i = 0; i < arguments[1]; i++) answers.push(confirm('sure?')); }, arguments[0]);",
        delay_ms, count)


def answers(browser):
    return browser.execute_script("return window.answers;")


def alert_open(browser, timeout):
    WebDriverWait(browser, timeout).until(expected_conditions.alert_is_present())


# ---- alerts ----------------------------------------------------------------------------


def test_dismiss_alert_already_open(kestrune, page, capsys):
    browser = page("stage.html")
    confirm_later(browser, 0)
    alert_open(browser, 20)
    assert kestrune.dismiss_alerts(browser) is None
    assert capsys.readouterr().out == "Unexpected alert dismissed.\n"
    assert answers(browser) == [False]


def test_dismiss_alert_opening_after_a_second(kestrune, page, capsys, monkeypatch):
    """The dialog opens while the wait runs.  The wait is asked for its three
    seconds, and given thirty here: a dialog a second late must not be missed
    because the machine is slow."""
    timeouts = []

    class LongerWait(WebDriverWait):
        def __init__(self, driver, timeout):
            timeouts.append(timeout)
            super().__init__(driver, 30)

    monkeypatch.setattr(kestrune, "WebDriverWait", LongerWait)
    browser = page("stage.html")
    confirm_later(browser, 1000)
    assert kestrune.dismiss_alerts(browser) is None
    assert capsys.readouterr().out == "Unexpected alert dismissed.\n"
    assert answers(browser) == [False]
    assert timeouts == [3]


def test_dismiss_alerts_without_an_alert(kestrune, page, capsys):
    """Returns quietly once its 3-second wait is over."""
    browser = page("stage.html")
    assert kestrune.dismiss_alerts(browser) is None
    assert capsys.readouterr().out == ""


def test_one_alert_per_call(kestrune, page, capsys):
    """The second dialog opens after the first is dismissed and stays open
    until a later call: here Click_ok_popup accepts it."""
    browser = page("stage.html")
    confirm_later(browser, 0, count=2)
    alert_open(browser, 20)
    kestrune.dismiss_alerts(browser)
    alert_open(browser, 20)
    assert kestrune.Click_ok_popup(browser) is None
    assert answers(browser) == [False, True]
    assert capsys.readouterr().out == "Unexpected alert dismissed.\n"


def test_click_ok_popup_without_an_alert(kestrune, page, capsys):
    browser = page("stage.html")
    with pytest.raises(NoAlertPresentException):
        kestrune.Click_ok_popup(browser)
    assert capsys.readouterr().out == ""


def test_dismiss_alerts_catches_only_the_timeout(kestrune, page, monkeypatch, capsys):
    """The namespace's TimeoutException is what the wait's end is caught
    as: bound to another class, the real timeout reaches the caller."""
    browser = page("stage.html")

    class Other(Exception):
        pass

    monkeypatch.setattr(kestrune, "TimeoutException", Other)

    class QuickWait(WebDriverWait):
        def __init__(self, driver, timeout):
            assert timeout == 3
            super().__init__(driver, 0.2)

    monkeypatch.setattr(kestrune, "WebDriverWait", QuickWait)
    with pytest.raises(TimeoutException):
        kestrune.dismiss_alerts(browser)
    assert capsys.readouterr().out == ""


# ---- ready state ---------------------------------------------------------------------


def test_page_is_completed(kestrune, page):
    browser = page("stage.html")
    assert kestrune.page_is_completed(browser) is True
    # a document being written again is "loading" until it is closed
    browser.execute_script("document.open();")
    assert kestrune.page_is_completed(browser) is False
    browser.execute_script("document.close();")
    assert kestrune.page_is_completed(browser) is True


# ---- element paths -------------------------------------------------------------------


class ScriptRecorder:
    """The real session, with the scripts it is asked to run written down."""

    def __init__(self, driver):
        self.driver = driver
        self.scripts = []

    def execute_script(self, script, *args):
        self.scripts.append((script, args))
        return self.driver.execute_script(script, *args)


def test_get_all_xpaths_of_the_example_document(kestrune, page):
    browser = ScriptRecorder(page("paths_example.html"))
    assert kestrune.get_all_xpaths(browser) == [
        "/html", "/html/head", "/html/body", "/html/body/div", "/html/body/div[2]",
        "/html/body/div[2]/p", "/html/body/div[2]/p[2]"]
    # one run of the page script, exactly as written, without arguments
    assert browser.scripts == [(ELEMENT_PATHS_SCRIPT, ())]


PATHS = [
    "/html", "/html/head", "/html/head/title", "/html/body",
    "/html/body/div", "/html/body/span", "/html/body/div[2]",
    "/html/body/div[2]/section", "/html/body/div[2]/section/p", "/html/body/div[2]/section/p[2]",
    "/html/body/div[2]/section/em", "/html/body/iframe",
]


def test_get_all_xpaths_siblings_nesting_and_a_frame(kestrune, page):
    browser = page("paths.html")
    assert kestrune.get_all_xpaths(browser) == PATHS
    assert kestrune.get_all_xpaths(browser) == PATHS  # unchanged page, equal lists

    # inside the frame: the frame's own document only
    browser.switch_to.frame(browser.find_element("tag name", "iframe"))
    assert kestrune.get_all_xpaths(browser) == [
        "/html", "/html/head", "/html/body", "/html/body/ul", "/html/body/ul/li", "/html/body/ul/li[2]",
        "/html/body/ul/li[2]/b", "/html/body/ul/li[2]/b[2]", "/html/body/ul[2]"]

    # back at the top, an element inserted before same-tag siblings moves them
    browser.switch_to.default_content()
    browser.execute_script("document.body.insertBefore(document.createElement('div'), document.body.firstChild);")
    after = kestrune.get_all_xpaths(browser)
    assert after[4:8] == ["/html/body/div", "/html/body/div[2]", "/html/body/span", "/html/body/div[3]"]
    assert set(after) - set(PATHS) == {
        "/html/body/div[3]", "/html/body/div[3]/section", "/html/body/div[3]/section/p",
        "/html/body/div[3]/section/p[2]", "/html/body/div[3]/section/em"}

