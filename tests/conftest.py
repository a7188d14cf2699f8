"""Shared test set-up: the installed module, a local web server for the
fixture pages, a headless Chromium and a recorder for sleeps.

The suite also runs under CPython 3.9 on 32-bit ARM (scripts/armhf.sh), with
Debian 11's pandas 1.1 and numpy 1.19, driving the host's chromium and
chromedriver: tests keep to Python 3.9's syntax and standard library."""
import functools
import http.server
import os
import pathlib
import shutil
import tempfile
import threading
import time as _time

import pytest

FIXTURES = pathlib.Path(__file__).parent / "fixtures"

# Chromium runs as root on a closed network here: these switches are always given.
CHROMIUM_SWITCHES = (
    "--no-sandbox",
    "--disable-gpu",
    "--disable-background-networking",
    "--disable-dev-shm-usage",
)
CHROMIUM_BINARY = os.environ.get("KESTRUNE_TEST_CHROMIUM", "/usr/bin/chromium")
CHROMEDRIVER = os.environ.get("KESTRUNE_TEST_CHROMEDRIVER", "/usr/bin/chromedriver")


@pytest.fixture(scope="session")
def kestrune():
    import quendrolix.kestrune as module

    return module


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


@pytest.fixture(scope="session")
def fixture_server():
    """Base address of tests/fixtures served on 127.0.0.1."""
    handler = functools.partial(_QuietHandler, directory=str(FIXTURES))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_address[1]}"
    finally:
        server.shutdown()
        server.server_close()


def chromium_options(profile_dir):
    from selenium.webdriver.chrome.options import Options

    options = Options()
    options.binary_location = CHROMIUM_BINARY
    for switch in CHROMIUM_SWITCHES:
        options.add_argument(switch)
    options.add_argument("--headless=new")
    options.add_argument(f"--user-data-dir={profile_dir}")
    options.add_argument("--window-size=1280,900")
    return options


@pytest.fixture(scope="session")
def browser():
    """A headless Chromium with a fresh profile, shared by the session."""
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    profile = tempfile.mkdtemp(prefix="kestrune-profile-")
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=chromium_options(profile))
    driver.set_page_load_timeout(20)
    try:
        yield driver
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


class SleepRecorder:
    """Stands in for the `time` module: sleeps are recorded, not waited."""

    def __init__(self):
        self.sleeps = []

    def sleep(self, seconds):
        self.sleeps.append(seconds)

    def __getattr__(self, name):
        return getattr(_time, name)


@pytest.fixture
def sleeps(kestrune, monkeypatch):
    recorder = SleepRecorder()
    monkeypatch.setattr(kestrune, "time", recorder)
    return recorder.sleeps


class InterruptingTime:
    """Stands in for the `time` module: every sleep is interrupted."""

    @staticmethod
    def sleep(seconds):
        raise KeyboardInterrupt


@pytest.fixture
def interrupted_sleeps(kestrune, monkeypatch):
    """The module's sleeps raise KeyboardInterrupt."""
    monkeypatch.setattr(kestrune, "time", InterruptingTime)


# ---- the stage page of the wait tests (tests/fixtures/waits/stage.html) ----


@pytest.fixture
def stage(browser, fixture_server, kestrune, monkeypatch):
    """stage(initial, states): the stage page showing `initial` in #app (again
    after each reload), and the module's `time` replaced by a schedule that
    shows the next of `states` after each sleep (see stage_page.Schedule)."""
    from stage_page import Schedule, open_stage

    def start(initial="", states=()):
        open_stage(browser, fixture_server, initial)
        schedule = Schedule(browser, states)
        monkeypatch.setattr(kestrune, "time", schedule)
        return schedule

    return start


# ---- step runner ---------------------------------------------------------------------


@pytest.fixture
def app_number_unbound(kestrune, monkeypatch):
    """`App_number` is not bound during the test; what was there before
    comes back afterwards (and what the test bound goes)."""
    monkeypatch.setattr(kestrune, "App_number", None, raising=False)
    monkeypatch.delattr(kestrune, "App_number")


# ---- a session that has died ---------------------------------------------------------


@pytest.fixture(scope="session")
def dead_browser():
    """A Chromium session that has been quit: every command on it fails."""
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    profile = tempfile.mkdtemp(prefix="kestrune-dead-")
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=chromium_options(profile))
    driver.quit()
    shutil.rmtree(profile, ignore_errors=True)
    return driver
