"""The payment workflow against the test payment application on 127.0.0.1,
in the real headless Chromium.  The page primitives are stand-ins here that
record each call and act with plain selenium (call shapes, pauses, lines);
the tests with the `spies` fixture take the same pages through the module's
own primitives."""
import ast
import urllib.request

import pandas as pd
import pytest
from selenium.webdriver.common.by import By

from workflow_standins import DEAD_SESSION_ERRORS, records, spies, standins  # noqa: F401  (fixtures)
from zrc_app import NEW_PAYMENT, TILE_CAPTION, PaymentApp, Server, row

USER = "cashier.07"
PASSWORD = "Qz#8-lanTern"
APP = "202400000001"

CLICK = "clicking_on_element_by_all_option"
TYPE = "input_data_by_all_option"
READ = "extract_text"
PATHS = "get_all_xpaths"

TYPING = {"max_attempts": 3, "timeout": 10, "scroll": False, "input_delay": 2}
CLICKING = {"max_retries": 4, "timeout": 5, "scroll": True}
DIALOG_CLICK = {"max_retries": 4, "timeout": 5, "scroll": False}
BACK_CLICK = {"max_retries": 4, "timeout": 2, "scroll": True}
OUTCOME_READ = {"max_retries": 2, "retry_delay": 0.5}

LOGIN_XPATHS = [
    "/html/body/form/div[2]/main/div/div/div/div/div[3]/button/span",
    "/html/body/form/div[2]/main/div/div/div/div/div[3]",
    '//*[@id="B106346667283935699"]',
    "",
]
APPLICATION_INPUT = [
    '//*[@id="P18_APLC_NO"]',
    "/html/body/form/div[1]/div/div[2]/main/div[2]/div/div/div/div[2]/div/div[2]/div[2]/div/div/div[1]/div/div[2]/div",
]
SEARCH_BUTTON = [
    '//*[@id="B121349173117055956"]',
    "/html/body/form/div[1]/div/div[2]/main/div[2]/div/div/div/div[2]/div/div[3]/button[1]/span",
    "",
]
ALREADY_PAID = ["/html/body/form/div/div[2]/div/div/span[2]/div/div/div/div[2]/div"]
SUCCESS = [
    "/html/body/form/div/div[2]/div/div/span[1]/div/div/div/div[2]/div/h2",
    "/html/body/form/div/div[2]/div/div/span[1]/div/div/div/div[2]/div",
]
BACK = [
    '//*[@id="B173701938953932846"]',
    "/html/body/form/div/div[2]/div/div/div/div[2]/div/div/div[2]/div[3]/div[1]/button/span",
]
RULE = "-" * 87


def link(n):
    return ("/html/body/form/div[1]/div/div[2]/main/div[2]/div/div/div/div[3]/div[2]/div[2]/div/div/div/div[1]"
            f"/table/tbody/tr[{n}]/td[1]/h3/a")


def payment_row(date, payee, amount, *rest, dialog="two-frames"):
    """A payment row: link word, application, date, four payee words, amount,
    fee, receipt type, term, whatever follows, then the new-payment caption."""
    return row("سداد", APP, date, *payee.split(), amount, "رسوم", "إيصال", "كامل", *rest, NEW_PAYMENT,
               dialog=dialog)


# Three payable lines (a complete row, one with a twelfth word, one of seven
# words), a one-word row without a link, and a linked row after it that is
# never reached.
MAIN_ROWS = [
    payment_row("2024-05-01", "محمد أحمد علي سالم", "150.00"),
    payment_row("2024-05-02", "سارة خالد حسن يوسف", "75.50", "ملاحظة"),
    row("سداد", APP, "2024-05-03", "ليلى", "عمر", NEW_PAYMENT),
    row("الإجمالي", link=False),
    payment_row("2024-05-04", "هدى سعيد جمال رضا", "20.00"),
]


def line(n, target, date, payee, amount, fee="رسوم", receipt="إيصال", term="كامل"):
    return {"Row": n, "Target": target, "Application Number": APP, "Transaction Date": date,
            "Payee Name": payee, "Amount": amount, "Fee Description": fee, "Receipt Type": receipt,
            "Payment Term": term}


