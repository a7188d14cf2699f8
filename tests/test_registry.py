"""The module after import: namespace, attributes and the public registry."""
import inspect
import os
import subprocess
import sys
import textwrap

import pytest

from registry_table import (DEFAULT_DASHBOARD_URL, DEFAULT_FIREFOX_BINARY_PATH,  # noqa: E402
                            DEFAULT_GECKODRIVER_PATH, REGISTRY, SETTINGS)

BOUND_ROWS = [r for r in REGISTRY if r[0] != 28]  # row 63 replaces row 28


def expected_default(value):
    if id(value) in SETTINGS:
        var, fallback = SETTINGS[id(value)]
        return os.environ.get(var) or fallback
    return value


@pytest.mark.parametrize("row", BOUND_ROWS, ids=lambda r: f"{r[0]}-{r[1]}")
def test_registry_row(kestrune, row):
    number, name, params, has_help = row
    f = getattr(kestrune, name)
    assert f.__name__ == name
    assert f.__qualname__ == name
    assert f.__module__ == "quendrolix.kestrune"
    assert (f.__doc__ is not None) == has_help
    if has_help:
        assert f.__doc__.strip()
    sig = inspect.signature(f)
    assert list(sig.parameters) == [p if isinstance(p, str) else p[0] for p in params]
    for p in params:
        param = sig.parameters[p if isinstance(p, str) else p[0]]
        assert param.kind is inspect.Parameter.POSITIONAL_OR_KEYWORD
        if isinstance(p, str):
            assert param.default is inspect.Parameter.empty
        else:
            want = expected_default(p[1])
            if want is None and id(p[1]) in SETTINGS:
                continue  # checked in test_settings_defaults
            assert param.default == want
            assert type(param.default) is type(want)


def test_float_defaults_are_floats(kestrune):
    for name, param in [("find_matching_row", "match_threshold"), ("Skipping_intro_part", "wait_time"),
                        ("run_steps", "sleep_time")]:
        default = inspect.signature(getattr(kestrune, name)).parameters[param].default
        assert type(default) is float and default == 0.5


def test_namespace_order():
    """Attributes and functions are bound in the order of the module body
    (read from a fresh import: tests elsewhere rebind names)."""
    out = run_python("import quendrolix.kestrune as k\nprint(' '.join(vars(k)))")
    assert out.returncode == 0, out.stderr
    names = [n for n in out.stdout.split() if not (n.startswith("__") and n.endswith("__"))]
    start = names.index("error_records")
    expected = ["error_records"]
    for number, name, _, _ in REGISTRY:
        if number == 11:
            expected += ["first_column_match", "second_column_match", "third_column_match",
                         "fourth_column_match", "fifth_column_match"]
        if number == 51:
            expected.append("SCOPES")
        if name not in expected:
            expected.append(name)
    assert names[start:] == expected
    # every import is bound before the first attribute
    for imported in ["os", "time", "re", "pd", "webdriver", "By", "EC", "WebDriverWait", "HttpError",
                     "build", "InstalledAppFlow", "Credentials", "GeckoDriverManager", "ChromeDriverManager",
                     "ChromeOptions", "ChromeService", "FirefoxService", "FirefoxOptions", "EdgeOptions",
                     "ActionChains", "Alert", "Keys", "SequenceMatcher", "Image", "mss", "shutil", "pyautogui",
                     "requests", "base64", "tempfile", "datetime", "TimeoutException",
                     "NoSuchElementException", "ElementNotInteractableException"]:
        assert names.index(imported) < start, imported


def test_imported_names_are_the_real_objects(kestrune):
    import datetime
    import difflib
    import re

    import pandas
    from googleapiclient.errors import HttpError
    from selenium.webdriver.chrome.options import Options
    from selenium.webdriver.support import expected_conditions

    assert kestrune.datetime is datetime.datetime
    assert kestrune.re is re
    assert kestrune.pd is pandas
    assert kestrune.SequenceMatcher is difflib.SequenceMatcher
    assert kestrune.HttpError is HttpError
    assert kestrune.ChromeOptions is Options
    assert kestrune.EC is expected_conditions


def test_module_attributes(kestrune):
    assert kestrune.error_records == [] and type(kestrune.error_records) is list
    for name in ["first_column_match", "second_column_match", "third_column_match", "fourth_column_match",
                 "fifth_column_match"]:
        value = getattr(kestrune, name)
        assert value == 0 and type(value) is int
    assert kestrune.SCOPES == ["https://www.googleapis.com/auth/gmail.readonly"]
    with pytest.raises(AttributeError):
        kestrune.App_number
    assert kestrune.__doc__ is None
    assert not hasattr(kestrune, "tk") and not hasattr(kestrune, "messagebox")


