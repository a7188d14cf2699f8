"""The typing primitive input_data_by_all_option and the shadow-root lookups
get_shadow_root and shadow_find, against headless Chromium and the pages in
fixtures/typing/."""
import pytest
from selenium.common.exceptions import InvalidSelectorException, NoSuchElementException
from selenium.webdriver.common.by import By

XPATHS_FAILED = "Failed to input using XPaths, trying to input based on text."
OPTION_ONE = "# Option 1: Input data based on text"
TEXT_FIELD_ERROR = "Error inputting data in Text field: "
CALENDAR_DONE = "✅ Calendar date selected successfully"
CALENDAR_ERROR = "❌ Error inputting data in Calendar field"
CALENDAR_IN_SHADOW = "⚠️ Calendar field not supported inside Shadow DOM"
SCROLL_FAILED = "Failed to scroll to element:"


# The lines with values in them, as format templates.
attempt_xpath = "Attempt {} to input data using XPath: '{}'".format
attempt_text = "Attempt {} to input data using text: '{}'".format
typed_xpath = "Data input successfullysssssssssssssssssssss using XPath: '{}'".format
untyped_xpath = "Data input successfully using XPathsssssssssssssssssssssssss: '{}'".format
typed_text = "Data input successfully using text: '{}'".format
xpath_missed = "Could not find/interact with element using XPath '{}', retrying.".format
text_missed = "Could not find element with exact text '{}', trying other methods.".format
text_error = "An error occurred while trying to input data for text '{}':".format
final = "Failed to input data for provided text inputs after {} attempts.".format
found = "✅ Shadow root found for <{}>".format
not_found = "❌ Failed to get shadow root for <{}>".format


def field(browser, element_id):
    return browser.find_element(By.ID, element_id).get_property("value")


@pytest.fixture
def form(browser, fixture_server):
    browser.get(fixture_server + "/typing/form.html")
    return browser


@pytest.fixture
def shadow_page(browser, fixture_server):
    browser.get(fixture_server + "/typing/shadow.html")
    return browser


NAME = "//input[@id='name']"
MISSING = "//input[@id='missing']"
DISABLED = "//input[@id='disabled']"
PARA = "//p[@id='para']"
PICKER = "//button[@id='open-picker']"