MAIN_LINES = [
    line(1, "سداد", "2024-05-01", "محمد أحمد علي سالم", "150.00"),
    line(2, "سداد", "2024-05-02", "سارة خالد حسن يوسف", "75.50"),
    # seven words: the payee takes words 4 to 7, the rest is missing
    line(3, "سداد", "2024-05-03", "ليلى عمر الدفع الجديد", None, None, None, None),
    {"Row": 4, "Target": "الإجمالي", "Application Number": None, "Transaction Date": None, "Payee Name": None,
     "Amount": None, "Fee Description": None, "Receipt Type": None, "Payment Term": None},
    line(5, "سداد", "2024-05-04", "هدى سعيد جمال رضا", "20.00"),
]
COLUMNS = ["Row", "Target", "Application Number", "Transaction Date", "Payee Name", "Amount",
           "Fee Description", "Receipt Type", "Payment Term"]

DIALOG_PATHS = {"/html/body/div", "/html/body/div/iframe", "/html/body/div/iframe[2]"}
FRAME_2_ONLY = ["Switched to iframe 1.", "Target element not found in iframe 1:",
                "Switched to iframe 2.", "Target element found in iframe!"]
SUCCESS_LINE = "Payment Successful, clicking on back..."
ALREADY_LINE = "Already paid, clicking on back..."
# Pauses of one line after the payment-link click, by outcome.
PAUSES = {"success": [2, 0.4, 0.4, 3, 3], "none": [2, 0.4, 0.4, 3, 3], "already": [2, 0.4, 0.4, 3, 1, 1]}


@pytest.fixture(scope="module")
def zrc_server():
    server = Server()
    yield server
    server.close()


@pytest.fixture
def zrc(zrc_server, monkeypatch):
    """A fresh payment application with its settings in the environment."""
    app = PaymentApp(USER, PASSWORD)
    zrc_server.serve(app)
    monkeypatch.setenv("KESTRUNE_ZRC_URL", zrc_server.start_url)
    monkeypatch.setenv("KESTRUNE_ZRC_USERNAME", USER)
    monkeypatch.setenv("KESTRUNE_ZRC_PASSWORD", PASSWORD)
    monkeypatch.setenv("KESTRUNE_ZRC_TILE_CAPTION", TILE_CAPTION)
    return app


class PandasSpy:
    """Stands in for `pd`: keeps every table built."""

    def __init__(self):
        self.frames = []

    def DataFrame(self, *args, **kwargs):
        df = pd.DataFrame(*args, **kwargs)
        self.frames.append(df)
        return df

    def __getattr__(self, name):
        return getattr(pd, name)


@pytest.fixture
def tables(kestrune, monkeypatch):
    spy = PandasSpy()
    monkeypatch.setattr(kestrune, "pd", spy)
    return spy.frames


def head_calls(browser, application=APP):
    """Login, tile, cash box and search: the calls before the first payment line."""
    return [
        (TYPE, (browser, ['//*[@id="P101_USERNAME"]'], [""], [USER], "test"), TYPING),
        (TYPE, (browser, ['//*[@id="P101_PASSWORD"]'], [""], [PASSWORD], "test"), TYPING),
        (CLICK, (browser, LOGIN_XPATHS, ["Login", "login", "LOGIN"]), CLICKING),
        (CLICK, (browser, [], [TILE_CAPTION]), CLICKING),
        (CLICK, (browser, [], ["الصندوق (دفع المعاملات)"]), CLICKING),
        (TYPE, (browser, APPLICATION_INPUT, [""], application, "test"), TYPING),
        (CLICK, (browser, SEARCH_BUTTON, ["بحث "]), CLICKING),
    ]


def line_calls(browser, n):
    return [
        (PATHS, (browser,), {}),
        (CLICK, (browser, [link(n)], [""]), CLICKING),
        (PATHS, (browser,), {}),
        (CLICK, (browser, [], ["نقدي"]), DIALOG_CLICK),
        (CLICK, (browser, [], ["دفع"]), DIALOG_CLICK),
        (READ, (browser, ALREADY_PAID), OUTCOME_READ),
        (READ, (browser, SUCCESS), OUTCOME_READ),
        (CLICK, (browser, BACK, ["رجوع"]), BACK_CLICK),
    ]


