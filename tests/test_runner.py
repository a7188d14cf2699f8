"""Step runner run_steps: call shapes, printed lines and sleeps, with every
callee, `print` and `time` bound to recorders in the module namespace."""
import pytest

import quendrolix.kestrune as kestrune
from call_log import CallLog

CALLEES = ("clicking_on_element_by_all_option", "input_data_by_all_option", "extract_text",
           "export_network_logs", "detect_language", "extract_application_number")
EMPTY_CONTEXT = {"switch_lang": None, "app_cancel_No": None}
WARN = "\u26a0\ufe0f Error during '"
# The text helpers as the module binds them, for stand-ins that record and pass on.
REAL_EXTRACT_NUMBER = kestrune.extract_application_number
REAL_DETECT_LANGUAGE = kestrune.detect_language


class Run(CallLog):
    """call_log's one event log for everything the runner does (prints,
    sleeps, calls of the callees and of the session's `get`, in order), with
    each printed line's items kept apart, and `results` mapping a callee's
    name to its value, an exception to raise or a function of the arguments."""

    def __init__(self, monkeypatch):
        super().__init__(kestrune, monkeypatch)
        self.results = {}
        for name in CALLEES:
            self.bind(name, effect=self._answer(name))

    def _print(self, *args, **kwargs):
        self.events.append(("print",) + args)

    def _answer(self, name):
        def answer(*args, **kwargs):
            result = self.results.get(name)
            if isinstance(result, BaseException):
                raise result
            if callable(result):
                return result(*args, **kwargs)
            return result

        return answer

    def __call__(self, steps, **kwargs):
        args = dict(web_app_name="Portal", file_path="perf.csv", Base_path="shots", SERVICE_NAME="unused",
                    Screenshots_path="unused-shots", sleep_time=0.25)
        args.update(kwargs)
        return kestrune.run_steps(self.driver, steps, **args)

    def lines(self):
        return [e[1:] for e in self.events if e[0] == "print"]


@pytest.fixture
def run(monkeypatch, app_number_unbound):
    return Run(monkeypatch)


def banner(name):
    return ("print", f"\n=== STEP: {name} ===")


def export(run, name, **overrides):
    kwargs = dict(file_path="perf.csv", step_type=name, action_type=name, Base_path="shots")
    kwargs.update(overrides)
    return ("export_network_logs", (run.driver, f"Portal - {name}", "unused-shots"), kwargs)


def tail(run, name, delay):
    """What every completed step ends with."""
    return [("sleep", delay), export(run, name), ("sleep", 0.25)]


# ---- the four actions ---------------------------------------------------------------------

def test_each_action_exact_calls_lines_and_sleeps(run):
    click_xpaths, click_labels = ["//button", ""], ["Next"]
    input_xpaths = ["//input[@id='plot']"]
    read_xpaths = ["//div[@id='panel']"]
    run.results["extract_text"] = "Heading\nLabel\nValue"
    steps = [
        ["Open", "get_url", [], [], 1, ["http://127.0.0.1:1/page.html"]],
        ("Press next", "click", click_xpaths, click_labels, 2),
        ["Type plot", "input", input_xpaths, ["ignored"], 0, ["12", "34", "56"]],
        ["Read panel", "Scrap_data", read_xpaths, [], 0.5],
        ["Nothing", "Click", ["//x"], ["y"], 3],
    ]
    context, values = run(steps)

    assert context == EMPTY_CONTEXT and list(context) == ["switch_lang", "app_cancel_No"]
    assert values == [{"step": "Read panel", "value": "Heading\nLabel\nValue"}]
    assert list(values[0]) == ["step", "value"]

    inputs = run.calls("input_data_by_all_option")
    input_kwargs = dict(max_attempts=3, timeout=10, scroll=False, input_delay=1)
    assert run.events == (
        [banner("Open"), ("get", ("http://127.0.0.1:1/page.html",), {}),
         ("print", "\U0001f310 Navigated to: http://127.0.0.1:1/page.html")] + tail(run, "Open", 1)
        + [banner("Press next"),
           ("clicking_on_element_by_all_option", (run.driver, click_xpaths, click_labels),
            dict(max_retries=2, scroll=True))] + tail(run, "Press next", 2)
        + [banner("Type plot")]
        + [("input_data_by_all_option", (run.driver, input_xpaths, [""], [v], [v]), input_kwargs)
           for v in ("12", "34", "56")] + tail(run, "Type plot", 0)
        + [banner("Read panel"),
           ("extract_text", (run.driver, read_xpaths), dict(max_retries=3, retry_delay=1, waittime=3))]
        + tail(run, "Read panel", 0.5)
        + [banner("Nothing")] + tail(run, "Nothing", 3)
    )
    # The caller's lists are passed on as they are ...
    click = run.calls("clicking_on_element_by_all_option")[0]
    assert click[1][1] is click_xpaths and click[1][2] is click_labels
    assert all(call[1][1] is input_xpaths for call in inputs)
    assert run.calls("extract_text")[0][1][1] is read_xpaths
    # ... while every typing call gets three lists of its own.
    made = [lst for call in inputs for lst in call[1][2:]]
    assert len({id(lst) for lst in made}) == len(made) == 9
    assert all(type(lst) is list for lst in made)


