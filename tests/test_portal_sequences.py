"""Call shapes, pauses and printed lines of the portal procedures: service
navigation, introduction pages, inbox, application details and the letter
upload, with every callee replaced by a recorder in the module namespace."""

import pandas as pd
import pytest

from call_log import Desktop, assert_events, call_log  # noqa: F401  (fixture)

CLICK = "clicking_on_element_by_all_option"
TYPE = "input_data_by_all_option"
LOAD = "wait_for_page_to_load"
SHOT = "capture_screenshot"
READ = "extract_text"
LOADING = "/html/body/div[3]/div[1]/div[2]/div[3]"

# ---- service navigation ------------------------------------------------------------

SERVICE_TAB = ["/html/body/div[3]/div[1]/div[1]/ul/li[2]", "/html/body/div[3]/div[1]/div[1]/ul/li[2]/a"]
SEARCH_BOX = ['//*[@id="fontawsome-search"]', "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[1]/div/div/span"]
CARDS = [
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div/a/span",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div/a/div",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div/a",
]


def navigation_events(d, name, loading):
    return [
        (CLICK, (d, SERVICE_TAB, ["Services"]), {"max_retries": 4, "scroll": False, "timeout": 4}),
        ("sleep", 2),
        (SHOT, (), {"screen_number": 1, "service_name": name, "step_name": "After clicking service tab"}),
        (LOAD, (d, loading), {}),
        ("sleep", 2),
        (TYPE, (d, SEARCH_BOX, [""], [name]),
         {"calender_date": None, "max_attempts": 3, "timeout": 10, "scroll": False, "input_delay": 2,
          "field_type": "Text_field"}),
        ("sleep", 2),
        (SHOT, (), {"screen_number": 1, "service_name": name, "step_name": "Input service name"}),
        (CLICK, (d, CARDS, [name]), {"max_retries": 4, "scroll": False, "timeout": 4}),
        ("sleep", 2),
    ]


def test_navigation_calls_in_order(kestrune, call_log):
    for name in (CLICK, TYPE, LOAD, SHOT):
        call_log.bind(name, result=False)
    d = call_log.driver
    name = "Plot Survey"
    assert kestrune.Navigating_into_service_name_RQ(d, name, "//*[@id='loader']") is None
    assert_events(call_log.events, navigation_events(d, name, "//*[@id='loader']"))
    # The service name itself (not a copy) is typed, shown and used as folder.
    assert call_log.calls(TYPE)[0][1][3][0] is name
    assert call_log.calls(SHOT)[0][2]["service_name"] is name


def test_navigation_builds_its_lists_anew_each_call(kestrune, call_log):
    # A callee that empties the lists it is given must not change the next call.
    seen = []

    def take(d, xpaths, texts, *args, **kwargs):
        seen.append((list(xpaths), list(texts)) + tuple(list(a) for a in args[:1]))
        xpaths.clear()
        texts.clear()
        for a in args[:1]:
            a.clear()

    for name in (CLICK, TYPE):
        call_log.bind(name, effect=take)
    for name in (LOAD, SHOT):
        call_log.bind(name)
    for _ in range(2):
        kestrune.Navigating_into_service_name_RQ(call_log.driver, "A", LOADING)
    expected = [(SERVICE_TAB, ["Services"]), (SEARCH_BOX, [""], ["A"]), (CARDS, ["A"])]
    assert seen == expected + expected


def test_navigation_stops_at_a_failing_step(kestrune, call_log):
    call_log.bind(CLICK, result=True)
    call_log.bind(SHOT)

    def broken(*args):
        raise RuntimeError("session gone")

    call_log.bind(LOAD, effect=broken)
    with pytest.raises(RuntimeError, match="session gone"):
        kestrune.Navigating_into_service_name_RQ(call_log.driver, "X", LOADING)
    assert call_log.names() == [CLICK, "sleep", SHOT, LOAD]


# ---- introduction pages --------------------------------------------------------------

PAGE_1 = "/html/body/div[1]/div/div/div/div/div[3]/div[2]/div[2]/div[3]/div/div"
PAGE_2 = "/html/body/div[1]/div/div/div/div/div[3]/div[2]/div[2]/div[2]/div/div"
PAGE_3 = "/html/body/div[1]/div/div/div/div/div[3]/div[2]/div[2]/div[2]/div/div/div"
INTRO_KW = {"max_retries": 4, "timeout": 5, "scroll": True}


