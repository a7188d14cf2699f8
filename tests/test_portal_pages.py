"""The portal procedures end to end: the real page primitives in a headless
Chromium against the test portal (tests/fixtures/portal), with the module's
own pauses recorded instead of waited."""

import os
import re

import pytest
import urllib3
from selenium.common.exceptions import NoAlertPresentException, TimeoutException, UnexpectedAlertPresentException
from selenium.webdriver.support import expected_conditions as EC
from selenium.webdriver.support.ui import WebDriverWait

from call_log import Desktop

LOADING = "/html/body/div[3]/div[1]/div[2]/div[3]"


@pytest.fixture
def portal(browser, fixture_server):
    def open_page(page):
        browser.get(f"{fixture_server}/portal/{page}")
        return f"{fixture_server}/portal/"

    return open_page


def assert_arrives_at(browser, address):
    """The browser reaches `address`, given time for the navigation of the
    procedure's last click: WebDriver's click may return before the browser
    has started it."""
    try:
        WebDriverWait(browser, 20).until(EC.url_to_be(address))
    except TimeoutException:
        pass  # the assertion shows where the browser is
    assert browser.current_url == address


def no_alert_open(browser):
    with pytest.raises(NoAlertPresentException):
        browser.switch_to.alert.text


# ---- service navigation ------------------------------------------------------------