def test_step_value_record_holds_the_step_name_object_and_results_are_new(run):
    name = ("tuple", "as", "name")
    run.results["extract_text"] = ""
    first = run([[name, "Scrap_data", ["//p"], [], 0]])
    second = run([[name, "Scrap_data", ["//p"], [], 0]])
    assert type(first) is tuple and len(first) == 2
    assert first[1][0]["step"] is name and first[1][0]["value"] == ""
    assert first[0] is not second[0] and first[1] is not second[1]
    assert banner(name) in run.events


def test_lines_go_through_the_real_print_with_an_empty_line_before_each_banner(kestrune, monkeypatch, sleeps,
                                                                               capsys):
    for name in CALLEES:
        monkeypatch.setattr(kestrune, name, lambda *a, **k: None)
    kestrune.run_steps(None, [["A", "wait", [], [], 0], ["B", "wait", [], [], 0]], "App", "f.csv", "b", "S", "s",
                       sleep_time=0)
    assert capsys.readouterr().out == "\n=== STEP: A ===\n\n=== STEP: B ===\n"
    assert sleeps == [0, 0, 0, 0]


def test_empty_list_prints_nothing_and_returns_a_fresh_context(run):
    assert run([]) == (EMPTY_CONTEXT, [])
    assert run.events == []


@pytest.mark.parametrize("steps", [
    pytest.param(iter([["A", "x", [], [], 0], ("B", "x", [], [], 0)]), id="iterator"),
    pytest.param((("A", "x", [], [], 0), ["B", "x", [], [], 0, "extra", "items"]), id="tuple-extra-items"),
])
def test_any_iterable_of_indexable_records(run, steps):
    run(steps)
    assert [e for e in run.events if e[0] == "print"] == [banner("A"), banner("B")]
    assert len(run.calls("export_network_logs")) == 2


# ---- "input" and "get_url" values ---------------------------------------------------------

def test_input_text_is_typed_one_character_per_call_and_empty_values_make_no_call(run):
    run([["Chars", "input", ["//input"], [], 0, "abc"], ["None typed", "input", ["//input"], [], 0, []]])
    data = [call[1][3] for call in run.calls("input_data_by_all_option")]
    assert data == [["a"], ["b"], ["c"]]
    assert len(run.calls("export_network_logs")) == 2


def test_get_url_with_a_bare_text_loads_its_first_character(run):
    run([["Open", "get_url", [], [], 0, "http://127.0.0.1/"]])
    assert run.events[1:3] == [("get", ("h",), {}), ("print", "\U0001f310 Navigated to: h")]


# ---- the three reserved names ---------------------------------------------------------------

