"""application_details_formatting: a details text into the one-row table of
its six labelled fields."""

import pandas as pd
import pytest

COLUMNS = ["Service", "Application Number", "Application Start Date", "On Behalf Of", "Submit Date",
           "Current Inbox"]


def row(**cells):
    names = {"service": "Service", "number": "Application Number", "start": "Application Start Date",
             "behalf": "On Behalf Of", "submit": "Submit Date", "inbox": "Current Inbox"}
    out = {column: None for column in COLUMNS}
    for key, value in cells.items():
        out[names[key]] = value
    return out


FULL = (
    "Service\nPlot Survey\n"
    "Application Number\n202400000003\n"
    "Application Start Date\n2024-03-01 09:15\n"
    "On Behalf Of\nSam Khoury\n"
    "Submit Date\n2024-03-02 10:20 AM\n"
    "Current Inbox\nSurvey Review Team"
)

CASES = [
    ("full panel, values on their own lines", FULL,
     row(service="Plot Survey", number="202400000003", start="2024-03-01 09:15", behalf="Sam Khoury",
         submit="2024-03-02 10:20 ", inbox="Survey Review Team")),
    ("number alone", "Application Number 123456789012", row(number="123456789012")),
    ("number made of letters", "Application Number ABC123", row()),
    ("labels are case-sensitive", "application number 123456789012\nservice Plot", row()),
    ("empty value line takes the next line", "Service\n\nApplication Number 5\nOn Behalf Of\nCurrent Inbox Desk",
     row(service="Application Number 5", number="5", behalf="Current Inbox Desk", inbox="Desk")),
    ("date keeps the blank before a suffix", "Submit Date 2024-03-02 10:20 PM", row(submit="2024-03-02 10:20 ")),
    ("date with commas and seconds", "Application Start Date 2024-01-01, 09:00:00 UTC",
     row(start="2024-01-01, 09:00:00 ")),
    ("first occurrence wins inside a caption", "Service Request Form\nService Plot Survey",
     row(service="Request Form")),
    ("Arabic-Indic digits are digits", "Application Number ٢٠٢٤٠١", row(number="٢٠٢٤٠١")),
    ("Arabic values", "On Behalf Of سامي خوري\nCurrent Inbox مكتب المساحة",
     row(behalf="سامي خوري", inbox="مكتب المساحة")),
    ("carriage return stays in a line value", "Service Plot\r\nCurrent Inbox\tDesk\r\n",
     row(service="Plot\r", inbox="Desk\r")),
    ("value is not stripped", "Current Inbox   Desk  ", row(inbox="Desk  ")),
    ("label without any value", "Service", row()),
]


@pytest.mark.parametrize("text, expected", [case[1:] for case in CASES], ids=[case[0] for case in CASES])
def test_formatting_cases(kestrune, capsys, text, expected):
    df = kestrune.application_details_formatting(text)
    assert isinstance(df, pd.DataFrame)
    assert list(df.columns) == COLUMNS
    assert list(df.index) == [0]
    got = {column: df.at[0, column] for column in COLUMNS}
    assert got == expected
    for column in COLUMNS:
        if expected[column] is None:
            assert got[column] is None, column
    assert capsys.readouterr().out == ""


@pytest.mark.parametrize("text", [None, False, "", 0, []])
def test_formatting_nothing_read(kestrune, capsys, text):
    df = kestrune.application_details_formatting(text)
    assert isinstance(df, pd.DataFrame)
    assert df.empty and list(df.columns) == [] and len(df.index) == 0
    assert capsys.readouterr().out == "Failed to extract application details text.\n"


def test_formatting_non_text_value(kestrune):
    with pytest.raises(TypeError):
        kestrune.application_details_formatting(12345)