# (id, x_paths_input, text_input_list, data, keyword arguments,
#  result, printed lines, sleeps, {field id: value afterwards})
CASES = [
    ("text field emptied first", [NAME], ["Name"], "new value", {},
     True, [attempt_xpath(1, NAME), "new value", typed_xpath(NAME)], [2], {"name": "new value"}),
    ("one-element list typed, shown in list notation", [NAME], [], ["abc"], {"input_delay": 1},
     True, [attempt_xpath(1, NAME), "['abc']", typed_xpath(NAME)], [1], {"name": "abc"}),
    ("others keeps the existing text, value not shown", ["//input[@id='keep']"], [], "more",
     {"field_type": "others"},
     True, [attempt_xpath(1, "//input[@id='keep']"), typed_xpath("//input[@id='keep']")], [2], {"keep": "keep-more"}),
    ("another field type (letter case counts) types nothing", [NAME], [], "ignored",
     {"field_type": "text_field"},
     True, [attempt_xpath(1, NAME), untyped_xpath(NAME)], [], {"name": "old value"}),
    ("calendar: day 5, not 15 nor the cell without class day", [PICKER], [], "x",
     {"field_type": "Calender"},
     True, [attempt_xpath(1, PICKER), CALENDAR_DONE], [], {"date": "day-5"}),
    ("calendar day given as a text", [PICKER], [], "x", {"field_type": "Calender", "calender_date": "15"},
     True, [attempt_xpath(1, PICKER), CALENDAR_DONE], [], {"date": "day-15"}),
    ("calendar day missing: error line, next candidate", [PICKER], [], "x",
     {"field_type": "Calender", "calender_date": 7, "max_attempts": 1},
     False, [attempt_xpath(1, PICKER), CALENDAR_ERROR, XPATHS_FAILED, final(1)], [1], {"date": ""}),
    ("calendar: a day holding quotes cannot change the expression", [PICKER], [], "x",
     {"field_type": "Calender", "calender_date": "5' or '1'='1", "max_attempts": 1},
     False, [attempt_xpath(1, PICKER), CALENDAR_ERROR, XPATHS_FAILED, final(1)], [1], {"date": ""}),
    ("a candidate that never becomes clickable, then one that does", [MISSING, DISABLED, NAME], [], "v", {},
     True, [attempt_xpath(1, MISSING), xpath_missed(MISSING), attempt_xpath(1, DISABLED), xpath_missed(DISABLED),
            attempt_xpath(1, NAME), "v", typed_xpath(NAME)], [2], {"name": "v"}),
    ("typing error at an XPath candidate: next candidate", [PARA, NAME], [], "v", {},
     True, [attempt_xpath(1, PARA), TEXT_FIELD_ERROR, attempt_xpath(1, NAME), "v", typed_xpath(NAME)], [2, 2],
     {"name": "v"}),
    ("visible-text phase, text field", [], ["Notes here"], "typed", {},
     True, [XPATHS_FAILED, attempt_text(1, "Notes here"), OPTION_ONE, typed_text("Notes here")], [2],
     {"notes": "typed"}),
    ("visible-text phase, a text with an apostrophe", [], ["Owner's note"], "typed", {},
     True, [XPATHS_FAILED, attempt_text(1, "Owner's note"), OPTION_ONE, typed_text("Owner's note")], [2],
     {"owner": "typed"}),
    ("visible-text phase, a text with both kinds of quote", [], ['He said "it\'s fine"'], "typed", {},
     True, [XPATHS_FAILED, attempt_text(1, 'He said "it\'s fine"'), OPTION_ONE, typed_text('He said "it\'s fine"')],
     [2], {"both": "typed"}),
    ("visible-text phase, others types without emptying", [], ["Remarks"], " added", {"field_type": "others"},
     True, [XPATHS_FAILED, attempt_text(1, "Remarks"), OPTION_ONE, typed_text("Remarks")], [2],
     {"remarks": "Remarks added"}),
    ("visible-text phase, calendar", [], ["Pick"], "x", {"field_type": "Calender"},
     True, [XPATHS_FAILED, attempt_text(1, "Pick"), OPTION_ONE, typed_text("Pick")], [], {"date": "day-5"}),
    ("visible-text phase: a typing error never gives True", [], ["Just a paragraph", "Notes here"], "t", {},
     True, [XPATHS_FAILED, attempt_text(1, "Just a paragraph"), OPTION_ONE, TEXT_FIELD_ERROR,
            attempt_text(1, "Notes here"), OPTION_ONE, typed_text("Notes here")], [2, 2], {"notes": "t"}),
    ("visible-text phase: an error other than a timeout", [], [5, "Notes here"], "t", {},
     True, [XPATHS_FAILED, attempt_text(1, 5), OPTION_ONE, text_error(5), attempt_text(1, "Notes here"), OPTION_ONE,
            typed_text("Notes here")], [2], {"notes": "t"}),
    ("both phases fail: counters restart, pauses 1 and 2", [MISSING], ["No such text"], "v", {"max_attempts": 2},
     False, [attempt_xpath(1, MISSING), xpath_missed(MISSING), attempt_xpath(2, MISSING), xpath_missed(MISSING),
             XPATHS_FAILED, attempt_text(1, "No such text"), OPTION_ONE, text_missed("No such text"),
             attempt_text(2, "No such text"), OPTION_ONE, text_missed("No such text"), final(2)], [1, 2],
     {"name": "old value"}),
    ("max_attempts 0", [NAME], ["Notes here"], "v", {"max_attempts": 0},
     False, [XPATHS_FAILED, final(0)], [], {"name": "old value"}),
    ("empty lists: pauses 1, 2, 3", [], [], "v", {},
     False, [XPATHS_FAILED, final(3)], [1, 2, 3], {"name": "old value"}),
]


@pytest.mark.parametrize("xpaths, texts, data, kwargs, result, lines, pauses, values",
                         [c[1:] for c in CASES], ids=[c[0] for c in CASES])
def test_input_data_by_all_option(kestrune, form, sleeps, capsys, xpaths, texts, data, kwargs, result, lines,
                                  pauses, values):
    kwargs = {"timeout": 0, **kwargs}
    calender_date = kwargs.pop("calender_date", 5)
    got = kestrune.input_data_by_all_option(form, xpaths, texts, data, calender_date, **kwargs)
    assert got is result
    assert capsys.readouterr().out.splitlines() == lines
    assert sleeps == pauses
    for element_id, value in values.items():
        assert field(form, element_id) == value