@pytest.mark.parametrize("text, number", [
    ("Application Number - 2024 - 202412345678 ", "202412345678"),
    ("  202412345678\n", "202412345678"),
    ("trailing hyphen -", ""),
    ("", ""),
    ("رقم الطلب - ٢٠٢٤١٢٣٤٥٦٧٨", "٢٠٢٤١٢٣٤٥٦٧٨"),
])
def test_scrap_application_number_binds_the_module_attribute(run, text, number):
    run.results["extract_text"] = text
    context, values = run([["Scrap Application_number", "Scrap_data", ["//span"], [], 0]])
    assert kestrune.App_number == number and "App_number" in vars(kestrune)
    assert values == [{"step": "Scrap Application_number", "value": text}]
    assert context == EMPTY_CONTEXT
    assert run.events[2] == ("print", "\u2705 Extracted App Number: " + number)
    assert run.events[3:] == tail(run, "Scrap Application_number", 0)


def test_app_number_persists_across_calls_and_failed_reads(run):
    assert not hasattr(kestrune, "App_number")
    run.results["extract_text"] = "No - 111111111111"
    run([["Scrap Application_number", "Scrap_data", ["//a"], [], 0]])
    run([["Other", "Scrap_data", ["//a"], [], 0], ["Press", "click", [], ["OK"], 0]])
    assert kestrune.App_number == "111111111111"
    # A read that found nothing: the record stays, the attribute keeps its value.
    run.results["extract_text"] = False
    run.events.clear()
    context, values = run([["Scrap Application_number", "Scrap_data", ["//a"], [], 0], ["Next", "none", [], [], 0]])
    assert values == [{"step": "Scrap Application_number", "value": False}]
    assert kestrune.App_number == "111111111111"
    assert run.events[:3] == [
        banner("Scrap Application_number"), run.calls("extract_text")[0],
        ("print", WARN + "Scrap Application_number': 'bool' object has no attribute 'split'"),
    ]
    assert run.events[3:] == [banner("Next")] + tail(run, "Next", 0)


@pytest.mark.parametrize("box_text, step_text, expected", [
    ("Cancelled", "Application 202412345678 cancelled", "202412345678"),
    ("Cancelled", "no number here", "Application number not found"),
    ("", "Application 202412345678", None),
    (False, "Application 202412345678", None),
])
def test_application_validation_reads_the_box_and_takes_the_number_from_its_own_text(run, box_text, step_text,
                                                                                      expected):
    box = ["//div[@class='validation']"]
    run.results["extract_text"] = lambda driver, xpaths, **kw: box_text if xpaths is box else step_text
    run.results["extract_application_number"] = REAL_EXTRACT_NUMBER
    context, values = run([["Getting_application_validation", "Scrap_data", ["//p"], [], 0]],
                          application_validation_box=box)
    assert values == [{"step": "Getting_application_validation", "value": step_text}]
    assert context == {"switch_lang": None, "app_cancel_No": expected}
    reads = run.calls("extract_text")
    assert reads[1] == ("extract_text", (run.driver, box), dict(max_retries=3, retry_delay=1, waittime=1))
    assert reads[1][1][1] is box
    if expected is None:
        assert run.calls("extract_application_number") == []
        assert run.lines() == [("\n=== STEP: Getting_application_validation ===",)]
    else:
        assert run.calls("extract_application_number") == [("extract_application_number", (step_text,), {})]
        assert run.events[4:] == [("print", expected)] + tail(run, "Getting_application_validation", 0)


def test_application_validation_keeps_the_number_when_the_box_is_empty_later(run):
    box = ["//div"]
    texts = iter(["201912345678 first", "shown", "second has none", ""])
    run.results["extract_text"] = lambda *a, **k: next(texts)
    run.results["extract_application_number"] = REAL_EXTRACT_NUMBER
    context, _ = run([["Getting_application_validation", "Scrap_data", ["//p"], [], 0]] * 2,
                     application_validation_box=box)
    assert context["app_cancel_No"] == "201912345678"


def test_application_validation_without_a_box_fails_that_step(run):
    def reader(driver, xpaths, **kwargs):
        for _ in xpaths:  # the reader iterates its candidates
            return "text"
        return False

    run.results["extract_text"] = reader
    context, values = run([["Getting_application_validation", "Scrap_data", ["//p"], [], 0],
                           ["After", "none", [], [], 0]])
    assert values == [{"step": "Getting_application_validation", "value": "text"}]
    assert ("print", WARN + "Getting_application_validation': 'NoneType' object is not iterable") in run.events
    assert run.events[-4:] == [banner("After")] + tail(run, "After", 0)


