"""The payment workflow and the land search end to end: the real page
primitives of the module in the real headless Chromium, against the test
payment application and the test portal page; only `time` is rebound."""
import pytest

from test_land_search import EID, OWNER_COLUMNS, PLOT_COLUMNS, cells
from test_payment import (ALREADY_LINE, APP, FRAME_2_ONLY, MAIN_ROWS, PASSWORD, RULE, SUCCESS_LINE, USER, link,
                          zrc, zrc_server)  # noqa: F401  (fixtures)


def subsequence(lines, wanted):
    """The lines of `wanted` in `lines`, in order (other lines may come between)."""
    found = iter(lines)
    return all(any(line == want for line in found) for want in wanted)


def test_payment_run(kestrune, browser, zrc, sleeps, capsys):
    zrc.add(APP, MAIN_ROWS, outcomes={2: "already", 3: "pending"})

    assert kestrune.ZRC_payment(browser, APP) is None

    out = capsys.readouterr().out
    assert PASSWORD not in out
    assert zrc.logins == [(USER, PASSWORD)]
    assert zrc.paid_lines() == [(APP, 1, "cash"), (APP, 2, "cash"), (APP, 3, "cash")]
    assert [p["outcome"] for p in zrc.payments] == ["paid", "already", "pending"]

    lines = out.splitlines()
    per_line = [[RULE, f"Clicking payment button at XPath: {link(n)}", "Found 2 iframe(s) after popup opened."]
                + FRAME_2_ONLY + outcome for n, outcome in ((1, [SUCCESS_LINE]), (2, [ALREADY_LINE]), (3, []))]
    assert subsequence(lines, [f"Found element at XPath: {link(n)}" for n in (1, 2, 3)]
                       + ["No element found at index 4. Ending loop."]
                       + [text for block in per_line for text in block]
                       + ["Finished processing all payment buttons."])
    assert lines[-1] == "Finished processing all payment buttons."
    # no outcome line for the line without a message
    assert lines.count(SUCCESS_LINE) == 1 and lines.count(ALREADY_LINE) == 1


@pytest.fixture
def page(browser, fixture_server):
    browser.get(f"{fixture_server}/land/search.html")
    return browser


def test_plot_search_and_its_table(kestrune, page, sleeps, capsys):
    assert kestrune.Search_by_plot(page, "120", "Harbour", "Resid") is None

    df = kestrune.Getting_data_from_plot_search(page)

    assert list(df.columns) == PLOT_COLUMNS
    assert cells(df) == [
        [False, "Velmora", "Harbour District", "North Quay", "Road 12", "1204", "Residential", "Yes", "No"],
        [False, "Velmora", "Harbour District", "North Quay", "Road 14", "1207", "Residential", "No", "Yes"],
    ]
    lines = capsys.readouterr().out.splitlines()
    assert subsequence(lines, ["=======Enter municipality", "=======Enter Plot Number",
                               "=======Enter district or zone", "=======Enter Land Use"])


def test_owner_search_and_its_table(kestrune, page, sleeps, capsys):
    assert kestrune.search_by_owner(page, EID) is True

    df = kestrune.Getting_data_from_Owner_search(page)

    assert list(df.columns) == OWNER_COLUMNS
    assert cells(df) == [
        ["Residential", "Harbour District", "North Quay", "Road 12", "1204", "Has Status", "No Status", False],
        ["Commercial", "Old Town", "Market Square", "Road 3", "88", "No Status", "Has Status", True],
        [None, None, None, None, None, None, None, False],
    ]
    assert sleeps.count(2) >= 1