def test_password_never_printed(kestrune, form, sleeps, capsys):
    secret = "s3cr3t-Pa55"
    xpath = "//input[@id='secret']"
    assert kestrune.input_data_by_all_option(form, [xpath], [], secret, None, timeout=0) is True
    out, err = capsys.readouterr()
    assert out.splitlines() == [attempt_xpath(1, xpath), typed_xpath(xpath)]
    assert secret not in out + err
    assert field(form, "secret") == secret
    # The same value typed into an ordinary field is shown, so the rule is the field's type.
    assert kestrune.input_data_by_all_option(form, [NAME], [], secret, None, timeout=0) is True
    assert secret in capsys.readouterr().out


def test_scroll_block(kestrune, form, sleeps, capsys):
    texts = ["Owner's note", "Nowhere on the page", "Far below"]
    assert kestrune.input_data_by_all_option(form, [], texts, "v", None, max_attempts=0, scroll=True) is False
    assert capsys.readouterr().out.splitlines() == [
        "Scrolled to element with text: Owner's note", SCROLL_FAILED,
        "Scrolled to element with text: Far below", XPATHS_FAILED, final(0)]
    assert form.execute_script("return window.scrollY") > 1000


def test_invalid_xpath_reaches_the_caller(kestrune, form, sleeps, capsys):
    with pytest.raises(InvalidSelectorException):
        kestrune.input_data_by_all_option(form, ["//*[", NAME], ["Notes here"], "v", None, timeout=0)
    assert capsys.readouterr().out.splitlines() == [attempt_xpath(1, "//*[")]
    assert field(form, "name") == "old value"


def test_clickable_wait_takes_the_timeout(kestrune, form, sleeps, capsys):
    import time

    start = time.monotonic()
    assert kestrune.input_data_by_all_option(form, [MISSING], [], "v", None, max_attempts=1, timeout=1) is False
    assert time.monotonic() - start >= 1
    assert capsys.readouterr().out.splitlines() == [attempt_xpath(1, MISSING), xpath_missed(MISSING),
                                                    XPATHS_FAILED, final(1)]


# ---- shadow roots ---------------------------------------------------------------------

def shadow_value(browser, selector):
    return browser.execute_script(
        "return document.querySelector('open-box').shadowRoot.querySelector(arguments[0]).value", selector)


# (x_paths_input, text_input_list, data, field_type, result, lines, {selector inside the root: value})
@pytest.mark.parametrize("xpaths, texts, data, field_type, result, lines, values", [
    (["input.inner"], [], "inside", "Text_field",
     True, [found("open-box"), attempt_xpath(1, "input.inner"), "inside", typed_xpath("input.inner")],
     {"input.inner": "inside"}),
    (["input.secret"], [], "hidden-pass", "Text_field",
     True, [found("open-box"), attempt_xpath(1, "input.secret"), typed_xpath("input.secret")],
     {"input.secret": "hidden-pass"}),
    (["input.inner", "input.secret"], [], "x", "Calender",
     False, [found("open-box"), attempt_xpath(1, "input.inner"), CALENDAR_IN_SHADOW], {"input.inner": "x"}),
    ([], ["Light note"], "light", "Text_field",
     True, [found("open-box"), XPATHS_FAILED, attempt_text(1, "Light note"), OPTION_ONE, typed_text("Light note")],
     {"input.inner": "x"}),
], ids=["typed inside the root", "password inside the root", "calendar refused", "text phase on the page"])
def test_open_shadow_root(kestrune, shadow_page, sleeps, capsys, xpaths, texts, data, field_type, result, lines,
                          values):
    got = kestrune.input_data_by_all_option(shadow_page, xpaths, texts, data, None, timeout=0,
                                            shadow_host_tag="open-box", field_type=field_type)
    assert got is result
    assert capsys.readouterr().out.splitlines() == lines
    for selector, value in values.items():
        assert shadow_value(shadow_page, selector) == value


@pytest.mark.parametrize("tag", ["closed-box", "plain-box", "no-such-box"])
def test_shadow_root_not_found(kestrune, shadow_page, sleeps, capsys, tag):
    assert kestrune.input_data_by_all_option(shadow_page, ["input.inner"], ["Light note"], "v", None,
                                             timeout=0, shadow_host_tag=tag) is False
    assert capsys.readouterr().out.splitlines() == [not_found(tag)]
    assert sleeps == []


def test_selector_missing_inside_the_root_raises(kestrune, shadow_page, sleeps, capsys):
    with pytest.raises(NoSuchElementException):
        kestrune.input_data_by_all_option(shadow_page, ["input.nothing", "input.inner"], [], "v", None,
                                          shadow_host_tag="open-box")
    assert capsys.readouterr().out.splitlines() == [found("open-box"), attempt_xpath(1, "input.nothing")]
    assert shadow_value(shadow_page, "input.inner") == "x"


