"""The module after import: namespace, attributes and the public registry."""
import inspect
import os
import subprocess
import sys
import textwrap

import pytest

from registry_table import ATTRIBUTES, BODY, BOUND_ROWS, REGISTRY, SETTINGS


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
    expected = list(dict.fromkeys(entry[0] if len(entry) == 2 else entry[1] for entry in BODY))
    assert names[start:] == expected
    # every import is bound before the first attribute
    for imported in ["os", "time", "re", "pd", "webdriver", "By", "EC", "WebDriverWait", "HttpError",
                     "build", "InstalledAppFlow", "Credentials", "GeckoDriverManager", "ChromeDriverManager",
                     "ChromeOptions", "ChromeService", "FirefoxService", "FirefoxOptions", "EdgeOptions",
                     "ActionChains", "Alert", "Keys", "SequenceMatcher", "Image", "mss", "shutil", "pyautogui",
                     "requests", "base64", "tempfile", "datetime", "TimeoutException",
                     "NoSuchElementException", "ElementNotInteractableException",
                     "StaleElementReferenceException"]:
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
    for name, value in ATTRIBUTES:
        assert getattr(kestrune, name) == value and type(getattr(kestrune, name)) is type(value), name
    with pytest.raises(AttributeError):
        kestrune.App_number
    assert kestrune.__doc__ is None
    assert not hasattr(kestrune, "tk") and not hasattr(kestrune, "messagebox")


def test_function_count(kestrune):
    functions = {n for n, v in vars(kestrune).items() if type(v).__name__ == "builtin_function_or_method"
                 and getattr(v, "__module__", None) == "quendrolix.kestrune"}
    assert functions == {r[1] for r in REGISTRY}
    assert len(functions) == 72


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


# ---- help texts --------------------------------------------------------------------------------

# (function, text, whole): the whole help text where it is given in full,
# otherwise a line it must hold (the rest is worded by us).
HELP_TEXTS = [
    ("Edge_Driver_info", "Initialize and return the Edge WebDriver using Selenium Manager.\nNo local exe required.",
     True),
    ("set_zoom", "Sets the browser zoom level using JavaScript.", True),
    ("similar", "Returns the similarity ratio between two strings.", True),
    ("dismiss_alerts", "Dismisses any unexpected alerts.", True),
    ("wait_for_element", "Attempts to find an element multiple times.", True),
    ("extract_application_number", "Extracts a 12-digit application number from the given text.", True),
    ("authenticate_gmail", "Authenticate and return the Gmail API service.", True),
    ("fetch_emails_to_dataframe",
     "\n    Fetches emails using Gmail API, extracts details, and stores them in a DataFrame.\n    ", True),
    ("hovering_by_xpath", "Attempts to hover over an element on a webpage using either XPaths or text-based "
                          "fallback.\nIncludes retry logic, optional scrolling, and JS-based fallback.", True),
    ("click_element_by_text", "Waits for an element containing the specified text to be clickable and clicks it.",
     False),
    ("list_messages", "Fetches message IDs from the Gmail inbox.", False),
    ("get_message_details", "Retrieves and returns the subject, sender, body, and time of the email.", False),
    ("get_step_value", "Retrieve value using step name and key", False),
]


@pytest.mark.parametrize("name,text,whole", HELP_TEXTS)
def test_help_texts(kestrune, name, text, whole):
    import pydoc

    f = getattr(kestrune, name)
    if whole:
        assert f.__doc__ == text
    else:
        assert text in [line.strip() for line in f.__doc__.splitlines()]
    first = text.strip().splitlines()[0].strip()
    assert first in pydoc.render_doc(f)
