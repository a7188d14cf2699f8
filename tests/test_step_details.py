"""Step details map: parse_application_details and get_step_value."""
import collections

import pytest

import quendrolix.kestrune as kestrune

PANEL = "Application Details\nService\nPlot survey\nApplication Number\n202412345678"


def rec(step, value):
    return {"step": step, "value": value}


@pytest.mark.parametrize("records, expected", [
    ([], {}),
    ([rec("Panel", PANEL)], {"Panel": {"Service": "Plot survey", "Application Number": "202412345678"}}),
    # A final label without a value line is dropped.
    ([rec("Panel", PANEL + "\nSubmit Date")],
     {"Panel": {"Service": "Plot survey", "Application Number": "202412345678"}}),
    ([rec("Heading", "Only a heading")], {"Heading": {}}),
    ([rec("Two", "Heading\nLabel")], {"Two": {}}),
    ([rec("Three", "Heading\nLabel\nValue")], {"Three": {"Label": "Value"}}),
    ([rec("Empty", "")], {"Empty": {}}),
    ([{"step": "No value"}], {"No value": {}}),
    ([{"value": "H\nL\nV"}], {None: {"L": "V"}}),
    # Blank lines go before pairing: the label pairs with the next non-empty line.
    ([rec("Blank", "Heading\nLabel\n   \n\nValue\nNext\n\tNext value  ")],
     {"Blank": {"Label": "Value", "Next": "Next value"}}),
    ([rec("Leading blanks", "\n\n  Heading \n Label \n Value ")], {"Leading blanks": {"Label": "Value"}}),
    # CRLF goes with the strip; inner blanks stay; a lone CR is no separator.
    ([rec("CRLF", "Heading\r\nOn Behalf Of\r\nMr  A  B\r\n")], {"CRLF": {"On Behalf Of": "Mr  A  B"}}),
    ([rec("CR", "Heading\rLabel\rValue")], {"CR": {}}),
    # Other Unicode line breaks are not separators either.
    ([rec("LS", "Heading\nLabel\u2028Value\nX")], {"LS": {"Label\u2028Value": "X"}}),
    ([rec("Arabic", "تفاصيل الطلب\nرقم الطلب\n٢٠٢٤١٢٣٤٥٦٧٨")], {"Arabic": {"رقم الطلب": "٢٠٢٤١٢٣٤٥٦٧٨"}}),
    # A label seen twice keeps its first place and takes the later value.
    ([rec("Twice", "H\nA\n1\nB\n2\nA\n3")], {"Twice": {"A": "3", "B": "2"}}),
    # The same step again replaces the whole inner mapping and keeps its place.
    ([rec("S", "H\nA\n1\nB\n2"), rec("T", "H\nX\n9"), rec("S", "H\nC\n3")], {"S": {"C": "3"}, "T": {"X": "9"}}),
])
def test_parse_application_details(records, expected):
    got = kestrune.parse_application_details(records)
    assert got == expected
    assert list(got) == list(expected)
    for step in expected:
        assert list(got[step]) == list(expected[step])


def test_keys_are_the_records_own_objects_and_arguments_stay_unchanged():
    name = ("step", 1)
    records = (rec(name, "H\nL\nV"),)
    snapshot = [dict(r) for r in records]
    got = kestrune.parse_application_details(iter(records))
    assert next(iter(got)) is name
    assert [dict(r) for r in records] == snapshot


def test_any_mapping_with_get_serves():
    class Record:
        def __init__(self, value):
            self.value = value

        def get(self, key, *default):
            return {"step": "Own"}.get(key, self.value) if key == "step" else self.value

    got = kestrune.parse_application_details([Record("H\nL\nV"), collections.OrderedDict(step="O", value="H\nA\nB")])
    assert got == {"Own": {"L": "V"}, "O": {"A": "B"}}


@pytest.mark.parametrize("records, error, message", [
    ([rec("Fine", PANEL), rec("Not found", False)], AttributeError, "'bool' object has no attribute 'split'"),
    ([rec("None", None)], AttributeError, "'NoneType' object has no attribute 'split'"),
    ([rec("Bytes", b"H\nL\nV")], TypeError, None),
    ([["step", "value"]], AttributeError, "'list' object has no attribute 'get'"),
    (5, TypeError, "'int' object is not iterable"),
    ([rec(["unhashable"], "H\nL\nV")], TypeError, "unhashable type: 'list'"),
])
def test_parse_errors_reach_the_caller(records, error, message):
    with pytest.raises(error) as raised:
        kestrune.parse_application_details(records)
    if message:
        assert str(raised.value) == message


DETAILS = {"Panel": {"Service": "Plot survey", "Empty": ""}, None: {"L": "V"}}


@pytest.mark.parametrize("step, key, expected", [
    ("Panel", "Service", "Plot survey"),
    ("Panel", "Empty", ""),
    ("Panel", "Missing", None),
    ("Missing", "Service", None),
    (None, "L", "V"),
])
def test_get_step_value(step, key, expected):
    assert kestrune.get_step_value(DETAILS, step, key) == expected
    assert kestrune.get_step_value(data_dict=DETAILS, step_name=step, key=key) == expected


def test_get_step_value_on_what_parse_returns():
    details = kestrune.parse_application_details([rec("Panel", PANEL)])
    assert kestrune.get_step_value(details, "Panel", "Application Number") == "202412345678"


@pytest.mark.parametrize("data, key, error", [
    ([("Panel", {})], "Service", AttributeError),
    ({"Panel": "not a mapping"}, "Service", AttributeError),
    ({"Panel": {}}, "Service", None),
    ({}, "Service", None),
    # The label is looked up in the empty fallback too, as dict.get does.
    ({}, ["unhashable"], TypeError),
    ({"Panel": {}}, {"unhashable": 1}, TypeError),
])
def test_get_step_value_errors(data, key, error):
    if error:
        with pytest.raises(error):
            kestrune.get_step_value(data, "Panel", key)
    else:
        assert kestrune.get_step_value(data, "Panel", key) is None


def test_get_step_value_uses_a_mappings_own_get():
    class Logged(dict):
        def get(self, *args):
            calls.append(args)
            return super().get(*args)

    calls = []
    inner = Logged(Service="Plot")
    outer = Logged(Panel=inner)
    assert kestrune.get_step_value(outer, "Panel", "Service") == "Plot"
    assert calls == [("Panel", {}), ("Service", None)]
    assert kestrune.get_step_value(Logged(), "Panel", "Service") is None