def intro_events(d, wait, dismissed=()):
    events = []
    for page, (xpath, text) in enumerate([(PAGE_1, "Continue"), (PAGE_2, "Continue"), (PAGE_3, "Finish")], 1):
        events += [("sleep", wait), (CLICK, (d, [xpath], [text]), INTRO_KW)]
        if page in dismissed:
            events.append(("dismiss_alerts", (d,), {}))
    return events + [("sleep", wait)]


@pytest.mark.parametrize("args, wait", [((), 0.5), ((0,), 0), ((2.5,), 2.5)])
def test_intro_pages_clicked_in_order(kestrune, call_log, args, wait):
    call_log.bind(CLICK, result=False)
    call_log.bind("dismiss_alerts")
    d = call_log.driver
    assert kestrune.Skipping_intro_part(d, *args) is None
    assert_events(call_log.events, intro_events(d, wait))


def test_intro_page_whose_click_raises_gets_an_alert_dismissal(kestrune, call_log):
    def click(d, xpaths, texts, **kw):
        if xpaths == [PAGE_2]:
            raise RuntimeError("unexpected alert open")
        return True

    call_log.bind(CLICK, effect=click)
    call_log.bind("dismiss_alerts")
    d = call_log.driver
    kestrune.Skipping_intro_part(d, wait_time=1)
    assert_events(call_log.events, intro_events(d, 1, dismissed=(2,)))
    assert call_log.printed() == []


@pytest.mark.parametrize("interrupt", [KeyboardInterrupt, SystemExit])
def test_intro_guard_lets_interrupts_through(kestrune, call_log, interrupt):
    def click(*args, **kw):
        raise interrupt()

    call_log.bind(CLICK, effect=click)
    call_log.bind("dismiss_alerts")
    with pytest.raises(interrupt):
        kestrune.Skipping_intro_part(call_log.driver)
    assert call_log.names() == ["sleep", CLICK]


def test_intro_stops_when_the_alert_dismissal_fails(kestrune, call_log):
    def click(*args, **kw):
        raise RuntimeError("click failed")

    def dismiss(d):
        raise LookupError("alert went away")

    call_log.bind(CLICK, effect=click)
    call_log.bind("dismiss_alerts", effect=dismiss)
    with pytest.raises(LookupError, match="alert went away"):
        kestrune.Skipping_intro_part(call_log.driver)
    assert call_log.names() == ["sleep", CLICK, "dismiss_alerts"]


def test_intro_negative_wait_fails_before_any_click(kestrune, call_log, monkeypatch):
    import time

    monkeypatch.setattr(kestrune, "time", time)
    call_log.bind(CLICK)
    with pytest.raises(ValueError):
        kestrune.Skipping_intro_part(call_log.driver, -1)
    assert call_log.events == []


# ---- inbox ---------------------------------------------------------------------------

TABS = {
    "completed": ("/html/body/div[3]/div[1]/div[2]/div[4]/div/div[4]/div[2]/application-list/div/div[1]/div/a[4]",
                  "Completed"),
    "pending": ("/html/body/div[3]/div[1]/div[2]/div[4]/div/div[4]/div[2]/application-list/div/div[1]/div/a[3]",
                "Pending"),
    "Inbox": ("/html/body/div[3]/div[1]/div[2]/div[4]/div/div[4]/div[2]/application-list/div/div[1]/div/a[2]",
              "My Inbox"),
}
DEFAULT_FILTER = ['//*[@id="inbox_filters_1"]',
                  "//html/body/div[3]/div[1]/div[2]/div[4]/div/div/div[1]/div/div[2]/div/form/div[1]/div"]
DEFAULT_BUTTONS = [
    '//*[@id="inbox_filters"]/div[8]/div/button',
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div/div[1]/div/div[2]/div/form/div[7]/div/button",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div/div[1]/div/div[2]/app-form/form/div[2]/div/div/button/span",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div/div[1]/div/div[2]/app-form/form/div[2]/div/div/button",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div/div[1]/div/div[2]/app-form/form/div[2]/div/div/button/i",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[4]/div[1]/div/div[2]/div/form/div[5]/div/button",
    "",
]
KAVR_FILTER = ['//*[@id="inbox_filters_1"]', '//*[@id="applicationNumber_input"]']
KAVR_BUTTONS = [
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div/div[1]/div/div[2]/div/form/div[8]/div/button",
    '//*[@id="datatable_filters"]/app-form/form/div[2]/div/div/button',
    '//*[@id="datatable_filters"]/app-form/form/div[2]/div/div/button/i',
]
URL = "https://portal.test/private#dashboard"
TYPING_KW = {"max_attempts": 3, "timeout": 10, "scroll": False, "input_delay": 2}
RESULT_KW = {"max_retries": 4, "timeout": 5, "scroll": True}


