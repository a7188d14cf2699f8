"""Table rows and text similarity: the list table's row checkbox in a real
browser, the first table row meeting enough criteria, and the similarity
ratio of two texts."""

import pandas as pd
import pytest
from selenium.common.exceptions import ElementClickInterceptedException

WITH_FORM = (
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/app-form/form/div[2]/div[2]/div/div[1]"
    "/app-list/div/div[3]/table/tbody/tr[{}]/td[1]/label/span"
)
WITHOUT_FORM = (
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div[1]/div[2]/div/div[1]"
    "/app-list/div/div[3]/table/tbody/tr[{}]/td[1]/label/span"
)


# ---- click_checkbox_by_row -----------------------------------------------------------


def open_table(browser, fixture_server, query):
    browser.get(f"{fixture_server}/waits/checkbox.html?{query}")


def ticked(browser):
    return browser.execute_script(
        "return Array.from(document.querySelectorAll('input[type=checkbox]')).map((b) => b.checked);")


def could_not(row, template):
    return f"Could not click checkbox at row {row} using XPath: {template.format(row)}. Error:"


def clicked(row, template):
    return f"Successfully clicked checkbox at row {row} using XPath: {template.format(row)}"


@pytest.mark.parametrize("query, row, lines, ticks", [
    # the list inside the form component: the first layout clicks
    ("layout=form", 2, [clicked(2, WITH_FORM)], [False, True, False]),
    # the list alone: the first layout finds nothing, the second clicks
    ("layout=list", 3, [could_not(3, WITH_FORM), clicked(3, WITHOUT_FORM)], [False, False, True]),
    # rows the table does not have
    ("layout=list", 0, [could_not(0, WITH_FORM), could_not(0, WITHOUT_FORM),
                        "Failed to click checkbox at row 0 after trying all base XPaths."], [False] * 3),
    ("layout=form", 4, [could_not(4, WITH_FORM), could_not(4, WITHOUT_FORM),
                        "Failed to click checkbox at row 4 after trying all base XPaths."], [False] * 3),
    # found but not interactable: counted as a failed layout
    ("layout=form&hidden=1", 1, [could_not(1, WITH_FORM), could_not(1, WITHOUT_FORM),
                                 "Failed to click checkbox at row 1 after trying all base XPaths."], [False] * 3),
])
def test_click_checkbox_by_row(kestrune, browser, fixture_server, sleeps, capsys, query, row, lines, ticks):
    open_table(browser, fixture_server, query)
    assert kestrune.click_checkbox_by_row(browser, row) is None
    assert capsys.readouterr().out.splitlines() == lines
    assert ticked(browser) == ticks
    # the pause follows a success only
    assert sleeps == ([2] if any(line.startswith("Successfully") for line in lines) else [])


def test_click_checkbox_refused_for_another_reason(kestrune, browser, fixture_server, sleeps, capsys):
    """A sheet over the table intercepts the click: that error reaches the
    caller, nothing is printed and the second layout is not tried."""
    open_table(browser, fixture_server, "layout=form&cover=1")
    with pytest.raises(ElementClickInterceptedException):
        kestrune.click_checkbox_by_row(browser, 1)
    assert capsys.readouterr().out == ""
    assert sleeps == []
    assert ticked(browser) == [False] * 3


# ---- find_matching_row -----------------------------------------------------------------


def table(index=None):
    return pd.DataFrame({" Plot Number": ["12", "12 ", 12, "7"],
                         "STATUS": ["Inactive", "Active", "Active", "Active"],
                         "Owner": ["A", "B", "C", "D"]},
                        index=index)


@pytest.mark.parametrize("criteria, threshold, expected", [
    # the example: one criterion of two is met in row 0, which meets 0.5
    ({"Plot Number ": "12", "Status": "Active"}, 0.5, 0),
    # values are compared as they stand: "12 " and the number 12 are not "12"
    ({"plot number": "12", "status": "Active"}, 1, -1),
    ({"plot number": 12, "status": "Active"}, 1, 2),
    # the first row that qualifies wins, not the one with most matches
    ({"status": "Active", "owner": "D"}, 0.5, 1),
    ({"status": "Active", "owner": "D"}, 1, 3),
    # threshold 0: the first row of any table; above 1: never
    ({"owner": "nobody"}, 0, 0),
    ({"owner": "D"}, 1.01, -1),
    # a key without such a column counts but never matches
    ({"owner": "C", "missing": "C"}, 0.5, 2),
    ({"owner": "C", "missing": "C"}, 0.51, -1),
    # keys that normalise alike: one entry with the value of the last
    ({"Owner": "A", " OWNER ": "B"}, 1, 1),
    # no criteria: no row can meet a share of them
    ({}, 0, -1),
    ({}, 0.5, -1),
])
@pytest.mark.parametrize("index", [None, ["r0", "r1", "r2", "r3"], [30, 20, 10, 0]])
def test_find_matching_row(kestrune, criteria, threshold, expected, index):
    df = table(index)
    given = dict(criteria)
    result = kestrune.find_matching_row(df, criteria, threshold)
    # the index label of the row, not its position
    assert result == (expected if expected == -1 or index is None else index[expected])
    # the caller's table carries the normalised labels; its criteria are untouched
    assert list(df.columns) == ["plot number", "status", "owner"]
    assert criteria == given


def test_find_matching_row_default_threshold_and_empty_table(kestrune):
    df = table(["a", "b", "c", "d"])
    assert kestrune.find_matching_row(df, {"Plot Number ": "7", "STATUS": "Inactive"}) == "a"
    empty = pd.DataFrame(columns=[" Plot Number", "STATUS"])
    assert kestrune.find_matching_row(empty, {"status": "Active"}) == -1
    assert kestrune.find_matching_row(empty, {}) == -1
    assert list(empty.columns) == ["plot number", "status"]


@pytest.mark.parametrize("criteria, error", [
    ({1: "x"}, AttributeError),         # a key that is no text
    (["status"], AttributeError),       # no mapping
    (None, AttributeError),
])
def test_find_matching_row_bad_criteria_after_relabelling(kestrune, criteria, error):
    df = table()
    with pytest.raises(error):
        kestrune.find_matching_row(df, criteria)
    assert list(df.columns) == ["plot number", "status", "owner"]


# ---- similar ----------------------------------------------------------------------------


@pytest.mark.parametrize("a, b, ratio", [
    ("abcd", "abxd", 0.75),          # blocks of 2 and 1: 2 * 3 / 8
    ("same text", "same text", 1.0),
    ("abc", "xyz", 0.0),
    ("", "", 1.0),
    ("", "abc", 0.0),
    ("شارع الملك", "شارع الملك", 1.0),
    # 199 characters: no popular characters yet, five single "a" blocks
    ("xa" * 5, "yz" + "a" * 197, 10 / 209),
    # 200 characters: "a" is popular and starts no block
    ("xa" * 5, "yz" + "a" * 198, 0.0),
    # a block found without the popular character is extended over it
    ("ba", "b" + "a" * 198 + "c", 4 / 202),
])
def test_similar(kestrune, a, b, ratio):
    assert kestrune.similar(a, b) == ratio


def test_similar_uses_the_namespace_matcher(kestrune, monkeypatch):
    calls = []

    class Matcher:
        def __init__(self, *args):
            calls.append(args)

        def ratio(self):
            return 0.25

    monkeypatch.setattr(kestrune, "SequenceMatcher", Matcher)
    assert kestrune.similar("x", "y") == 0.25
    assert calls == [(None, "x", "y")]
