"""The land search result readers on fixture pages in the real headless
Chromium: the owner table column by column (striped table first, hover
table second), the plot table row by row."""
import pytest
from selenium.webdriver.common.by import By

from workflow_standins import DEAD_SESSION_ERRORS, cells, spies, standins  # noqa: F401  (fixtures)

OWNER_COLUMNS = ["Land Use", "District", "Community", "Road", "Plot Number", "Status Block", "Status Mortgage",
                 "Checkbox"]
PLOT_COLUMNS = ["checkbox_selected", "municipality", "district", "community", "road", "plot Number", "Land Use",
                "has Block", "has Mortgage"]
ROW_ERROR = "Error extracting data from row:"


OWNER_PAGES = [
    # only the hover table: every column from its second XPath; the header checkbox adds a value
    ("land/owner_hover.html", [
        ["Agricultural", "الوادي", "", "Road 7", "٣٤٥", "No Status", "Has Status", True],
        ["Residential", "Old Town", "Market Square", "Road 3", "88", "Has Status", "No Status", False],
        [None, None, None, None, None, None, None, True],
    ]),
    # texts and checkboxes from the striped table, the status markers from the hover table
    ("land/owner_split.html", [
        ["Commercial", "Harbour District", "North Quay", "Road 12", "1206", "No Status", "Has Status", True],
        [None, None, None, None, None, "Has Status", "Has Status", None],
    ]),
    # class words in another order, or one word more: nothing matches
    ("land/owner_other_classes.html", []),
    ("hello.html", []),
]


@pytest.mark.parametrize("page, expected", OWNER_PAGES, ids=[p[0] for p in OWNER_PAGES])
def test_owner_table(kestrune, browser, fixture_server, capsys, page, expected):
    browser.get(f"{fixture_server}/{page}")

    df = kestrune.Getting_data_from_Owner_search(browser)

    assert list(df.columns) == OWNER_COLUMNS
    assert list(df.index) == list(range(len(expected)))
    assert cells(df) == expected
    # missing values are None, not NaN
    assert all(v is None for row, want in zip(cells(df), expected) for v, w in zip(row, want) if w is None)
    assert capsys.readouterr().out == ""


PLOT_ROWS = [
    [True, "Velmora", "Harbour District", "North Quay", "Road 12", "1204", "Residential", "Yes", "No"],
    [False, "فيلمورا", "الميناء", "", "Road 14", "١٢٠٧", "سكني", "No", "No"],
    [False, "Velmora", "Harbour District", "North Quay", "Road 16", "1211", "Commercial", "No", "Yes"],
]


def test_plot_table(kestrune, browser, fixture_server, spies, capsys):
    """Through the module's own get_element_with_retries."""
    browser.get(f"{fixture_server}/land/plot_rows.html")

    df = kestrune.Getting_data_from_plot_search(browser)

    assert list(df.columns) == PLOT_COLUMNS
    assert list(df.index) == [0, 1, 2]
    assert cells(df) == PLOT_ROWS
    assert not [v for v in df["checkbox_selected"] if isinstance(v, str)]
    # the row without a checkbox input and the row without markers are left out
    assert capsys.readouterr().out.splitlines() == [ROW_ERROR, ROW_ERROR]
    # six cells of each kept row (and of the seven-cell row) through get_element_with_retries,
    # the row and the cell's XPath positionally
    cell_calls = spies.shapes("get_element_with_retries")
    assert [c[1][1] for c in cell_calls] == [f"./td[{n}]" for n in range(2, 8)] * 4
    assert all(c[2] == {} and len(c[1]) == 2 for c in cell_calls)


def test_a_cell_that_is_not_read_keeps_its_row(kestrune, browser, fixture_server, standins, capsys):
    """get_element_with_retries gives the empty text for a cell it cannot read."""
    browser.get(f"{fixture_server}/land/plot_rows.html")

    def read(call):
        row, xpath = call.args
        return "" if xpath == "./td[7]" else row.find_element(By.XPATH, xpath).text

    standins.results["get_element_with_retries"] = read

    df = kestrune.Getting_data_from_plot_search(browser)

    assert list(df["Land Use"]) == ["", "", ""]
    assert list(df["plot Number"]) == ["1204", "١٢٠٧", "1211"]


def test_an_empty_plot_result_is_an_empty_table(kestrune, browser, fixture_server, standins, capsys):
    browser.get(f"{fixture_server}/land/search.html")

    df = kestrune.Getting_data_from_plot_search(browser)

    assert list(df.columns) == PLOT_COLUMNS
    assert len(df) == 0
    assert capsys.readouterr().out == ""
    assert standins.calls == []


def test_an_interrupt_while_reading_a_row_is_not_taken_for_a_bad_row(kestrune, browser, fixture_server, standins):
    browser.get(f"{fixture_server}/land/plot_rows.html")

    def interrupt(call):
        raise KeyboardInterrupt

    standins.results["get_element_with_retries"] = interrupt

    with pytest.raises(KeyboardInterrupt):
        kestrune.Getting_data_from_plot_search(browser)


@pytest.mark.parametrize("name", ["Getting_data_from_Owner_search", "Getting_data_from_plot_search"])
def test_a_session_that_has_died_raises(kestrune, dead_browser, standins, capsys, name):
    with pytest.raises(DEAD_SESSION_ERRORS):
        getattr(kestrune, name)(dead_browser)
    assert capsys.readouterr().out == ""
    assert standins.calls == []
