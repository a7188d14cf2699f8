"""The land search form on the test portal page, in the real headless
Chromium, with recording stand-ins for the page primitives (call shapes,
pauses, lines); the readers' tables after a search are compared cell by cell."""
import pytest
from selenium.common.exceptions import NoSuchElementException
from selenium.webdriver.common.by import By

from call_log import record_calls
from workflow_standins import DEAD_SESSION_ERRORS, cells, spies, standins, timeline  # noqa: F401  (fixtures)

CLICK = "clicking_on_element_by_all_option"
TYPE = "input_data_by_all_option"
WAIT = "wait_for_page_to_load"

PLOT_TAB = [
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/div[2]/ul/li[3]/a",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/div[2]/ul/li[3]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/app-form/form/div[2]/div[2]/ul/li[3]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/app-form/form/div[2]/div[2]/ul/li[3]/a",
]
MUNICIPALITY = ['//*[@id="select2-municipalityId_input-container"]', '//*[@id="select2-municipalityId_input-container"]']
PLOT_NUMBER = ['//*[@id="plotNumber_input"]']
DISTRICT = ['//*[@id="select2-districtId_input-container"]']
LAND_USE = ['//*[@id="select2-landuseId_input-container"]']
PANEL_SEARCH = ["/html/body/span/span/span[1]/input", "/html/body/span/span/span[1]"]
FIRST_OPTION = ["/html/body/span/span/span[2]/ul/li[1]"]
SEARCH_BUTTON = [
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/div[2]/div/div[3]/app-list/app-form/form/div[2]/div[2]/div/button[2]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/div[2]/div/div[3]/app-list/app-form/form/div[2]/div[2]/div/button[2]/i",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/app-form/form/div[2]/div[2]/div/div[3]/app-list/app-form/form/div[2]/div[2]/div/button[2]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/app-form/form/div[2]/div[2]/div/div[3]/app-list/app-form/form/div[2]/div[2]/div/button[2]/i",
]
OWNER_TAB = [
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div[1]/div[2]/ul/li[1]/a",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/app-form/form/div[2]/div[2]/ul/li[1]",
]
NATIONAL_NUMBER = '//*[@id="nationalNumber_input"]'
OWNER_CHECKBOX = [
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/app-form/form/div[2]/div[2]/div/div[1]/app-list/div/div[2]/table/tbody/tr/td[1]/label",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div[1]/div[2]/div/div[1]/app-list/div/div[2]/table/tbody/tr/td[1]/label",
]
LOADING = "/html/body/div[3]/div[1]/div[2]/div[3]"
EID = "784-1987-1234567-1"

FIVE = {"max_retries": 5}


def typing(field_type):
    return {"calender_date": None, "max_attempts": 3, "timeout": 10, "scroll": False, "input_delay": 2,
            "field_type": field_type}


@pytest.fixture
def page(browser, fixture_server):
    browser.get(f"{fixture_server}/land/search.html")
    return browser


def open_plot_tab(browser):
    browser.find_element(By.XPATH, PLOT_TAB[0]).click()


def shown(browser, element_id):
    return browser.find_element(By.ID, element_id).text


FIELD_CASES = [
    ("enter_municipality", (MUNICIPALITY, ["Velmora"], PANEL_SEARCH, FIRST_OPTION), "=======Enter municipality",
     lambda b, a: [(CLICK, (b, a[0], [""]), FIVE), (TYPE, (b, a[2], [""], a[1]), typing("others")),
                   (CLICK, (b, a[3], [""]), FIVE), ("sleep", (2,), {})],
     ("select2-municipalityId_input-container", "Velmora")),
    ("enter_plot_number", (PLOT_NUMBER, ["12", "04"]), "=======Enter Plot Number",
     lambda b, a: [(TYPE, (b, a[0], [""], a[1]), typing("Text_field")), ("sleep", (4,), {})],
     None),
    ("enter_district_or_zone", (DISTRICT, "Harbour", PANEL_SEARCH, FIRST_OPTION), "=======Enter district or zone",
     lambda b, a: [(CLICK, (b, a[0], [""]), FIVE), (TYPE, (b, a[2], [""], [a[1]]), typing("others")),
                   (CLICK, (b, a[3], [""]), FIVE), ("sleep", (1,), {})],
     ("select2-districtId_input-container", "Harbour District")),
    ("enter_land_use", (LAND_USE, PANEL_SEARCH, "Resid", FIRST_OPTION), "=======Enter Land Use",
     lambda b, a: [(CLICK, (b, a[0], [""]), FIVE), ("sleep", (2,), {}), (TYPE, (b, a[1], [""], [a[2]]), typing("others")),
                   ("sleep", (2,), {}), (CLICK, (b, a[3], [""]), FIVE)],
     ("select2-landuseId_input-container", "Residential")),
]


