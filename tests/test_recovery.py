"""The portal's error states against a real browser: the error box that
comes and goes on a schedule, the data-retrieval error texts, and the
plain text search for error messages."""

import pytest
from selenium.common.exceptions import NoSuchElementException
from selenium.webdriver.common.by import By

from stage_page import Interrupt, Lookups, loads, nested, output, set_app

BOX_PATH = "div/div/div/div[2]/div/div/div/div/div/div/div/div/div/div[2]/div"
BOX_XPATH = '//*[@id="app"]/div/div/div/div[2]/div/div/div/div/div/div/div/div/div/div[2]/div'
PARENT_XPATH = '//*[@id="app"]/div/div/div/div[2]/div/div/div/div/div/div/div/div/div/div[2]'
BOX = nested(BOX_PATH, "The service is not available")
PARENT_ONLY = nested(BOX_PATH.rsplit("/", 1)[0])

REFRESHED = "Page refreshed to attempt resolving the error."
BOX_TIMEOUT = "Timeout reached. Error message still exists."


def box_at(xpath):
    return f"Error message still exists at: {xpath}. Refreshing the page..."


def no_box(n, of=3):
    return f"Error message not found ({n}/{of})."


def box_gone(n):
    return f"Error message disappeared for {n} consecutive checks."


# ---- wait_for_error_to_disappear -----------------------------------------------------

BOTH = [BOX_XPATH, PARENT_XPATH]


@pytest.mark.parametrize("initial, states, kwargs, printed, slept, reloads, looked_up, result", [
    # no box: three clear checks back to back, no reload, no pause
    ("", [], {}, [no_box(1), no_box(2), no_box(3), box_gone(3)], [], 0, BOTH * 3, True),
    # the box in the first two checks: each reloads and pauses; the second
    # XPath is not looked up in a check whose first one found the box
    (BOX, [None, ""], {},
     [box_at(BOX_XPATH), REFRESHED, box_at(BOX_XPATH), REFRESHED, no_box(1), no_box(2), no_box(3), box_gone(3)],
     [1, 1], 2, [BOX_XPATH, BOX_XPATH] + BOTH * 3, True),
    # only the parent of the box: the line names the second XPath
    (PARENT_ONLY, [""], {}, [box_at(PARENT_XPATH), REFRESHED, no_box(1), no_box(2), no_box(3), box_gone(3)],
     [1], 1, BOTH * 4, True),
    # thresholds of 1 or less: the first clear check decides
    ("", [], {"consecutive_not_exists": 0}, [no_box(1, 0), box_gone(0)], [], 0, BOTH, True),
    ("", [], {"consecutive_not_exists": -2}, [no_box(1, -2), box_gone(-2)], [], 0, BOTH, True),
    # no budget: no lookup
    (BOX, [], {"maxtrial": 0}, [BOX_TIMEOUT], [], 0, [], False),
    # the budget runs out after one clear check of the three needed
    (BOX, [None, ""], {"maxtrial": 3},
     [box_at(BOX_XPATH), REFRESHED, box_at(BOX_XPATH), REFRESHED, no_box(1), BOX_TIMEOUT],
     [1, 1], 2, [BOX_XPATH, BOX_XPATH] + BOTH, False),
    # a clear check counts against the budget too: 2 / 0.5 is four checks
    (BOX, [], {"maxtrial": 2, "polling_interval": 0.5}, [box_at(BOX_XPATH), REFRESHED] * 4 + [BOX_TIMEOUT],
     [0.5] * 4, 4, [BOX_XPATH] * 4, False),
    ("", [], {"maxtrial": 2.5, "consecutive_not_exists": 4}, [no_box(1, 4), no_box(2, 4), no_box(3, 4), BOX_TIMEOUT],
     [], 0, BOTH * 3, False),
    # a tiny interval against a budget of its own scale
    ("", [], {"maxtrial": 3 * 2.0 ** -1000, "polling_interval": 2.0 ** -1000, "consecutive_not_exists": 4},
     [no_box(1, 4), no_box(2, 4), no_box(3, 4), BOX_TIMEOUT], [], 0, BOTH * 3, False),
])
def test_wait_for_error_to_disappear(kestrune, browser, stage, capsys, initial, states, kwargs, printed, slept,
                                     reloads, looked_up, result):
    schedule = stage(initial, states)
    before = loads(browser)
    driver = Lookups(browser)
    assert kestrune.wait_for_error_to_disappear(driver, **kwargs) is result
    assert output(capsys) == printed
    assert schedule.sleeps == slept
    assert loads(browser) - before == reloads
    assert driver.lookups == [(By.XPATH, x) for x in looked_up]