def split_output(out):
    """(lines before the first payment line, [lines of each payment line], last line)."""
    lines = out.splitlines()
    blocks, current = [], None
    head = []
    for text in lines[:-1]:
        if text == RULE:
            current = []
            blocks.append(current)
        elif current is None:
            head.append(text)
        else:
            current.append(text)
    return head, blocks, lines[-1]


def new_paths(text):
    prefix = "New XPaths after popup: "
    assert text.startswith(prefix)
    rest = text[len(prefix):]
    return set() if rest == "set()" else ast.literal_eval(rest)


def test_pays_each_linked_line_in_row_order(kestrune, browser, zrc, spies, tables, capsys):
    """The whole run through the module's own page primitives."""
    zrc.add(APP, MAIN_ROWS, outcomes={2: "already", 3: "pending"})

    assert kestrune.ZRC_payment(browser, APP) is None

    # the password never reaches the output, whatever prints it
    assert PASSWORD not in capsys.readouterr().out
    assert zrc.logins == [(USER, PASSWORD)]
    # rows 1 to 3 have links; row 4 has none, so row 5 is never reached
    assert zrc.paid_lines() == [(APP, 1, "cash"), (APP, 2, "cash"), (APP, 3, "cash")]
    assert [p["outcome"] for p in zrc.payments] == ["paid", "already", "pending"]

    calls = [c for c in spies.shapes() if c[0] != "sleep"]
    assert calls == head_calls(browser) + line_calls(browser, 1) + line_calls(browser, 2) + line_calls(browser, 3)
    sleeps = [c[1][0] for c in spies.shapes("sleep")]
    assert sleeps == [3] + PAUSES["success"] + PAUSES["already"] + PAUSES["none"]

    head, blocks, last = split_output("\n".join(spies.lines))
    assert head == [f"Found element at XPath: {link(n)}" for n in (1, 2, 3)] + ["No element found at index 4. Ending loop."]
    assert last == "Finished processing all payment buttons."
    assert len(blocks) == 3
    for n, (block, outcome) in enumerate(zip(blocks, [[SUCCESS_LINE], [ALREADY_LINE], []]), start=1):
        assert block[0] == f"Clicking payment button at XPath: {link(n)}"
        assert new_paths(block[1]) == DIALOG_PATHS
        assert block[2:] == ["Found 2 iframe(s) after popup opened."] + FRAME_2_ONLY + outcome

    # The transaction table of the search, seven-word row included.
    (df,) = tables
    assert list(df.columns) == COLUMNS
    assert records(df) == MAIN_LINES
    assert df.at[2, "Amount"] is None and df.at[3, "Application Number"] is None
    # every line ended back at the top document
    assert browser.find_elements(By.ID, "P18_APLC_NO")


@pytest.mark.parametrize("password_type", [None, "text", "password"], ids=["no type", "text", "password"])
def test_the_password_is_never_printed_whatever_its_field_says(kestrune, browser, zrc_server, zrc, spies, capsys,
                                                             password_type):
    """Through the module's own typing primitive, which prints the other
    values it types; the password field's type attribute is absent, "text"
    or "password"."""
    zrc.password_type = password_type
    login_page = urllib.request.urlopen(zrc_server.start_url, timeout=30).read().decode("utf-8")
    field = '<input id="P101_PASSWORD" name="password"' + ("" if password_type is None else f' type="{password_type}"') + ">"
    assert field in login_page
    zrc.add(APP, [])

    kestrune.ZRC_payment(browser, APP)

    out = capsys.readouterr().out
    assert zrc.logins == [(USER, PASSWORD)]  # typed all the same
    assert PASSWORD not in out
    lines = out.splitlines()
    assert str([USER]) in lines and APP in lines  # every other value is printed as before
    assert lines[-2:] == ["No element found at index 1. Ending loop.", "Finished processing all payment buttons."]