def test_function_count(kestrune):
    functions = {n for n, v in vars(kestrune).items() if type(v).__name__ == "builtin_function_or_method"
                 and getattr(v, "__module__", None) == "quendrolix.kestrune"}
    assert functions == {r[1] for r in REGISTRY}
    assert len(functions) == 72


@pytest.mark.parametrize("name,text", [
    ("Edge_Driver_info", "Initialize and return the Edge WebDriver using Selenium Manager."),
    ("Edge_Driver_info", "No local exe required."),
    ("set_zoom", "Sets the browser zoom level using JavaScript."),
    ("similar", "Returns the similarity ratio between two strings."),
    ("click_element_by_text", "Waits for an element containing the specified text to be clickable and clicks it."),
    ("dismiss_alerts", "Dismisses any unexpected alerts."),
    ("wait_for_element", "Attempts to find an element multiple times."),
    ("extract_application_number", "Extracts a 12-digit application number from the given text."),
    ("authenticate_gmail", "Authenticate and return the Gmail API service."),
    ("list_messages", "Fetches message IDs from the Gmail inbox."),
    ("get_message_details", "Retrieves and returns the subject, sender, body, and time of the email."),
    ("hovering_by_xpath", "Attempts to hover over an element on a webpage using either XPaths or text-based fallback."),
    ("get_step_value", "Retrieve value using step name and key"),
])
def test_quoted_help_texts(kestrune, name, text):
    assert text in [line.strip() for line in getattr(kestrune, name).__doc__.splitlines()]


def test_help_shows_text(kestrune):
    import pydoc

    assert "Sets the browser zoom level using JavaScript." in pydoc.render_doc(kestrune.set_zoom)
    assert kestrune.Chrome_Driver_info.__doc__ is None
    assert kestrune.FireFox_Driver_info.__doc__ is None
    assert kestrune.clicking_on_element_by_all_option.__doc__ is None


def run_python(code, env=None):
    full_env = dict(os.environ)
    full_env.update(env or {})
    return subprocess.run([sys.executable, "-c", textwrap.dedent(code)], capture_output=True, text=True,
                          env=full_env, timeout=120)


def test_settings_defaults():
    code = """
        import inspect, quendrolix.kestrune as k
        ff = inspect.signature(k.FireFox_Driver_info).parameters
        inbox = inspect.signature(k.Getting_Application_From_Inbox).parameters
        print(inbox["Dashbord_URL"].default)
        print(ff["firefox_path"].default)
        print(ff["driver_path"].default)
    """
    unset = {v: "" for v in ["KESTRUNE_DASHBOARD_URL", "KESTRUNE_FIREFOX_BINARY", "KESTRUNE_GECKODRIVER"]}
    out = run_python(code, unset)
    assert out.returncode == 0, out.stderr
    url, firefox, gecko = out.stdout.splitlines()
    assert url == "https://portal.invalid/private#dashboard"
    assert firefox.startswith("C:\\") and firefox.endswith("\\firefox.exe") and "AppData" in firefox
    assert gecko.startswith("C:\\") and gecko.endswith("\\geckodriver.exe")

    out = run_python(code, {"KESTRUNE_DASHBOARD_URL": "https://example.test/private#dashboard",
                            "KESTRUNE_FIREFOX_BINARY": "/opt/ff/firefox", "KESTRUNE_GECKODRIVER": "/opt/gd"})
    assert out.returncode == 0, out.stderr
    assert out.stdout.splitlines() == ["https://example.test/private#dashboard", "/opt/ff/firefox", "/opt/gd"]


def test_import_prints_nothing_and_writes_nothing(tmp_path):
    out = subprocess.run([sys.executable, "-c", "import quendrolix.kestrune"], capture_output=True, text=True,
                         cwd=tmp_path, timeout=120)
    assert out.returncode == 0, out.stderr
    assert out.stdout == ""
    assert list(tmp_path.iterdir()) == []



@pytest.mark.parametrize("name,doc", [
    ("Edge_Driver_info", "Initialize and return the Edge WebDriver using Selenium Manager.\nNo local exe required."),
    ("set_zoom", "Sets the browser zoom level using JavaScript."),
    ("similar", "Returns the similarity ratio between two strings."),
    ("dismiss_alerts", "Dismisses any unexpected alerts."),
    ("wait_for_element", "Attempts to find an element multiple times."),
    ("extract_application_number", "Extracts a 12-digit application number from the given text."),
    ("authenticate_gmail", "Authenticate and return the Gmail API service."),
    ("fetch_emails_to_dataframe",
     "\n    Fetches emails using Gmail API, extracts details, and stores them in a DataFrame.\n    "),
    ("hovering_by_xpath", "Attempts to hover over an element on a webpage using either XPaths or text-based "
                          "fallback.\nIncludes retry logic, optional scrolling, and JS-based fallback."),
])
def test_whole_help_texts(kestrune, name, doc):
    assert getattr(kestrune, name).__doc__ == doc