def test_a_box_seen_again_starts_the_count_again(kestrune, browser, stage, monkeypatch):
    """The box comes back right after the first clear check."""
    schedule = stage("")
    printed = []

    def print_and_show_the_box(line):
        printed.append(line)
        if line == no_box(1) and printed.count(line) == 1:
            set_app(browser, BOX)

    monkeypatch.setattr(kestrune, "print", print_and_show_the_box, raising=False)
    assert kestrune.wait_for_error_to_disappear(browser) is True
    assert printed == [no_box(1), box_at(BOX_XPATH), REFRESHED, no_box(1), no_box(2), no_box(3), box_gone(3)]
    assert schedule.sleeps == [1]


# ---- check_data_error_retrieving ----------------------------------------------------

HEADER = "-----------------------Checking for Data Retrieval Errors-----------------------"
APP = '//*[@id="app"]'
SPINNER = '//*[@class="ui-lib-spinner ui-lib-spinner_circle-image"]'
NO_ERROR = "No significant data retrieval error detected."
PERSISTS = "Data retrieval error persists after retries."
WAITING_NEXT = "Page refreshed. Waiting before the next attempt..."


def attempt(n, of=2):
    return f"Attempt {n} of {of}."


def detected(text):
    return f"Error detected: '{text}'. Refreshing the page."


def clear_on(n):
    return f"No significant data retrieval error detected on attempt {n}."


def persists_after(n):
    return f"Data retrieval error persists after {n} attempts."


@pytest.fixture
def reads(kestrune, browser, monkeypatch):
    """extract_text replaced by a reader of the real page: the text of the
    first candidate, or False when it is missing.  The calls are written
    down."""
    calls = []

    def extract_text(driver, xpaths, *args, **kwargs):
        assert driver is browser
        calls.append((list(xpaths), args, kwargs))
        try:
            return driver.find_element(By.XPATH, xpaths[0]).text
        except NoSuchElementException:
            return False

    monkeypatch.setattr(kestrune, "extract_text", extract_text)
    return calls


READ = ([APP], (), {"max_retries": 2, "retry_delay": 0.5})


@pytest.fixture
def loader_waits(kestrune, browser, monkeypatch):
    calls = []

    def wait_for_loading_elements(driver, xpaths, **kwargs):
        assert driver is browser
        calls.append((xpaths, kwargs))
        return False  # ignored

    monkeypatch.setattr(kestrune, "wait_for_loading_elements", wait_for_loading_elements)
    return calls


LOADER_WAIT = ([SPINNER], {"maxtrial": 50, "polling_interval": 1, "consecutive_not_exists": 6})