def test_a_script_that_logs_what_its_typing_function_is_handed_shows_no_password(kestrune, browser, zrc, spies,
                                                                                 monkeypatch, capsys):
    """A script rebinds the typing function to one that logs the values it
    is handed, in every way a log line shows them, then calls the module's."""
    typing = kestrune.input_data_by_all_option
    handed = []

    def logged(driver, xpaths, texts, values, *args, **kwargs):
        handed.append(values)
        print("typing", values, repr(values), str(values), f"{values} {values!r}", "%s" % (values,), (texts, values))
        return typing(driver, xpaths, texts, values, *args, **kwargs)

    monkeypatch.setattr(kestrune, "input_data_by_all_option", logged)
    zrc.add(APP, [])

    kestrune.ZRC_payment(browser, APP)

    out = capsys.readouterr().out
    assert zrc.logins == [(USER, PASSWORD)]  # typed as ever
    assert [list(values) for values in handed[:2]] == [[USER], [PASSWORD]]
    assert PASSWORD not in out
    logged_lines = [line for line in out.splitlines() if line.startswith("typing ")]
    # user name, password, application number: all but the password shown as ever
    assert len(logged_lines) == 3
    assert str([USER]) in logged_lines[0] and str(APP) in logged_lines[2]


def test_dialog_variants_and_outcomes(kestrune, browser, zrc, standins, sleeps, capsys):
    zrc.add(APP, [
        # the payment-method element also in a hidden element of frame 1: its click fails there
        payment_row("2024-06-01", "أ ب ج د", "1.00", dialog="hidden-method"),
        # both outcome messages: only the already-paid branch runs
        payment_row("2024-06-02", "أ ب ج د", "2.00"),
        # a linked row without the new-payment caption is paid like any other
        row("سداد", "رسم", "إضافي"),
        # the link opens no dialog: no frame, and the rest runs at the top document
        payment_row("2024-06-04", "أ ب ج د", "4.00", dialog="no-dialog"),
    ], outcomes={2: "both"})

    kestrune.ZRC_payment(browser, APP)

    head, blocks, last = split_output(capsys.readouterr().out)
    assert head == [f"Found element at XPath: {link(n)}" for n in (1, 2, 3, 4)] + [
        "No element found at index 5. Ending loop."]
    assert [block[2:] for block in blocks] == [
        ["Found 2 iframe(s) after popup opened.", "Switched to iframe 1.", "Target element found in iframe!",
         "Target element not found in iframe 1:", "Switched to iframe 2.", "Target element found in iframe!",
         SUCCESS_LINE],
        ["Found 2 iframe(s) after popup opened."] + FRAME_2_ONLY + [ALREADY_LINE],
        ["Found 2 iframe(s) after popup opened."] + FRAME_2_ONLY + [SUCCESS_LINE],
        ["Found 0 iframe(s) after popup opened.", "Target element not found in any iframe."],
    ]
    assert [new_paths(block[1]) for block in blocks] == [DIALOG_PATHS] * 3 + [set()]
    assert last == "Finished processing all payment buttons."
    # cash, pay, the two reads and back run for the line without a dialog too
    assert standins.shapes()[7:] == [c for n in (1, 2, 3, 4) for c in line_calls(browser, n)]
    assert sleeps == [3] + PAUSES["success"] + PAUSES["already"] + PAUSES["success"] + PAUSES["none"]
    assert zrc.paid_lines() == [(APP, 1, "cash"), (APP, 2, "cash"), (APP, 3, "cash")]


@pytest.mark.parametrize(
    "rows",
    [[], [row("سداد", APP, NEW_PAYMENT, link=False), payment_row("2024-06-01", "أ ب ج د", "1.00")]],
    ids=["no-rows", "no-link-in-row-1"],
)
def test_nothing_to_pay(kestrune, browser, zrc, standins, sleeps, tables, capsys, rows):
    zrc.add(APP, rows)

    assert kestrune.ZRC_payment(browser, APP) is None

    assert capsys.readouterr().out.splitlines() == [
        "No element found at index 1. Ending loop.",
        "Finished processing all payment buttons.",
    ]
    assert standins.shapes() == head_calls(browser)
    assert zrc.payments == []
    (df,) = tables
    assert list(df.columns) == COLUMNS
    assert len(df) == len(rows)


