"""The searchable drop-down enter_field_data: its calls of the two
primitives through the namespace, and a script-filtered drop-down filled
end to end in headless Chromium (fixtures/typing/dropdown.html)."""
import pytest
from selenium.webdriver.common.by import By

FIELD = ["//div[@id='city-field']"]
SEARCH = ["//input[@id='search']"]
FIRST_OPTION = ["(//ul[@id='options']/li[not(@hidden)])[1]"]


class Primitives:
    """Records the calls of both primitives in one list."""

    def __init__(self, results=(False, False, False), raises=None):
        self.calls = []
        self.results = list(results)
        self.raises = raises

    def _record(self, name, args, kwargs):
        self.calls.append((name, args, kwargs))
        if self.raises is not None and len(self.calls) == self.raises[0]:
            raise self.raises[1]
        return self.results[len(self.calls) - 1]

    def click(self, *args, **kwargs):
        return self._record("click", args, kwargs)

    def type(self, *args, **kwargs):
        return self._record("type", args, kwargs)


@pytest.fixture
def primitives(kestrune, monkeypatch):
    def install(**options):
        recorder = Primitives(**options)
        monkeypatch.setattr(kestrune, "clicking_on_element_by_all_option", recorder.click)
        monkeypatch.setattr(kestrune, "input_data_by_all_option", recorder.type)
        return recorder

    return install


@pytest.mark.parametrize("results", [(True, True, True), (False, False, False)], ids=["all succeed", "all fail"])
def test_call_shapes(kestrune, primitives, sleeps, capsys, results):
    rec = primitives(results=results)
    driver, field, box, option = object(), ["//f"], ["//i"], ["//o"]
    assert kestrune.enter_field_data(driver, field, box, "Al Ain", option) is None
    assert capsys.readouterr().out.splitlines() == ["======= Entering Field"]
    assert [(name, args, kwargs) for name, args, kwargs in rec.calls] == [
        ("click", (driver, field, [""]), {"max_retries": 5}),
        ("type", (driver, box, [""], "Al Ain"),
         {"calender_date": None, "max_attempts": 3, "timeout": 10, "scroll": False, "input_delay": 2,
          "field_type": "others"}),
        ("click", (driver, option, [""]), {"max_retries": 5}),
    ]
    # The candidate lists are handed on as received; each primitive gets a new text list.
    (_, first, _), (_, second, _), (_, third, _) = rec.calls
    assert first[1] is field and second[1] is box and third[1] is option
    assert len({id(first[2]), id(second[2]), id(third[2])}) == 3
    assert sleeps == [2]


def test_label_and_errors(kestrune, primitives, sleeps, capsys):
    primitives()
    kestrune.enter_field_data(None, [], [], "v", [], field_name=42)
    assert capsys.readouterr().out.splitlines() == ["======= Entering 42"]
    # An error of a primitive ends the sequence: no later step, no closing pause.
    sleeps.clear()
    rec = primitives(raises=(2, ValueError("typing broke")))
    with pytest.raises(ValueError, match="typing broke"):
        kestrune.enter_field_data(None, [], [], "v", [], "City")
    assert [name for name, _, _ in rec.calls] == ["click", "type"]
    assert sleeps == []


@pytest.fixture
def dropdown(browser, fixture_server):
    browser.get(fixture_server + "/typing/dropdown.html")
    return browser


def test_filled_end_to_end(kestrune, dropdown, sleeps, capsys):
    assert kestrune.enter_field_data(dropdown, FIELD, SEARCH, "ain", FIRST_OPTION, "City") is None
    assert dropdown.find_element(By.ID, "chosen").text == "Al Ain"
    assert dropdown.find_element(By.ID, "search").get_property("value") == "ain"
    # The value is typed without being shown ("others").
    assert capsys.readouterr().out.splitlines() == [
        "======= Entering City",
        "Attempt 1 to click element with XPath: '//div[@id='city-field']'",
        "Clicked successfully on element with XPath: //div[@id='city-field']",
        "Attempt 1 to input data using XPath: '//input[@id='search']'",
        "Data input successfullysssssssssssssssssssss using XPath: '//input[@id='search']'",
        "Attempt 1 to click element with XPath: '(//ul[@id='options']/li[not(@hidden)])[1]'",
        "Clicked successfully on element with XPath: (//ul[@id='options']/li[not(@hidden)])[1]",
    ]
    assert sleeps == [2, 2]