@pytest.mark.parametrize("name, args, line, expected, chosen", FIELD_CASES, ids=[c[0] for c in FIELD_CASES])
def test_field_functions(kestrune, page, timeline, capsys, name, args, line, expected, chosen):
    open_plot_tab(page)
    args = tuple(list(a) if isinstance(a, list) else a for a in args)

    assert getattr(kestrune, name)(page, *args) is None

    assert capsys.readouterr().out == line + "\n"
    assert timeline.shapes() == expected(page, args)
    # lists the caller gave reach the primitives as the very same objects
    for call in timeline.calls:
        for given in call.args[1:]:
            if isinstance(given, list) and any(given == a for a in args):
                assert any(given is a for a in args)
    if chosen:
        assert shown(page, chosen[0]) == chosen[1]
    else:
        # the field was emptied first, then each item typed
        assert page.find_element(By.ID, "plotNumber_input").get_attribute("value") == "1204"


FIELDS = ("enter_municipality", "enter_plot_number", "enter_district_or_zone", "enter_land_use")


@pytest.mark.parametrize(
    "option, searches",
    [((), 1), ((True,), 2), ((1,), 2), (("yes",), 2), ((None,), 1), ((0,), 1), (("",), 1)],
    ids=repr,
)
def test_search_by_plot_calls_the_fields_through_the_namespace(kestrune, page, timeline, monkeypatch, capsys,
                                                               option, searches):
    fields = record_calls(monkeypatch, kestrune, FIELDS)

    assert kestrune.Search_by_plot(page, ["1", "2"], "Harbour", "Resid", *option) is None

    names = [c[0] for c in fields]
    assert names == ["enter_municipality", "enter_plot_number", "enter_district_or_zone", "enter_land_use"]
    (_, m, mk), (_, p, pk), (_, d, dk), (_, u, uk) = fields
    assert mk == pk == dk == uk == {}
    assert m == (page, MUNICIPALITY, ["Velmora"], PANEL_SEARCH, FIRST_OPTION)
    assert p[0] is page and p[1] == PLOT_NUMBER and p[2] == ["1", "2"]
    assert d == (page, DISTRICT, "Harbour", PANEL_SEARCH, FIRST_OPTION)
    assert u == (page, LAND_USE, PANEL_SEARCH, "Resid", FIRST_OPTION)
    # one search-box list and one option list serve all three drop-downs
    assert m[3] is d[3] is u[2] and m[4] is d[4] is u[4]

    assert timeline.shapes() == [(CLICK, (page, PLOT_TAB, ["Search By Plot"]), FIVE)] + [
        (CLICK, (page, SEARCH_BUTTON, ["Search"]), FIVE)] * searches
    clicks = timeline.calls
    assert clicks[-1].args[1] is clicks[1].args[1] and clicks[-1].args[2] is clicks[1].args[2]
    assert shown(page, "searches") == str(searches)
    assert capsys.readouterr().out == ""


PLOT_COLUMNS = ["checkbox_selected", "municipality", "district", "community", "road", "plot Number", "Land Use",
                "has Block", "has Mortgage"]