def default_inbox_events(d, number, tab):
    events = [("get", (URL,), {}), (LOAD, (d, LOADING), {})]
    if tab in TABS:
        xpath, text = TABS[tab]
        events.append((CLICK, (d, [xpath], [text]), {"max_retries": 1, "timeout": 5, "scroll": True}))
    return events + [
        ("sleep", 3),
        (TYPE, (d, DEFAULT_FILTER, [""], number, "test"), TYPING_KW),
        (LOAD, (d, LOADING), {}),
        (CLICK, (d, DEFAULT_BUTTONS, [" Search ", "Seearch", "search", "SEARCH"]), RESULT_KW),
        ("sleep", 3),
        (LOAD, (d, LOADING), {}),
        (CLICK, (d, [""], [number]), RESULT_KW),
        ("sleep", 3),
    ]


def kavr_inbox_events(d, number):
    return [
        ("get", (URL,), {}),
        (LOAD, (d, LOADING), {}),
        (TYPE, (d, KAVR_FILTER, [""], number, "test"), TYPING_KW),
        (CLICK, (d, KAVR_BUTTONS, [" Search"]), {"max_retries": 5}),
        (LOAD, (d, LOADING), {}),
        (CLICK, (d, [""], [number]), RESULT_KW),
    ]


@pytest.fixture
def inbox_log(call_log):
    for name in (CLICK, TYPE, LOAD):
        call_log.bind(name, result=False)
    return call_log


@pytest.mark.parametrize("tab", ["completed", "pending", "Inbox", "Completed", "inbox", "", None])
@pytest.mark.parametrize("environment", ["default", "kavr", "Kavr", "KAVR "])
def test_inbox_default_variant(kestrune, inbox_log, tab, environment):
    d = inbox_log.driver
    assert kestrune.Getting_Application_From_Inbox(d, "202400000003", tab, environment, URL) is None
    assert_events(inbox_log.events, default_inbox_events(d, "202400000003", tab))
    assert inbox_log.printed() == []


@pytest.mark.parametrize("tab", ["completed", "Inbox", None, 7])
def test_inbox_kavr_variant_ignores_the_tab(kestrune, inbox_log, tab):
    d = inbox_log.driver
    assert kestrune.Getting_Application_From_Inbox(d, "202400000001", tab, environment="KAVR",
                                                   Dashbord_URL=URL) is None
    assert_events(inbox_log.events, kavr_inbox_events(d, "202400000001"))


def test_inbox_default_address_is_the_dashboard_setting(kestrune, inbox_log):
    import os

    expected = os.environ.get("KESTRUNE_DASHBOARD_URL") or "https://portal.invalid/private#dashboard"
    kestrune.Getting_Application_From_Inbox(inbox_log.driver, "1", "x")
    assert inbox_log.events[0] == ("get", (expected,), {})


def test_inbox_stops_when_the_page_load_fails(kestrune, inbox_log):
    class Broken:
        def get(self, url):
            raise ConnectionError("no route to host")

    with pytest.raises(ConnectionError):
        kestrune.Getting_Application_From_Inbox(Broken(), "1", "completed")
    assert inbox_log.events == []


# ---- application details -------------------------------------------------------------

KAVR_DETAILS = [
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[7]/div[2]/div[1]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[5]/div[2]/div[1]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[3]/div[2]/div[1]",
]
RESERVATION_DETAILS = [
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[5]/div[2]/div[2]/div[2]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[5]/div[2]/div[2]",
]
TIRVANE_NUMBER = [
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[4]/div[2]/div[1]/div[2]",
    "//div[@class='widget-body app-application-details']//div[@class='value']/span[@data-bind='text: applicationNumber']",
]
KAVR_NUMBER = ["/html/body/div[3]/div[1]/div[2]/div[4]/div/div[3]/div[2]/div[1]/div"]
READ_KW = {"max_retries": 3, "retry_delay": 1, "waittime": 3}
COLUMNS = ["Service", "Application Number", "Application Start Date", "On Behalf Of", "Submit Date",
           "Current Inbox"]