@pytest.mark.parametrize("text, lang, switch", [
    ("Application details", "English", False),
    ("تفاصيل الطلب ID", "Arabic", True),
    ("", "Unknown", None),
    ("ab بت", "Unknown", None),
])
def test_detect_language_sets_switch_lang_and_prints_four_items(run, text, lang, switch):
    run.results["extract_text"] = text
    run.results["detect_language"] = REAL_DETECT_LANGUAGE
    context, _ = run([["Detect_language", "Scrap_data", ["//h1"], [], 0]])
    assert context == {"switch_lang": switch, "app_cancel_No": None}
    assert run.calls("detect_language") == [("detect_language", (text,), {})]
    assert run.events[3] == ("print", "lang ===>", lang, "| switch_lang ===>", switch)


def test_second_detect_language_step_replaces_the_first(run):
    texts = iter(["English words", "كلمات عربية"])
    run.results["extract_text"] = lambda *a, **k: next(texts)
    run.results["detect_language"] = REAL_DETECT_LANGUAGE
    context, _ = run([["Detect_language", "Scrap_data", ["//h1"], [], 0]] * 2)
    assert context["switch_lang"] is True


@pytest.mark.parametrize("name", ["Scrap Application_number", "Getting_application_validation", "Detect_language"])
@pytest.mark.parametrize("action", ["click", "none"])
def test_reserved_names_act_only_in_scrap_data_records(run, name, action):
    context, values = run([[name, action, ["//x"], ["y"], 0]])
    assert (context, values) == (EMPTY_CONTEXT, [])
    assert not hasattr(kestrune, "App_number")
    for callee in ("extract_text", "detect_language", "extract_application_number"):
        assert run.calls(callee) == []
    assert run.events[-3:] == tail(run, name, 0)


# ---- failures -----------------------------------------------------------------------------

@pytest.mark.parametrize("bad, line", [
    (["Short", "click", [], ["x"]], WARN + "Short': list index out of range"),
    (("Tuple", "click"), WARN + "Tuple': tuple index out of range"),
    ([], WARN + "record 1 (no step name)': list index out of range"),
    (5, WARN + "record 1 (no step name)': 'int' object is not subscriptable"),
    (None, WARN + "record 1 (no step name)': 'NoneType' object is not subscriptable"),
    ({"a": 1}, WARN + "record 1 (no step name)': 0"),
    ("", WARN + "record 1 (no step name)': string index out of range"),
])
def test_unreadable_record_gives_one_error_line_and_the_next_record_runs(run, bad, line):
    context, values = run([bad, ["Next", "none", [], [], 0]])
    assert run.events == [("print", line), banner("Next")] + tail(run, "Next", 0)
    assert (context, values) == (EMPTY_CONTEXT, [])


def test_unreadable_record_later_in_the_list_is_named_by_its_position(run):
    run([["A", "none", [], [], 0], ["B", "none", [], [], 0], [], ["D", "none", [], [], 0]])
    assert ("print", WARN + "record 3 (no step name)': list index out of range") in run.events
    assert banner("D") in run.events


class Message(Exception):
    pass


def first_call_raises(error):
    calls = []

    def callee(*args, **kwargs):
        calls.append(args)
        if len(calls) == 1:
            raise error

    return callee


class Unprintable(Exception):
    def __str__(self):
        raise ValueError("no text")


class BadName:
    def __format__(self, spec):
        raise RuntimeError("no text form")


