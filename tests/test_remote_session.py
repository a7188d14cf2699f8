"""The page functions on a remote WebDriver session: `webdriver.Remote`
against chromedriver listening on a port of its own (a W3C remote end, the
protocol a Selenium Grid node speaks), driving headless Chromium.  The demo
step list of examples/ runs through run_steps against the demo pages, then
one click, one typing, one read, one polling wait and one recovery function
run against the fixture pages.  The module shares one remote session."""
import importlib.util
import os
import pathlib
import re

import pandas as pd
import pytest
from PIL import Image
from selenium import webdriver
from selenium.webdriver.common.by import By

from conftest import CHROMEDRIVER, CHROMIUM_BINARY, CHROMIUM_MISSING, PAGE_LOAD_BOUND, remote_chromium, serve_folder
from printed_lines import Starts, assert_printed
from stage_page import Schedule, nested, open_stage

pytestmark = pytest.mark.skipif(
    bool(CHROMIUM_MISSING) or not (os.access(CHROMIUM_BINARY, os.X_OK) and os.access(CHROMEDRIVER, os.X_OK)),
    reason=CHROMIUM_MISSING or f"no Chromium or chromedriver on this platform here ({CHROMIUM_BINARY}, {CHROMEDRIVER})",
)

EXAMPLES = pathlib.Path(__file__).resolve().parent.parent / "examples"
APP = "Remote demo"
WARN = "\u26a0\ufe0f Error during '"
PNG = b"\x89PNG\r\n\x1a\n"


def load_demo_steps():
    """examples/demo_steps.py, the demo's own step list."""
    spec = importlib.util.spec_from_file_location("demo_steps", EXAMPLES / "demo_steps.py")
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


demo = load_demo_steps()


@pytest.fixture(scope="module")
def remote():
    """One remote session for the module; quit, its driver process ended
    and its profile removed when the module is done, whatever the outcome."""
    with remote_chromium() as driver:
        driver.set_page_load_timeout(PAGE_LOAD_BOUND)
        yield driver


@pytest.fixture(scope="module")
def demo_server():
    with serve_folder(EXAMPLES / "pages") as base:
        yield base


def test_the_session_is_remote(remote):
    # A plain remote session (not the local Chrome driver class) of Chromium.
    assert type(remote) is webdriver.Remote
    assert remote.capabilities["browserName"] in ("chrome", "chrome-headless-shell")


def test_demo_step_list(kestrune, remote, demo_server, sleeps, tmp_path, capsys, app_number_unbound):
    steps = demo.demo_steps(demo_server)
    names = [step[0] for step in steps]
    base = tmp_path / "shots"
    log = tmp_path / "perf.csv"
    context, values = kestrune.run_steps(remote, steps, APP, str(log), str(base), APP, str(base),
                                         application_validation_box=demo.VALIDATION_BOX, sleep_time=0)
    captured = capsys.readouterr()
    out = captured.out + captured.err
    lines = captured.out.splitlines()

    # Every step completed, in order, with the lines of the reserved names.
    assert WARN not in out
    assert [line for line in lines if line.startswith("=== STEP: ")] == [f"=== STEP: {n} ===" for n in names]
    for line in ["\U0001f310 Navigated to: " + f"{demo_server}/index.html",
                 repr([demo.DEMO_USER]),
                 "Clicked successfully on element with XPath: //button[@id='sign-in']",
                 "\u2705 Extracted App Number: 202412345678",
                 "Clicked successfully on element with XPath: //button[@id='lang-toggle']",
                 "lang ===> Arabic | switch_lang ===> True"]:
        assert line in lines
    assert context == {"switch_lang": True, "app_cancel_No": "202412345678"}
    assert kestrune.App_number == "202412345678"
    assert [v["step"] for v in values] == [
        "Scrap Application_number", "Application details", "Getting_application_validation", "Arabic details",
        "Detect_language"]
    assert values[0]["value"] == "Application No - 2024 - 202412345678"
    assert values[4]["value"] == "\u062a\u0641\u0627\u0635\u064a\u0644 \u0627\u0644\u0637\u0644\u0628"

    # The password typed on the remote browser is shown nowhere.
    assert demo.DEMO_PASSWORD not in out
    assert demo.DEMO_PASSWORD not in log.read_text(encoding="utf-8")

    # The screenshots, one a step, are written here, on the script's side;
    # each is a picture of the remote browser's page (its viewport), not of
    # this machine's screen.
    viewport = tuple(remote.execute_script("return [window.innerWidth, window.innerHeight];"))
    assert sorted(p.name for p in base.iterdir()) == sorted(f"{APP} - {n}" for n in names)
    for name in names:
        shots = list((base / f"{APP} - {name}").iterdir())
        assert len(shots) == 1, name
        assert re.fullmatch(re.escape(name.replace(" ", "_")) + r"_\d{8}_\d{6}\.png", shots[0].name)
        assert shots[0].read_bytes()[:8] == PNG
        with Image.open(shots[0]) as picture:
            assert picture.size == viewport, name

    # The performance rows of every step, with the demo pages' resources.
    table = pd.read_csv(log)
    assert list(table.columns[22:]) == ["Step Type", "Action Type", "time_date", "Total_Response_time"]
    assert list(dict.fromkeys(table["Step Type"])) == names
    assert (table["Step Type"] == table["Action Type"]).all()
    assert table["name"].str.endswith("/portal.css").any()
    assert table["name"].str.endswith("/portal.js").any()