class Interrupting:
    """The browser session, except that one lookup is interrupted."""

    def __init__(self, driver, by, value_start):
        self._driver = driver
        self._by = by
        self._value_start = value_start

    def find_element(self, by, value):
        if by == self._by and value.startswith(self._value_start):
            raise KeyboardInterrupt
        return self._driver.find_element(by, value)

    def __getattr__(self, name):
        return getattr(self._driver, name)


def test_an_interrupt_in_the_link_collection_stops_the_run(kestrune, browser, zrc, standins, sleeps, capsys):
    """Only ordinary errors end the link collection: an interrupt ends the
    run before any line is opened."""
    zrc.add(APP, [payment_row("2024-06-01", "أ ب ج د", "1.00")])

    with pytest.raises(KeyboardInterrupt):
        kestrune.ZRC_payment(Interrupting(browser, By.XPATH, link(1)), APP)

    assert capsys.readouterr().out == ""
    assert standins.shapes(CLICK)[-1][1][2] == ["بحث "]
    assert zrc.payments == []


def test_an_interrupt_in_the_frame_search_stops_the_run(kestrune, browser, zrc, standins, sleeps, capsys):
    zrc.add(APP, [payment_row("2024-06-01", "أ ب ج د", "1.00")])

    with pytest.raises(KeyboardInterrupt):
        kestrune.ZRC_payment(Interrupting(browser, By.ID, "P40008_PAYMENT_METHOD"), APP)
    browser.switch_to.default_content()

    out = capsys.readouterr().out.splitlines()
    del out[4]  # the new paths
    assert out == [f"Found element at XPath: {link(1)}", "No element found at index 2. Ending loop.", RULE,
                   f"Clicking payment button at XPath: {link(1)}", "Found 2 iframe(s) after popup opened.",
                   "Switched to iframe 1."]
    assert zrc.payments == []


def test_a_session_that_has_died_raises(kestrune, dead_browser, zrc, standins, capsys):
    with pytest.raises(DEAD_SESSION_ERRORS):
        kestrune.ZRC_payment(dead_browser, APP)
    assert standins.calls == []
    assert capsys.readouterr().out == ""


SETTINGS = ["KESTRUNE_ZRC_URL", "KESTRUNE_ZRC_USERNAME", "KESTRUNE_ZRC_PASSWORD", "KESTRUNE_ZRC_TILE_CAPTION"]


@pytest.mark.parametrize("variable", SETTINGS)
@pytest.mark.parametrize("unset", [True, False], ids=["unset", "empty"])
def test_a_missing_setting_stops_before_anything_happens(kestrune, browser, fixture_server, zrc, standins,
                                                         monkeypatch, capsys, variable, unset):
    browser.get(f"{fixture_server}/hello.html")
    if unset:
        monkeypatch.delenv(variable)
    else:
        monkeypatch.setenv(variable, "")

    with pytest.raises(RuntimeError) as raised:
        kestrune.ZRC_payment(browser, APP)

    assert variable in str(raised.value)
    assert PASSWORD not in str(raised.value)
    assert [v for v in SETTINGS if v != variable and v in str(raised.value)] == []
    assert standins.calls == []
    assert browser.current_url == f"{fixture_server}/hello.html"
    assert capsys.readouterr().out == ""


def test_settings_are_read_at_each_call(kestrune, browser, zrc, standins, sleeps, monkeypatch, capsys):
    zrc.add(APP, [])
    monkeypatch.setenv("KESTRUNE_ZRC_USERNAME", "someone.else")
    monkeypatch.setenv("KESTRUNE_ZRC_TILE_CAPTION", "منظومة الأرشيف ARC")

    kestrune.ZRC_payment(browser, APP)

    assert zrc.logins == [("someone.else", PASSWORD)]
    calls = standins.shapes(CLICK, TYPE)
    assert calls[0][1][3] == ["someone.else"]
    assert calls[3][1][2] == ["منظومة الأرشيف ARC"]