def test_plot_search_then_its_results(kestrune, page, spies):
    """Through the module's own primitives."""
    kestrune.Search_by_plot(page, "120", "Harbour", "Resid")

    # the municipality is always Velmora; the plot number field was cleared first
    assert shown(page, "select2-municipalityId_input-container") == "Velmora"
    assert page.find_element(By.ID, "plotNumber_input").get_attribute("value") == "120"
    assert [c.args[0] for c in spies.calls if c.name == "sleep"] == [2, 4, 1, 2, 2]
    assert [c.name for c in spies.calls if c.name != "sleep"] == [CLICK] + [CLICK, TYPE, CLICK, TYPE] + [
        CLICK, TYPE, CLICK] * 2 + [CLICK]
    assert spies.lines == ["=======Enter municipality", "=======Enter Plot Number", "=======Enter district or zone",
                           "=======Enter Land Use"]

    df = kestrune.Getting_data_from_plot_search(page)

    assert list(df.columns) == PLOT_COLUMNS
    assert list(df.index) == [0, 1]
    assert cells(df) == [
        [False, "Velmora", "Harbour District", "North Quay", "Road 12", "1204", "Residential", "Yes", "No"],
        [False, "Velmora", "Harbour District", "North Quay", "Road 14", "1207", "Residential", "No", "Yes"],
    ]
    assert all(type(v) is not str for v in df["checkbox_selected"])


OWNER_COLUMNS = ["Land Use", "District", "Community", "Road", "Plot Number", "Status Block", "Status Mortgage",
                 "Checkbox"]


def test_owner_search_ticks_the_first_row(kestrune, page, spies):
    """Through the module's own primitives."""
    assert kestrune.search_by_owner(page, EID) is True

    assert spies.shapes() == [
        (CLICK, (page, OWNER_TAB, ["Search Owner"]), FIVE),
        (WAIT, (page, LOADING), {}),
        (TYPE, (page, [NATIONAL_NUMBER], [""], [EID]), typing("Text_field")),
        ("sleep", (2,), {}),
        (CLICK, (page, OWNER_CHECKBOX, [" "]), {"max_retries": 5, "timeout": 5, "scroll": True}),
        (WAIT, (page, LOADING), {}),
    ]
    assert spies.lines == []
    # the loading indicator had gone by each wait's end
    assert shown(page, "loading") == ""

    df = kestrune.Getting_data_from_Owner_search(page)

    # the header checkbox comes first: one value more than the text columns
    assert list(df.columns) == OWNER_COLUMNS
    assert cells(df) == [
        ["Residential", "Harbour District", "North Quay", "Road 12", "1204", "Has Status", "No Status", False],
        ["Commercial", "Old Town", "Market Square", "Road 3", "88", "No Status", "Has Status", True],
        [None, None, None, None, None, None, None, False],
    ]


def test_owner_search_presses_enter_when_typing_failed(kestrune, page, timeline):
    timeline.results[TYPE] = lambda call: False

    assert kestrune.search_by_owner(page, EID) is True

    # Enter searched the empty field: a result table without rows; the tick found nothing
    assert page.find_elements(By.CSS_SELECTOR, "#owner-results table")
    assert not page.find_elements(By.CSS_SELECTOR, "#owner-results tbody tr")
    assert [c.name for c in timeline.calls] == [CLICK, WAIT, TYPE, "sleep", CLICK, WAIT]


def test_owner_search_without_the_input_ends_at_the_lookup(kestrune, browser, fixture_server, timeline):
    browser.get(f"{fixture_server}/hello.html")

    with pytest.raises(NoSuchElementException):
        kestrune.search_by_owner(browser, EID)

    assert [c.name for c in timeline.calls] == [CLICK, WAIT, TYPE]


def test_owner_search_on_a_session_that_has_died(kestrune, dead_browser, spies):
    """The primitives report their failures; the direct lookup raises."""
    with pytest.raises(DEAD_SESSION_ERRORS):
        kestrune.search_by_owner(dead_browser, EID)
    assert [c.name for c in spies.calls] == [CLICK, WAIT, TYPE]