# ---- one function of each family on the fixture pages ---------------------------------


def page(path):
    return lambda driver, base: driver.get(f"{base}/{path}")


def stage_showing(html):
    return lambda driver, base: open_stage(driver, base, html)


def text_of(element_id):
    return lambda driver: driver.find_element(By.ID, element_id).text


def value_of(element_id):
    return lambda driver: driver.find_element(By.ID, element_id).get_property("value")


def navigation_type(driver):
    return driver.execute_script("return performance.getEntriesByType('navigation')[0].type;")


COVERED = "//button[@id='covered']"
NAME = "//input[@id='name']"
PRESENT, MISSING = "//p[@id='present']", "//p[@id='missing']"
A, B, C = "//div[@id='a']", "//div[@id='b']", "//div[@id='c']"
BOX_XPATH = '//*[@id="app"]/div/div/div/div[2]/div/div/div/div/div/div/div/div/div/div[2]/div'
# The error box where wait_for_error_to_disappear looks for it, under #app.
BOX = nested(BOX_XPATH[len('//*[@id="app"]/'):], "The service is not available")


def box_at(xpath):
    return f"Error message still exists at: {xpath}. Refreshing the page..."


# (id, page, the states the page shows after each sleep, call, result, printed lines, sleeps,
#  a reading of the page afterwards, its value)
CASES = [
    ("click: covered, so the page-script click with the element", page("primitives/click.html"), [],
     lambda k, d: k.clicking_on_element_by_all_option(d, [COVERED], []),
     True, [f"Attempt 1 to click element with XPath: '{COVERED}'", Starts("Failed to click using element.click(): "),
            "Clicked using JavaScript as a fallback."], [], text_of("result"), "covered;"),
    ("typing: the field emptied first", page("typing/form.html"), [],
     lambda k, d: k.input_data_by_all_option(d, [NAME], ["Name"], "new value", 5, timeout=0),
     True, [f"Attempt 1 to input data using XPath: '{NAME}'", "new value",
            f"Data input successfullysssssssssssssssssssss using XPath: '{NAME}'"], [2], value_of("name"), "new value"),
    ("reading: a missing candidate, then a present one", page("typing/reading.html"), [],
     lambda k, d: k.extract_text(d, [MISSING, PRESENT], max_retries=1, waittime=0),
     "Plot 12 ready", [Starts(f"Attempt 1: Error extracting text for XPath {MISSING} -"),
                       f"Failed to extract text for XPath {MISSING} after 1 attempts.",
                       f"Successfully extracted text from XPath {PRESENT}"], [], text_of("present"), "Plot 12 ready"),
    ("polling wait: the element shown after the first sleep", stage_showing(""), ["<div id='b'>b</div>"],
     lambda k, d: k.check_element_existance(d, [A, B, C], mode="stop"),
     True, [f"\u2705 Element exists at: {B}"], [1], text_of("app"), "b"),
    ("recovery: the error box in two checks, a reload after each", stage_showing(BOX), [None, ""],
     lambda k, d: k.wait_for_error_to_disappear(d),
     True, [box_at(BOX_XPATH), "Page refreshed to attempt resolving the error.",
            box_at(BOX_XPATH), "Page refreshed to attempt resolving the error.",
            "Error message not found (1/3).", "Error message not found (2/3).", "Error message not found (3/3).",
            "Error message disappeared for 3 consecutive checks."], [1, 1], navigation_type, "reload"),
]


@pytest.mark.parametrize("open_page, states, call, result, printed, slept, reading, after",
                         [case[1:] for case in CASES], ids=[case[0] for case in CASES])
def test_page_functions(kestrune, remote, fixture_server, monkeypatch, capsys, open_page, states, call, result,
                        printed, slept, reading, after):
    open_page(remote, fixture_server)
    schedule = Schedule(remote, states)
    monkeypatch.setattr(kestrune, "time", schedule)
    got = call(kestrune, remote)
    assert got == result and type(got) is type(result)
    assert_printed(capsys.readouterr().out, printed)
    assert schedule.sleeps == slept
    assert reading(remote) == after
