"""The test set-up itself: the fixture server, the browser and the display."""
import os


def test_fixture_page_opens_in_browser(browser, fixture_server):
    from selenium.webdriver.common.by import By

    browser.get(f"{fixture_server}/hello.html")
    assert browser.title == "Fixture: hello"
    assert browser.find_element(By.ID, "greeting").text == "Hello from the fixture page"
    assert browser.find_element(By.CLASS_NAME, "note").text == "مرحبا"


def test_display_is_usable_by_mss_and_pyautogui():
    assert os.environ.get("DISPLAY"), "the test command starts Xvfb and sets DISPLAY"
    import mss
    import pyautogui

    with (getattr(mss, "MSS", None) or mss.mss)() as grabber:
        monitors = grabber.monitors
        shot = grabber.grab(monitors[1])
    assert len(monitors) >= 2
    assert shot.size.width == monitors[1]["width"] and len(shot.bgra) == 4 * shot.width * shot.height
    width, height = pyautogui.size()
    assert (width, height) == (monitors[1]["width"], monitors[1]["height"])
    pyautogui.moveTo(10, 20)
    assert tuple(pyautogui.position()) == (10, 20)


def test_sleep_recorder_replaces_module_time(kestrune, sleeps):
    kestrune.time.sleep(3)
    assert sleeps == [3]
    assert kestrune.time.strftime("%Y") .isdigit()