@pytest.mark.parametrize("html, shown", [
    # other letter case
    ("<h2>Something Went Wrong</h2>", "something went wrong"),
    # a line break between two words becomes one blank
    ("<p>An error occurred while<br>retrieving the data</p>", "an error occurred while retrieving the data"),
    ("<p>Portal</p><p>Sorry, the page you're looking for can't be found</p>",
     "portal sorry, the page you're looking for can't be found"),
    # Arabic, with and without the full stop
    ("<p>حدث خطأ أثناء استرجاع البيانات.</p>", "حدث خطأ أثناء استرجاع البيانات."),
    ("<p>حدث خطأ أثناء استرجاع البيانات</p>", "حدث خطأ أثناء استرجاع البيانات"),
    ("<p>رجاءً: حدث خطأ أثناء استرجاع البيانات</p><p>Retry</p>", "رجاءً: حدث خطأ أثناء استرجاع البيانات retry"),
])
def test_an_error_text_in_every_attempt(kestrune, browser, stage, reads, loader_waits, capsys, html, shown):
    schedule = stage(html)
    before = loads(browser)
    assert kestrune.check_data_error_retrieving(browser, {}) == PERSISTS
    assert output(capsys) == [
        HEADER,
        attempt(1), detected(shown), WAITING_NEXT,
        attempt(2), detected(shown), WAITING_NEXT,
        persists_after(2)]
    assert reads == [READ, READ]
    assert loader_waits == [LOADER_WAIT, LOADER_WAIT]
    assert schedule.sleeps == [0.5, 0.5]
    assert loads(browser) - before == 2


@pytest.mark.parametrize("html", [
    "<p>Welcome to the portal</p>",
    # the typographic apostrophe is another text
    "<p>Sorry, the page you’re looking for can’t be found</p>",
    # a blank and a line break between two words make two blanks
    "<pre>an error occurred while \nretrieving the data</pre>",
    "<pre>something  went wrong</pre><p>SOMETHING_WENT_WRONG</p>",
])
def test_no_error_text(kestrune, browser, stage, reads, loader_waits, capsys, html):
    schedule = stage(html)
    before = loads(browser)
    assert kestrune.check_data_error_retrieving(browser, {}) == NO_ERROR
    assert output(capsys) == [HEADER, attempt(1), clear_on(1)]
    assert reads == [READ]
    assert loader_waits == []
    assert schedule.sleeps == []
    assert loads(browser) == before


def test_error_cleared_after_a_reload(kestrune, browser, stage, reads, capsys):
    """End to end with the real loader wait: the reload shows the error and
    the spinner again; after the loader wait's first pause both are gone."""
    spinner = "<div class='ui-lib-spinner ui-lib-spinner_circle-image' style='width: 9px; height: 9px'></div>"
    schedule = stage("<p>Something went wrong</p>" + spinner, ["<p>Plot 12</p>"])
    retry_params = {"retry_delay": 0.25, "other": "kept"}
    assert kestrune.check_data_error_retrieving(browser, retry_params) == NO_ERROR
    assert output(capsys) == [
        HEADER, attempt(1), detected("something went wrong"),
        "🔍 Checking loaders...", f"🔄 Loader detected for xpath: {SPINNER}",
        *[f"✅ No loaders found ({n}/6)" for n in range(1, 7)], "✅ All loaders disappeared",
        WAITING_NEXT, attempt(2), clear_on(2)]
    assert schedule.sleeps == [1] * 6 + [0.25]
    assert retry_params == {"retry_delay": 0.25, "other": "kept"}


def test_end_to_end_with_the_real_reader(kestrune, browser, stage, capsys):
    """The module's own extract_text and loader wait: the error and the
    spinner come back with the reload and are gone after the loader wait's
    first pause."""
    capsys.readouterr()
    spinner = "<div class='ui-lib-spinner ui-lib-spinner_circle-image' style='width: 9px; height: 9px'></div>"
    schedule = stage("<p>An error occurred while<br>retrieving the data</p>" + spinner, [None, "<p>Plot 12</p>"])
    assert kestrune.check_data_error_retrieving(browser, {}) == NO_ERROR
    extracted = f"Successfully extracted text from XPath {APP}"
    assert output(capsys) == [
        HEADER, attempt(1), extracted, detected("an error occurred while retrieving the data"),
        "🔍 Checking loaders...", f"🔄 Loader detected for xpath: {SPINNER}",
        f"🔄 Loader detected for xpath: {SPINNER}",
        *[f"✅ No loaders found ({n}/6)" for n in range(1, 7)], "✅ All loaders disappeared",
        WAITING_NEXT, attempt(2), extracted, clear_on(2)]
    assert schedule.sleeps == [1] * 7 + [0.5]


