"""Shared test set-up: the installed module, a local web server for the
fixture pages, a headless Chromium and a recorder for sleeps.

The suite also runs under CPython 3.9 on 32-bit ARM (scripts/armhf.sh), with
Debian 11's pandas 1.1 and numpy 1.19, driving the host's chromium and
chromedriver: tests keep to Python 3.9's syntax and standard library."""
import pytest

# The set-up itself lives in local_setup, shared with the benchmarks; tests
# import the Chromium names from here too.
from local_setup import (  # noqa: F401
    CHROMEDRIVER,
    CHROMIUM_BINARY,
    CHROMIUM_MISSING,
    CHROMIUM_SWITCHES,
    FIXTURES,
    PAGE_LOAD_BOUND,
    SleepRecorder,
    chromium_options,
    headless_chromium,
    remote_chromium,
    serve_folder,
)


# Fixtures that start Chromium: a test that uses one (directly or through
# another fixture) is skipped where Chromium cannot run.
CHROMIUM_FIXTURES = {"browser", "dead_browser", "chrome_factory"}


def pytest_runtest_setup(item):
    if CHROMIUM_MISSING and CHROMIUM_FIXTURES & set(item.fixturenames):
        pytest.skip(CHROMIUM_MISSING)


@pytest.fixture(scope="session")
def kestrune():
    import quendrolix.kestrune as module

    return module


@pytest.fixture(scope="session")
def fixture_server():
    """Base address of tests/fixtures served on 127.0.0.1."""
    with serve_folder(FIXTURES) as base:
        yield base


@pytest.fixture(scope="session")
def browser():
    """A headless Chromium with a fresh profile, shared by the session."""
    with headless_chromium() as driver:
        driver.set_page_load_timeout(PAGE_LOAD_BOUND)
        yield driver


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
    with headless_chromium(prefix="kestrune-dead-") as driver:
        pass
    return driver