@pytest.mark.parametrize("args, xpaths", [((), KAVR_DETAILS), (("KAVR",), KAVR_DETAILS),
                                          (("Reservation",), RESERVATION_DETAILS)])
def test_details_reads_the_category_list(kestrune, call_log, args, xpaths):
    call_log.bind(READ, result="Service Plot Survey\nApplication Number 202400000003")
    # Rebinding the formatter leaves the details reader unchanged.
    call_log.bind("application_details_formatting", result="rebound")
    d = call_log.driver
    df = kestrune.Getting_Application_Detials(d, *args)
    assert_events(call_log.events, [(READ, (d, xpaths), READ_KW)])
    assert list(df.columns) == COLUMNS
    assert df.iloc[0].tolist() == ["Plot Survey", "202400000003", None, None, None, None]


@pytest.mark.parametrize("text", [False, ""])
def test_details_nothing_read(kestrune, call_log, text):
    call_log.bind(READ, result=text)
    df = kestrune.Getting_Application_Detials(call_log.driver, "Reservation")
    assert df.empty and list(df.columns) == []
    assert call_log.printed() == ["Failed to extract application details text."]


def number_table(value):
    return pd.DataFrame([{"Service": None, "Application Number": value}])


@pytest.mark.parametrize("env, xpaths", [("Tirvane_test", TIRVANE_NUMBER), ("KAVR", KAVR_NUMBER)])
def test_scrape_number_found_at_once(kestrune, call_log, env, xpaths):
    call_log.bind(READ, result="Application Number 202400000003")
    call_log.bind("application_details_formatting", result=number_table(" 202400000003 "))
    d = call_log.driver
    assert kestrune.scrape_application_number(d, env) == " 202400000003 "
    assert_events(call_log.events, [
        ("print", "Attempt 1 of 3..."),
        (READ, (d, xpaths), READ_KW),
        ("application_details_formatting", ("Application Number 202400000003",), {}),
        ("print", "Application number found:  202400000003 "),
    ])


def test_scrape_number_never_found(kestrune, call_log):
    call_log.bind(READ, result=False)
    d = call_log.driver
    assert kestrune.scrape_application_number(d, "KAVR") is None
    attempt = lambda n: [  # noqa: E731
        ("print", f"Attempt {n} of 3..."),
        (READ, (d, KAVR_NUMBER), READ_KW),
        ("print", "Failed to extract application details text."),
        ("print", "Application number is empty. Retrying..."),
        ("sleep", 3),
    ]
    assert_events(call_log.events, attempt(1) + attempt(2) + attempt(3) + [
        ("print", "Failed to retrieve application number after maximum retries.")])


def test_scrape_retries_blank_and_missing_numbers(kestrune, call_log):
    tables = iter([pd.DataFrame(), number_table(None), number_table("  "), number_table("42")])
    call_log.bind(READ, result="text")
    call_log.bind("application_details_formatting", effect=lambda text: next(tables))
    assert kestrune.scrape_application_number(call_log.driver, "Tirvane_test", max_retries=5,
                                              retry_delay=0.5) == "42"
    assert call_log.printed() == [
        "Attempt 1 of 5...", "Application number is empty. Retrying...",
        "Attempt 2 of 5...", "Application number is empty. Retrying...",
        "Attempt 3 of 5...", "Application number is empty. Retrying...",
        "Attempt 4 of 5...", "Application number found: 42",
    ]
    assert call_log.sleeps() == [0.5, 0.5, 0.5]


@pytest.mark.parametrize("retries", [0, -2])
def test_scrape_without_attempts(kestrune, call_log, retries):
    call_log.bind(READ, result="Application Number 1")
    assert kestrune.scrape_application_number(call_log.driver, "KAVR", retries) is None
    assert call_log.events == [("print", "Failed to retrieve application number after maximum retries.")]


@pytest.mark.parametrize("function, parameter, value", [
    ("Getting_Application_Detials", "Services_category", "kavr"),
    ("Getting_Application_Detials", "Services_category", "Reservations"),
    ("Getting_Application_Detials", "Services_category", None),
    ("Getting_Application_Detials", "Services_category", ""),
    ("scrape_application_number", "enviroment", "kavr"),
    ("scrape_application_number", "enviroment", "Tirvane"),
    ("scrape_application_number", "enviroment", None),
])
def test_unknown_selector_reads_nothing(kestrune, call_log, function, parameter, value):
    call_log.bind(READ, result="Application Number 1")
    with pytest.raises(ValueError, match=parameter) as info:
        getattr(kestrune, function)(call_log.driver, **{parameter: value})
    assert repr(value) in str(info.value)
    assert call_log.events == []