def test_navigation_opens_the_typed_service(kestrune, browser, portal, sleeps, capsys, tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    base = portal("home.html")
    assert kestrune.Navigating_into_service_name_RQ(browser, "Mortgage Release", LOADING) is None
    # Typing filtered the cards, so the first card is the typed service.
    assert_arrives_at(browser, base + "intro.html?service=Mortgage%20Release")
    # Four pauses of its own and the typing primitive's input delay.
    assert sleeps == [2, 2, 2, 2, 2]
    out = capsys.readouterr().out
    assert "Page has loaded.\n" in out
    folder = tmp_path / "Screenshots" / "Mortgage Release"
    names = sorted(p.name for p in folder.iterdir())
    assert len(names) == 2
    assert re.fullmatch(r"After_clicking_service_tab_\d{8}_\d{6}\.png", names[0])
    assert re.fullmatch(r"Input_service_name_\d{8}_\d{6}\.png", names[1])
    for name in names:
        assert (folder / name).read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"


# ---- introduction pages --------------------------------------------------------------

CLICKED = ["page 1: Continue", "page 2: Continue", "page 3: Finish"]


@pytest.mark.parametrize("page", ["intro.html", "intro.html?alert=1"])
def test_intro_pages_clicked_through(kestrune, browser, portal, sleeps, capsys, page):
    portal(page)
    assert kestrune.Skipping_intro_part(browser) is None
    no_alert_open(browser)
    assert browser.execute_script("return window.clicked") == CLICKED
    assert browser.find_element("id", "page-title").text == "Application form"
    assert sleeps[0] == 0.5 and sleeps[-1] == 0.5
    assert "Unexpected alert dismissed." not in capsys.readouterr().out


def test_intro_click_that_raises_gets_the_alert_dismissed(kestrune, browser, portal, sleeps, capsys, monkeypatch):
    # The click goes through, then reports the alert the page raised as an error.
    real_click = kestrune.clicking_on_element_by_all_option

    def click_reporting_alerts(driver, *args, **kwargs):
        result = real_click(driver, *args, **kwargs)
        if EC.alert_is_present()(driver):
            raise UnexpectedAlertPresentException("alert open after the click")
        return result

    monkeypatch.setattr(kestrune, "clicking_on_element_by_all_option", click_reporting_alerts)
    portal("intro.html?alert=1")
    kestrune.Skipping_intro_part(browser, wait_time=0)
    no_alert_open(browser)
    assert browser.execute_script("return window.clicked") == CLICKED
    assert capsys.readouterr().out.count("Unexpected alert dismissed.\n") == 1
    assert sleeps == [0, 0, 0, 0]


# ---- inbox ---------------------------------------------------------------------------


@pytest.mark.parametrize("tab, number", [("completed", "202400000003"), ("pending", "202400000005"),
                                         ("Inbox", "202400000002")])
def test_inbox_opens_the_application_from_its_tab(kestrune, browser, portal, sleeps, tab, number):
    base = portal("home.html")
    assert kestrune.Getting_Application_From_Inbox(browser, number, tab, "default", base + "dashboard.html") is None
    assert_arrives_at(browser, base + "details.html?app=" + number)
    # Its own three pauses and the typing primitive's input delay.
    assert sleeps == [3, 2, 3, 3]


def test_inbox_kavr_variant(kestrune, browser, portal, sleeps):
    base = portal("home.html")
    kestrune.Getting_Application_From_Inbox(browser, "202400000001", None, environment="KAVR",
                                            Dashbord_URL=base + "dashboard.html?variant=kavr")
    assert_arrives_at(browser, base + "details.html?app=202400000001")
    assert sleeps == [2]


# ---- application details -------------------------------------------------------------

COLUMNS = ["Service", "Application Number", "Application Start Date", "On Behalf Of", "Submit Date",
           "Current Inbox"]


@pytest.mark.parametrize("page, args, cells", [
    ("details.html?app=202400000003", (),
     ["Plot Survey", "202400000003", "2024-03-01 09:15", "Sam Khoury", "2024-03-02 10:20 ", "Survey Review Team"]),
    ("details.html?layout=reservation", ("Reservation",),
     ["Land Reservation", "202400000007", "2024-05-10 08:00", "سامي خوري", "2024-05-11 14:30 ",
      "Reservations Office"]),
])
def test_details_panel_read_into_a_row(kestrune, browser, portal, sleeps, page, args, cells):
    portal(page)
    df = kestrune.Getting_Application_Detials(browser, *args)
    assert list(df.columns) == COLUMNS and list(df.index) == [0]
    assert df.iloc[0].tolist() == cells
    assert sleeps == []


@pytest.mark.parametrize("page, env, number, xpath", [
    ("details.html?app=202400000042", "KAVR", "202400000042",
     "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[3]/div[2]/div[1]/div"),
    ("details.html?layout=tirvane", "Tirvane_test", "202400000009",
     "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[4]/div[2]/div[1]/div[2]"),
])
def test_application_number_scraped(kestrune, browser, portal, sleeps, capsys, page, env, number, xpath):
    portal(page)
    assert kestrune.scrape_application_number(browser, env) == number
    assert capsys.readouterr().out.splitlines() == [
        "Attempt 1 of 3...",
        "Successfully extracted text from XPath " + xpath,
        "Application number found: " + number,
    ]
    assert sleeps == []


# ---- official-letter upload ----------------------------------------------------------


def test_upload_clicks_the_button_then_types_the_path(kestrune, browser, portal, sleeps, capsys, monkeypatch,
                                                      tmp_path):
    desktop = Desktop([])
    monkeypatch.setattr(kestrune, "pyautogui", desktop)
    portal("upload.html")
    path = os.path.join(str(tmp_path), "letter 1.pdf")
    kestrune.upload_official_letter(browser, ["//*[@id='upload-letter']"], ["Upload letter"], path)
    assert desktop.events == [("size", (), {}), ("moveTo", (320, 512), {}), ("write", (path,), {}),
                              ("press", ("enter",), {})]
    assert sleeps == [2, 2, 2]
    out = capsys.readouterr().out.splitlines()
    assert out[0] == "Clicking on the upload button..."
    assert out[-3:] == ["Focusing on the first screen.", "Entering file path: " + path,
                        "File uploaded successfully: " + path]


# ---- a session that has died ---------------------------------------------------------


def test_dead_session(kestrune, dead_browser, sleeps, capsys, monkeypatch):
    desktop = Desktop([])
    monkeypatch.setattr(kestrune, "pyautogui", desktop)
    # The upload button cannot be clicked: nothing is typed, no success line.
    kestrune.upload_official_letter(dead_browser, ["//button"], ["Upload letter"], "/tmp/letter.pdf")
    assert desktop.events == []
    out = capsys.readouterr().out
    assert "File uploaded successfully" not in out
    assert out.endswith("❌ Upload button could not be clicked; nothing was typed: /tmp/letter.pdf\n")
    # Nothing read: the failure line and an empty table, and no number.
    assert kestrune.Getting_Application_Detials(dead_browser).empty
    assert kestrune.scrape_application_number(dead_browser, "KAVR", max_retries=1) is None
    out = capsys.readouterr().out.splitlines()
    assert out.count("Failed to extract application details text.") == 2
    assert out[-1] == "Failed to retrieve application number after maximum retries."
    # The page load fails and its error reaches the caller before any step.
    with pytest.raises(urllib3.exceptions.HTTPError):
        kestrune.Getting_Application_From_Inbox(dead_browser, "1", "completed", Dashbord_URL="http://127.0.0.1:9/")
    assert capsys.readouterr().out == ""