@pytest.mark.parametrize("retry_params, printed, slept", [
    ({"max_retries": 0}, [HEADER, persists_after(0)], []),
    ({"max_retries": -1}, [HEADER, persists_after(-1)], []),
    ({"max_retries": 3, "retry_delay": 0.25},
     [HEADER] + [line for n in (1, 2, 3) for line in (attempt(n, 3), detected("something went wrong"), WAITING_NEXT)]
     + [persists_after(3)], [0.25] * 3),
    ({"max_retries": 1.5},
     [HEADER] + [line for n in (1, 2) for line in (attempt(n, 1.5), detected("something went wrong"), WAITING_NEXT)]
     + [persists_after(1.5)], [0.5] * 2),
])
def test_retry_params(kestrune, browser, stage, reads, loader_waits, capsys, retry_params, printed, slept):
    schedule = stage("Something went wrong")
    given = dict(retry_params)
    assert kestrune.check_data_error_retrieving(browser, retry_params) == PERSISTS
    assert output(capsys) == printed
    assert schedule.sleeps == slept
    assert retry_params == given


def test_no_container(kestrune, browser, fixture_server, reads, loader_waits, sleeps, capsys):
    """Nothing to read: each attempt fails without a reload or a pause."""
    browser.get(f"{fixture_server}/waits/paths_example.html")
    assert kestrune.check_data_error_retrieving(browser, {}) == PERSISTS
    assert output(capsys) == [HEADER, attempt(1), "Error extracting text:", attempt(2), "Error extracting text:",
                             persists_after(2)]
    assert reads == [READ, READ]
    assert loader_waits == []
    assert sleeps == []


@pytest.mark.parametrize("raised, caught", [(RuntimeError("no text"), True), (Interrupt(), False)])
def test_only_ordinary_errors_of_the_reading_are_caught(kestrune, browser, monkeypatch, sleeps, capsys, raised,
                                                         caught):
    def extract_text(*args, **kwargs):
        raise raised

    monkeypatch.setattr(kestrune, "extract_text", extract_text)
    params = {"max_retries": 1}
    if caught:
        assert kestrune.check_data_error_retrieving(browser, params) == PERSISTS
        assert output(capsys) == [HEADER, attempt(1, 1), "Error extracting text:", persists_after(1)]
    else:
        with pytest.raises(Interrupt):
            kestrune.check_data_error_retrieving(browser, params)
        assert output(capsys) == [HEADER, attempt(1, 1)]


@pytest.mark.parametrize("retry_params", [None, ["max_retries"], "max_retries"])
def test_retry_params_without_get(kestrune, browser, capsys, retry_params):
    with pytest.raises(AttributeError):
        kestrune.check_data_error_retrieving(browser, retry_params)
    assert capsys.readouterr().out == ""


# ---- find_error_messages -----------------------------------------------------------------


@pytest.mark.parametrize("data_page, messages, found", [
    ("any page", [], []),
    ("first, then third", ["first", "second", "third"], ["first", "third"]),
    ("Something Went Wrong", ["something went wrong"], []),
    ("twice: oops", ["oops", "none", "oops"], ["oops", "oops"]),
    (["a", "bc"], ["b", "bc", "a"], ["bc", "a"]),
    ("حدث خطأ أثناء استرجاع البيانات.", ["حدث خطأ أثناء استرجاع البيانات", "حدث خطأ أثناء استرجاع البيانات."],
     ["حدث خطأ أثناء استرجاع البيانات", "حدث خطأ أثناء استرجاع البيانات."]),
    ("abc", ("c", "a"), ["c", "a"]),
])
def test_find_error_messages(kestrune, capsys, data_page, messages, found):
    result = kestrune.find_error_messages(data_page, messages)
    assert result == found and type(result) is list
    assert capsys.readouterr().out == ""


@pytest.mark.parametrize("data_page, messages", [(None, ["x"]), (3, ["x"]), ("text", None), ("text", 5)])
def test_find_error_messages_bad_input(kestrune, data_page, messages):
    with pytest.raises(TypeError):
        kestrune.find_error_messages(data_page, messages)