def test_get_shadow_root_and_shadow_find(kestrune, shadow_page, capsys):
    root = kestrune.get_shadow_root(shadow_page, "open-box")
    assert root is not None
    assert kestrune.shadow_find(root, "input.inner").get_attribute("class") == "inner"
    with pytest.raises(NoSuchElementException):
        kestrune.shadow_find(root, "input.nothing")
    assert kestrune.get_shadow_root(shadow_page, "closed-box") is None
    assert kestrune.get_shadow_root(shadow_page, "plain-box") is None
    with pytest.raises(NoSuchElementException):
        kestrune.get_shadow_root(shadow_page, "no-such-box")
    assert capsys.readouterr().out == ""


def test_shadow_lookups_go_through_the_namespace(kestrune, shadow_page, sleeps, capsys, monkeypatch):
    calls = []
    real_find = kestrune.shadow_find

    def get_root(driver, tag):
        calls.append(("get_shadow_root", tag))
        return "a root"

    def find(root, selector):
        calls.append(("shadow_find", selector))
        return real_find(real_root, selector)

    real_root = kestrune.get_shadow_root(shadow_page, "open-box")
    monkeypatch.setattr(kestrune, "get_shadow_root", get_root)
    monkeypatch.setattr(kestrune, "shadow_find", find)
    assert kestrune.input_data_by_all_option(shadow_page, ["input.inner"], [], "via names", None,
                                             shadow_host_tag="any-tag") is True
    assert calls == [("get_shadow_root", "any-tag"), ("shadow_find", "input.inner")]
    assert shadow_value(shadow_page, "input.inner") == "via names"

    def broken(driver, tag):
        raise ValueError("lookup failed")

    monkeypatch.setattr(kestrune, "get_shadow_root", broken)
    capsys.readouterr()
    assert kestrune.input_data_by_all_option(shadow_page, ["input.inner"], [], "v", None,
                                             shadow_host_tag="open-box") is False
    assert capsys.readouterr().out.splitlines() == [not_found("open-box")]


# ---- errors that must pass, hostile input --------------------------------------------------

class Interrupting:
    def __init__(self, *args, **kwargs):
        raise KeyboardInterrupt


class Failing:
    def __init__(self, *args, **kwargs):
        raise ValueError("no wait today")


def test_catch_sites(kestrune, form, sleeps, capsys, monkeypatch):
    # The XPath phase counts only a timeout or a field that takes no input as a failed candidate.
    monkeypatch.setattr(kestrune, "WebDriverWait", Failing)
    with pytest.raises(ValueError, match="no wait today"):
        kestrune.input_data_by_all_option(form, [NAME], ["Notes here"], "v", None)
    # The visible-text phase reports every ordinary error and goes on.
    capsys.readouterr()
    assert kestrune.input_data_by_all_option(form, [], ["Notes here"], "v", None, max_attempts=1) is False
    assert capsys.readouterr().out.splitlines() == [
        XPATHS_FAILED, attempt_text(1, "Notes here"), OPTION_ONE, text_error("Notes here"), final(1)]
    # An interrupt passes every catch site.
    monkeypatch.setattr(kestrune, "WebDriverWait", Interrupting)
    for xpaths, texts in (([NAME], []), ([], ["Notes here"])):
        with pytest.raises(KeyboardInterrupt):
            kestrune.input_data_by_all_option(form, xpaths, texts, "v", None)


def test_interrupt_while_typing_passes(kestrune, form, capsys, interrupted_sleeps):
    for xpaths, texts in (([NAME], []), ([], ["Notes here"])):
        with pytest.raises(KeyboardInterrupt):
            kestrune.input_data_by_all_option(form, xpaths, texts, "v", None, timeout=0)
    assert field(form, "name") == "old value"


@pytest.mark.parametrize("xpaths, texts, error", [
    (None, [], TypeError),
    ([], None, TypeError),
    (5, [], TypeError),
])
def test_lists_that_cannot_be_walked(kestrune, form, sleeps, xpaths, texts, error):
    with pytest.raises(error):
        kestrune.input_data_by_all_option(form, xpaths, texts, "v", None, timeout=0)


def test_max_attempts_that_cannot_be_compared(kestrune, form, sleeps):
    with pytest.raises(TypeError):
        kestrune.input_data_by_all_option(form, [NAME], [], "v", None, max_attempts="3")
    assert field(form, "name") == "old value"