@pytest.mark.parametrize("record, set_up, line, done", [
    # Missing item 5: the banner comes first.
    (["Type", "input", ["//i"], [], 0], None, WARN + "Type': list index out of range", ["banner"]),
    (["Go", "get_url", [], [], 0], None, WARN + "Go': list index out of range", ["banner"]),
    (["Go", "get_url", [], [], 0, []], None, WARN + "Go': list index out of range", ["banner"]),
    (["Type", "input", ["//i"], [], 0, 7], None, WARN + "Type': 'int' object is not iterable", ["banner"]),
    # A callee's error ends the step at once.
    (["Press", "click", [], [], 0], ("clicking_on_element_by_all_option", Message("lost session")),
     WARN + "Press': lost session", ["banner", "call"]),
    (["Type", "input", ["//i"], [], 0, ["a", "b"]], ("input_data_by_all_option", Message("invalid xpath")),
     WARN + "Type': invalid xpath", ["banner", "call"]),
    (["Read", "Scrap_data", ["//r"], [], 0], ("extract_text", Message()), WARN + "Read': ", ["banner", "call"]),
    (["Wait", "none", [], [], 0], ("export_network_logs", OSError(13, "Permission denied")),
     WARN + "Wait': [Errno 13] Permission denied", ["banner", "sleep", "call"]),
    (["Wait", "none", [], [], 0], ("export_network_logs", Unprintable()),
     WARN + "Wait': <exception str() failed>", ["banner", "sleep", "call"]),
])
def test_failing_step_prints_one_line_and_skips_the_rest_of_its_record(run, record, set_up, line, done):
    if set_up:
        run.results[set_up[0]] = first_call_raises(set_up[1])
    context, values = run([record, ["Next", "none", [], [], 0]])
    kinds = {"print": "banner", "sleep": "sleep"}
    events = run.events[:-4]
    assert [kinds.get(e[0], "call") for e in events[:-1]] == done
    assert events[-1] == ("print", line)
    assert run.events[-4:] == [banner("Next")] + tail(run, "Next", 0)


def test_step_name_without_a_text_form_is_named_by_position(run):
    run.results["clicking_on_element_by_all_option"] = Message("x")
    run([[BadName(), "click", [], [], 0]])
    assert run.events == [("print", WARN + "record 1 (no step name)': no text form")]


def test_delay_the_sleep_rejects_fails_the_step(kestrune, monkeypatch, capsys):
    import time

    monkeypatch.setattr(kestrune, "time", time)
    exports = []
    monkeypatch.setattr(kestrune, "export_network_logs", lambda *a, **k: exports.append(a))
    kestrune.run_steps(None, [["Neg", "none", [], [], -1], ["Text", "none", [], [], "1"], ["Ok", "none", [], [], 0]],
                       "App", "f.csv", "b", "S", "s", sleep_time=0)
    out = capsys.readouterr().out.splitlines()
    assert out[:3] == ["", "=== STEP: Neg ===", WARN + "Neg': sleep length must be non-negative"]
    assert out[5].startswith(WARN + "Text': ")
    assert [a[1] for a in exports] == ["App - Ok"]


@pytest.mark.parametrize("kind", [KeyboardInterrupt, SystemExit, GeneratorExit])
def test_interrupt_from_a_callee_ends_the_run(run, kind):
    run.results["clicking_on_element_by_all_option"] = kind()
    with pytest.raises(kind):
        run([["Press", "click", [], [], 0], ["Never", "none", [], [], 0]])
    assert run.events == [banner("Press"), run.calls("clicking_on_element_by_all_option")[0]]


def test_interrupt_during_a_sleep_ends_the_run(run, monkeypatch):
    def stop(seconds):
        raise KeyboardInterrupt

    monkeypatch.setattr(kestrune.time, "sleep", stop)
    with pytest.raises(KeyboardInterrupt):
        run([["Wait", "none", [], [], 1]])


def test_step_list_errors_are_not_guarded(run):
    with pytest.raises(TypeError):
        run(5)
    with pytest.raises(TypeError):
        run(None)

    def records():
        yield ["A", "none", [], [], 0]
        raise Message("list broke")

    with pytest.raises(Message):
        run(records())
    assert run.events == [banner("A")] + tail(run, "A", 0)


def test_diagnostics_name_uses_the_text_forms(run):
    run([[7, "none", [], [], 0]], web_app_name=3.5, sleep_time=0)
    assert run.calls("export_network_logs") == [
        ("export_network_logs", (run.driver, "3.5 - 7", "unused-shots"),
         dict(file_path="perf.csv", step_type=7, action_type=7, Base_path="shots"))]
    assert run.events[0] == ("print", "\n=== STEP: 7 ===")
    assert run.events[-1] == ("sleep", 0)

