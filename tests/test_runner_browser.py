"""Step runner end to end: the real page primitives and diagnostics against
headless Chromium and the fixture pages in tests/fixtures/runner."""
import re

import pandas as pd
import pytest

PASSWORD = "Pw-never-printed-7319"
USER = "runner.user"
APP = "Runner app"
WARN = "\u26a0\ufe0f Error during '"


def steps_for(base):
    return [
        ["Open page", "get_url", [], [""], 0, [f"{base}/runner/login.html"]],
        ["Enter user", "input", ["//input[@id='username']"], [""], 0, [USER]],
        ["Enter password", "input", ["//input[@id='password']"], [""], 0, [PASSWORD]],
        ["Sign in", "click", ["//button[@id='sign-in']", ""], ["Sign in"], 0],
        ["Scrap Application_number", "Scrap_data", ["//div[@id='reference']"], [""], 0],
        ["Getting_application_validation", "Scrap_data", ["//div[@id='reference']"], [""], 0],
        ["Detect_language", "Scrap_data", ["//h2[@id='title']"], [""], 0],
        ["Read panel", "Scrap_data", ["//div[@id='panel']"], [""], 0],
        ["No action", "Wait", [], [""], 0],
    ]


def test_step_list_end_to_end(kestrune, browser, fixture_server, sleeps, tmp_path, capsys, app_number_unbound):
    steps = steps_for(fixture_server)
    base = tmp_path / "shots"
    log = tmp_path / "perf.csv"
    context, values = kestrune.run_steps(browser, steps, APP, str(log), str(base), "unused", str(tmp_path / "unused"),
                                         application_validation_box=["//div[@id='validation']"], sleep_time=0)
    captured = capsys.readouterr()
    out = captured.out + captured.err

    assert context == {"switch_lang": False, "app_cancel_No": "202412345678"}
    assert kestrune.App_number == "202412345678"
    assert [v["step"] for v in values] == [s[0] for s in steps[4:8]]
    assert values[0]["value"] == "Application No - 2024 - 202412345678"
    assert kestrune.parse_application_details(values[3:])["Read panel"] == {
        "Service": "Plot survey", "On Behalf Of": "Runner Owner"}

    # Every step completed: no error line, and the page holds what was typed.
    assert WARN not in out
    assert browser.execute_script("return document.getElementById('username').value") == USER
    assert browser.execute_script("return document.getElementById('password').value") == PASSWORD
    assert "\U0001f310 Navigated to: " + f"{fixture_server}/runner/login.html" in out.splitlines()
    assert "lang ===> English | switch_lang ===> False" in out.splitlines()

    # The password appears nowhere: not in the output, not in the log; the
    # user name is printed as the typing primitive shows its value.
    assert PASSWORD not in out
    assert PASSWORD not in log.read_text(encoding="utf-8")
    assert repr([USER]) in out

    # One screenshot per step, in a folder per step under Base_path.
    for step in steps:
        folder = base / f"{APP} - {step[0]}"
        shots = list(folder.iterdir())
        assert len(shots) == 1, folder
        assert re.fullmatch(re.escape(step[0].replace(" ", "_")) + r"_\d{8}_\d{6}\.png", shots[0].name)
        assert shots[0].read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
    assert sorted(p.name for p in base.iterdir()) == sorted(f"{APP} - {s[0]}" for s in steps)
    assert not (tmp_path / "unused").exists()

    # The performance log: the step name as step type and as action type.
    table = pd.read_csv(log)
    assert len(table.columns) == 26
    assert list(table.columns[22:]) == ["Step Type", "Action Type", "time_date", "Total_Response_time"]
    assert (table["Step Type"] == table["Action Type"]).all()
    assert list(dict.fromkeys(table["Step Type"])) == [s[0] for s in steps]
    assert table["name"].str.endswith("/runner/runner.css").any()


def test_failing_steps_against_the_browser(kestrune, browser, fixture_server, sleeps, tmp_path, capsys,
                                           app_number_unbound):
    blocker = tmp_path / "blocked"
    blocker.write_text("a file where the screenshot folders would go")
    good = tmp_path / "shots"
    log = tmp_path / "perf.csv"
    page = f"{fixture_server}/runner/login.html"
    steps = [
        ["Open page", "get_url", [], [""], 0, [page]],
        ["Bad address", "get_url", [], [""], 0, ["not an address"]],
        ["Bad xpath", "input", ["//input[@id="], [""], 0, ["x"]],
        ["Still here", "Scrap_data", ["//label[@for='username']"], [""], 0],
    ]
    context, values = kestrune.run_steps(browser, steps, APP, str(log), str(good), "S", "unused", sleep_time=0)
    lines = capsys.readouterr().out.splitlines()
    errors = [line for line in lines if line.startswith(WARN)]
    assert [e.split("': ")[0] for e in errors] == [WARN + "Bad address", WARN + "Bad xpath"]
    assert values == [{"step": "Still here", "value": "User name"}]
    assert sorted(p.name for p in good.iterdir()) == [f"{APP} - Open page", f"{APP} - Still here"]
    assert browser.current_url == page

    # A screenshot folder that cannot be made fails each step once, and the run goes on.
    kestrune.run_steps(browser, steps[:1] * 2, APP, str(log), str(blocker), "S", "unused", sleep_time=0)
    errors = [line for line in capsys.readouterr().out.splitlines() if line.startswith(WARN)]
    assert len(errors) == 2 and all(e.startswith(WARN + "Open page': ") for e in errors)