# ---- official-letter upload ----------------------------------------------------------


@pytest.fixture
def desktop(kestrune, call_log, monkeypatch):
    def make(width=800, height=600):
        screen = Desktop(call_log.events, width, height)
        monkeypatch.setattr(kestrune, "pyautogui", screen)
        return screen

    return make


UPLOAD_X = ["//button[@id='upload-letter']"]
UPLOAD_T = ["Upload letter"]


def upload_events(d, xpaths, texts, path, point, screen):
    return [
        ("print", "Clicking on the upload button..."),
        (CLICK, (d, xpaths, texts), {"max_retries": 4, "timeout": 5, "scroll": True}),
        ("sleep", 2),
        ("size", (), {}),
        ("moveTo", point, {}),
        ("print", f"Focusing on the {screen} screen."),
        ("sleep", 2),
        ("print", f"Entering file path: {path}"),
        ("sleep", 2),
        ("write", (path,), {}),
        ("press", ("enter",), {}),
        ("print", f"File uploaded successfully: {path}"),
    ]


@pytest.mark.parametrize("target, size, point, screen", [
    ((), (800, 600), (200, 300), "first"),
    (("first",), (800, 600), (200, 300), "first"),
    (("First",), (800, 600), (200, 300), "first"),
    (("second",), (800, 600), (1000, 300), "second"),
    (("SECOND",), (800, 600), (1000, 300), "second"),
    (("first",), (401, 301), (100, 150), "first"),
    (("second",), (401, 301), (501, 150), "second"),
])
def test_upload_sequence(kestrune, call_log, desktop, target, size, point, screen):
    desktop(*size)
    call_log.bind(CLICK, result=True)
    d = call_log.driver
    path = r"C:\Letters\letter 1 (final).pdf"
    assert kestrune.upload_official_letter(d, UPLOAD_X, UPLOAD_T, path, *target) is None
    assert_events(call_log.events, upload_events(d, UPLOAD_X, UPLOAD_T, path, point, screen))
    # The caller's lists are handed on as they are.
    assert call_log.calls(CLICK)[0][1][1] is UPLOAD_X and call_log.calls(CLICK)[0][1][2] is UPLOAD_T


@pytest.mark.parametrize("target", [" first", "third", "", "first screen"])
def test_upload_rejects_the_screen_before_clicking(kestrune, call_log, desktop, target):
    desktop()
    call_log.bind(CLICK, result=True)
    with pytest.raises(ValueError) as info:
        kestrune.upload_official_letter(call_log.driver, UPLOAD_X, UPLOAD_T, "/tmp/a.pdf", target)
    assert str(info.value) == "Invalid target_screen. Choose 'first' or 'second'."
    assert call_log.events == []


def test_upload_screen_that_is_no_text(kestrune, call_log, desktop):
    desktop()
    call_log.bind(CLICK, result=True)
    with pytest.raises(AttributeError):
        kestrune.upload_official_letter(call_log.driver, UPLOAD_X, UPLOAD_T, "/tmp/a.pdf", 1)
    assert call_log.events == []


@pytest.mark.parametrize("result", [False, None])
def test_upload_types_nothing_after_a_failed_click(kestrune, call_log, desktop, result):
    desktop()
    call_log.bind(CLICK, result=result)
    d = call_log.driver
    path = "/srv/letters/letter.pdf"
    assert kestrune.upload_official_letter(d, UPLOAD_X, UPLOAD_T, path, "second") is None
    assert_events(call_log.events, [
        ("print", "Clicking on the upload button..."),
        (CLICK, (d, UPLOAD_X, UPLOAD_T), {"max_retries": 4, "timeout": 5, "scroll": True}),
        ("print", f"❌ Upload button could not be clicked; nothing was typed: {path}"),
    ])


def test_upload_desktop_error_reaches_the_caller(kestrune, call_log, desktop):
    screen = desktop()
    call_log.bind(CLICK, result=True)

    def refuse(text):
        raise OSError("display gone")

    screen.write = refuse
    with pytest.raises(OSError, match="display gone"):
        kestrune.upload_official_letter(call_log.driver, UPLOAD_X, UPLOAD_T, "/tmp/a.pdf")
    assert "press" not in call_log.names()
    assert not any(line.startswith("File uploaded") for line in call_log.printed())
