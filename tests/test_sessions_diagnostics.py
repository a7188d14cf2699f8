"""Step screenshots and the performance log: capture_screenshot,
extract_performance_logs_and_append_to_csv, export_network_logs.

Browser mode and the log run against the session's headless Chromium and the
fixture pages in tests/fixtures/sessions; desktop mode grabs the real Xvfb
screen through mss."""
import csv
import datetime as dt
import os
import sys
import types

import mss as mss_package
import pytest
from PIL import Image
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.support.ui import WebDriverWait

COLUMNS = [
    "name", "initiatorType", "duration", "decodedBodySize", "transferSize", "responseStatus", "startTime",
    "responseEnd", "connectEnd", "connectStart", "contentType", "domainLookupEnd", "domainLookupStart",
    "fetchStart", "nextHopProtocol", "requestStart", "responseStart", "secureConnectionStart", "serverTiming",
    "unloadEventEnd", "unloadEventStart", "workerStart", "Step Type", "Action Type", "time_date",
    "Total_Response_time",
]
MOMENT = dt.datetime(2024, 3, 5, 10, 0, 0)
LATER = dt.datetime(2024, 3, 5, 10, 0, 7)
FETCH_FAILED = "Error fetching performance logs: \n"


@pytest.fixture
def clock(kestrune, monkeypatch):
    """Stands in for the datetime class: each now() takes the next moment the
    test queued, so a call that reads the clock more often than it should fails."""
    moments = []

    class Clock:
        @staticmethod
        def now():
            return moments.pop(0)

    monkeypatch.setattr(kestrune, "datetime", Clock)
    return moments


def open_page(browser, fixture_server, page):
    browser.get(f"{fixture_server}/sessions/{page}")


def read_rows(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.reader(f))


def grabber_class():
    return getattr(mss_package, "MSS", None) or mss_package.mss


def monitor_count():
    with grabber_class()() as grabber:
        return len(grabber.monitors)


def screen_size():
    with grabber_class()() as grabber:
        monitor = grabber.monitors[1]
        return monitor["width"], monitor["height"]


# ---- browser mode ------------------------------------------------------------------------------


def test_browser_screenshot_of_a_fixture_page(kestrune, browser, fixture_server, tmp_path, clock, capsys):
    open_page(browser, fixture_server, "colour.html")
    clock.append(dt.datetime(2024, 3, 5, 9, 8, 7))
    base = str(tmp_path / "shots")
    assert kestrune.capture_screenshot(base, service_name="svc", step_name="Open home page",
                                       use_webdriver=True, driver=browser) is None
    save_path = os.path.join(f"{base}/svc", "Open_home_page_20240305_090807.png")
    assert capsys.readouterr().out == (
        f"save_path======> {save_path}\n"
        "Capturing screenshot using Selenium WebDriver...\n"
        f"Screenshot saved to {save_path}\n"
    )
    with Image.open(save_path) as image:
        assert image.format == "PNG"
        assert image.convert("RGB").getpixel((5, 5)) == (18, 52, 86)
    assert os.listdir(tmp_path / "shots") == ["svc"]


def test_browser_screenshot_that_cannot_be_written_raises(kestrune, browser, fixture_server, tmp_path, capsys):
    """The session reports False when it cannot write the file (here: a name
    longer than the file system allows); that is an error, not a saved file."""
    open_page(browser, fixture_server, "colour.html")
    base = str(tmp_path)
    with pytest.raises(OSError) as caught:
        kestrune.capture_screenshot(base, service_name="svc", step_name="x" * 300, use_webdriver=True,
                                    driver=browser)
    lines = capsys.readouterr().out.splitlines()
    save_path = lines[0][len("save_path======> "):]
    assert lines == [f"save_path======> {save_path}", "Capturing screenshot using Selenium WebDriver..."]
    assert save_path in str(caught.value)
    assert os.listdir(tmp_path / "svc") == []


@pytest.mark.parametrize("use_webdriver", [True, "yes", 1])
def test_browser_mode_without_a_session(kestrune, tmp_path, clock, capsys, use_webdriver):
    clock.append(MOMENT)
    base = str(tmp_path / "b")
    with pytest.raises(ValueError) as caught:
        kestrune.capture_screenshot(base, use_webdriver=use_webdriver)
    assert str(caught.value) == "WebDriver instance must be provided when use_webdriver=True."
    save_path = os.path.join(f"{base}/default_service", "default_step_20240305_100000.png")
    assert capsys.readouterr().out == f"save_path======> {save_path}\n"
    assert os.path.isdir(f"{base}/default_service")
    assert os.listdir(f"{base}/default_service") == []


def test_path_pieces_take_their_text_form(kestrune, tmp_path, monkeypatch, clock, capsys):
    monkeypatch.chdir(tmp_path)
    clock.append(MOMENT)
    assert kestrune.capture_screenshot(5, 99, 7, "a\tb c/d") is None
    save_path = os.path.join("5/7", "a\tb_c/d_20240305_100000.png")
    assert capsys.readouterr().out == (
        f"save_path======> {save_path}\n"
        f"Screen number 99 does not exist. Total screens detected: {monitor_count() - 1}\n"
    )
    assert os.listdir(tmp_path / "5" / "7") == []


WINDOWS = sys.platform == "win32"


@pytest.mark.parametrize(
    "base, service, step, windows, linux",
    [
        ("Screenshots", "svc", "Open page",
         "Screenshots/svc\\Open_page_20240305_100000.png", "Screenshots/svc/Open_page_20240305_100000.png"),
        ("shots", "Portal - Step one", "Step one",
         "shots/Portal - Step one\\Step_one_20240305_100000.png",
         "shots/Portal - Step one/Step_one_20240305_100000.png"),
    ],
)
def test_save_path_joins_the_file_name_by_the_platforms_separator(kestrune, tmp_path, monkeypatch, clock, capsys,
                                                                   base, service, step, windows, linux):
    """A forward slash between base folder and service folder on every
    platform; a backslash before the file name on Windows, "/" on Linux."""
    monkeypatch.chdir(tmp_path)
    clock.append(MOMENT)
    kestrune.capture_screenshot(base, 99, service, step)  # no screen 99: nothing is captured
    assert capsys.readouterr().out.splitlines()[0] == "save_path======> " + (windows if WINDOWS else linux)
    assert os.path.isdir(tmp_path / base / service)


def test_folder_that_cannot_be_created(kestrune, tmp_path, capsys):
    (tmp_path / "taken").write_text("a file, not a folder")
    with pytest.raises(OSError):
        kestrune.capture_screenshot(str(tmp_path / "taken"), service_name="svc")
    assert capsys.readouterr().out.startswith("save_path======> ")


# ---- desktop mode on Xvfb ----------------------------------------------------------------------


def test_desktop_defaults_capture_the_whole_desktop(kestrune, tmp_path, monkeypatch, clock, capsys):
    monkeypatch.chdir(tmp_path)
    clock.append(MOMENT)
    assert kestrune.capture_screenshot() is None
    save_path = os.path.join("Screenshots/default_service", "default_step_20240305_100000.png")
    assert capsys.readouterr().out == (
        f"save_path======> {save_path}\n"
        "Capturing screenshot of screen 0...\n"
        f"Screenshot saved to {save_path}\n"
    )
    with grabber_class()() as grabber:
        whole = grabber.monitors[0]
    with Image.open(tmp_path / save_path) as image:
        assert (image.format, image.mode) == ("PNG", "RGB")
        assert image.size == (whole["width"], whole["height"])


@pytest.mark.parametrize("screen_number", [1, -1])
def test_desktop_single_monitor(kestrune, tmp_path, capsys, screen_number):
    kestrune.capture_screenshot(str(tmp_path), screen_number, "svc", "one")
    lines = capsys.readouterr().out.splitlines()
    assert lines[1] == f"Capturing screenshot of screen {screen_number}..."
    (name,) = os.listdir(tmp_path / "svc")
    with Image.open(tmp_path / "svc" / name) as image:
        assert image.size == screen_size()


def test_desktop_screen_past_the_list(kestrune, tmp_path, capsys):
    count = monitor_count()
    for number in (count, count + 3):
        assert kestrune.capture_screenshot(str(tmp_path), number, "svc") is None
        lines = capsys.readouterr().out.splitlines()
        assert lines[1:] == [f"Screen number {number} does not exist. Total screens detected: {count - 1}"]
    assert os.path.isdir(tmp_path / "svc")
    assert os.listdir(tmp_path / "svc") == []


def test_desktop_screen_below_the_list(kestrune, tmp_path, capsys):
    with pytest.raises(IndexError):
        kestrune.capture_screenshot(str(tmp_path), -(monitor_count() + 1), "svc")
    assert len(capsys.readouterr().out.splitlines()) == 1
    assert os.listdir(tmp_path / "svc") == []


@pytest.mark.skipif(sys.platform == "win32",
                    reason="draws its window with python-xlib, an X11 client the Windows interpreter does not have")
def test_desktop_pixels_keep_their_colour(kestrune, tmp_path):
    """A window of a known colour drawn on the Xvfb screen comes out red,
    green, blue: the grab's blue-green-red-filler bytes are reordered."""
    from Xlib import X, display

    shown = display.Display()
    try:
        screen = shown.screen()
        red, green, blue = 0x20, 0x80, 0xE0
        window = screen.root.create_window(
            100, 200, 60, 40, 0, screen.root_depth, X.InputOutput, X.CopyFromParent,
            background_pixel=(red << 16) | (green << 8) | blue, override_redirect=True,
        )
        window.map()
        shown.sync()
        try:
            kestrune.capture_screenshot(str(tmp_path), 1, "svc", "colour")
        finally:
            window.destroy()
            shown.sync()
    finally:
        shown.close()
    (name,) = os.listdir(tmp_path / "svc")
    with Image.open(tmp_path / "svc" / name) as image:
        assert image.getpixel((120, 220)) == (red, green, blue)


class StandInShot:
    size = (2, 1)
    bgra = bytes([1, 2, 3, 255, 10, 11, 12, 0])


def stand_in_package(log, grab_error=None, with_class=True):
    class Grabber:
        monitors = [{"whole": True}, {"first": True}]

        def __enter__(self):
            log.append("open")
            return self

        def __exit__(self, *exc):
            log.append(("close", exc[0]))
            return False

        def grab(self, monitor):
            log.append(("grab", monitor))
            if grab_error:
                raise grab_error
            return StandInShot()

    if with_class:
        return types.SimpleNamespace(MSS=Grabber, mss=lambda: pytest.fail("the deprecated factory was used"))
    return types.SimpleNamespace(mss=Grabber)


@pytest.mark.parametrize("with_class", [True, False])
def test_grab_bytes_become_rgb_through_pillow(kestrune, monkeypatch, tmp_path, with_class):
    log = []
    monkeypatch.setattr(kestrune, "mss", stand_in_package(log, with_class=with_class))
    kestrune.capture_screenshot(str(tmp_path), 1, "svc")
    assert log == ["open", ("grab", {"first": True}), ("close", None)]
    (name,) = os.listdir(tmp_path / "svc")
    with Image.open(tmp_path / "svc" / name) as image:
        assert image.mode == "RGB"
        assert [image.getpixel((0, 0)), image.getpixel((1, 0))] == [(3, 2, 1), (12, 11, 10)]


def test_grabber_is_closed_when_the_capture_fails(kestrune, monkeypatch, tmp_path):
    log = []
    monkeypatch.setattr(kestrune, "mss", stand_in_package(log, grab_error=RuntimeError("no display")))
    with pytest.raises(RuntimeError, match="no display"):
        kestrune.capture_screenshot(str(tmp_path), 1, "svc")
    assert log == ["open", ("grab", {"first": True}), ("close", RuntimeError)]


# ---- the performance log -----------------------------------------------------------------------


def test_performance_log_of_a_real_page(kestrune, browser, fixture_server, tmp_path, clock, capsys):
    open_page(browser, fixture_server, "timing.html")
    path = str(tmp_path / "perf.csv")
    count = browser.execute_script("return performance.getEntriesByType('resource').length")
    assert count >= 2

    clock.append(MOMENT)
    first = kestrune.extract_performance_logs_and_append_to_csv(browser, path, "Step A", "Click A")
    assert capsys.readouterr().out == f"Data appended to {path}\n"
    assert list(first.columns) == COLUMNS
    assert len(first) == count
    names = list(first["name"])
    assert any(n.endswith("/sessions/dot.svg") for n in names)
    assert any(n.endswith("/sessions/timing.js") for n in names)
    assert list(first["Total_Response_time"]) == list(first["duration"])
    assert set(first["time_date"]) == {"2024-03-05 10:00:00"}

    clock.append(LATER)
    second = kestrune.extract_performance_logs_and_append_to_csv(browser, path, "Step B", "Click B")
    assert capsys.readouterr().out == f"Data appended to {path}\n"
    assert list(second["name"])[:count] == names

    rows = read_rows(path)
    assert rows[0] == COLUMNS
    assert [r for r in rows if r == COLUMNS] == [COLUMNS]
    assert len(rows) == 1 + count + len(second)
    col = {c: i for i, c in enumerate(COLUMNS)}
    for row in rows[1:]:
        assert len(row) == 26
        assert row[col["Total_Response_time"]] == row[col["duration"]]
        # Chromium's resource entries have no unload timings.
        assert row[col["unloadEventEnd"]] == row[col["unloadEventStart"]] == "N/A"
    assert {(r[col["Step Type"]], r[col["Action Type"]], r[col["time_date"]]) for r in rows[1:1 + count]} == {
        ("Step A", "Click A", "2024-03-05 10:00:00")}
    assert {(r[col["Step Type"]], r[col["Action Type"]], r[col["time_date"]]) for r in rows[1 + count:]} == {
        ("Step B", "Click B", "2024-03-05 10:00:07")}
    assert [r[0] for r in rows[1 + count:1 + 2 * count]] == names


def test_defaults_and_csv_form_of_crafted_entries(kestrune, browser, fixture_server, tmp_path, clock, capsys):
    open_page(browser, fixture_server, "crafted.html")
    path = str(tmp_path / "perf.csv")
    clock.append(MOMENT)
    table = kestrune.extract_performance_logs_and_append_to_csv(browser, path, "Step", "Act, now")
    with open(path, newline="", encoding="utf-8") as f:
        text = f.read()
    assert text.split(os.linesep) == [
        ",".join(COLUMNS),
        '"a,b",img,12.5,10,300,200,,20.25,1,0,"say ""hi""",0,0,3,http/1.1,4,5,0,[],True,False,0,'
        'Step,"Act, now",2024-03-05 10:00:00,12.5',
        "only-name,,,0,0,N/A,,,N/A,N/A,N/A,N/A,N/A,N/A,N/A,N/A,N/A,N/A,N/A,N/A,N/A,N/A,"
        'Step,"Act, now",2024-03-05 10:00:00,',
        "",
    ]
    absent = table.iloc[1]
    assert (absent["transferSize"], absent["nextHopProtocol"], absent["startTime"], absent["duration"]) == (
        0, "N/A", "", "")
    assert capsys.readouterr().out == f"Data appended to {path}\n"


class TimingPage:
    """Stands in for a session whose page has a body and the given
    resource-timing entries."""

    def __init__(self, entries):
        self.entries = entries

    def find_elements(self, by, value):
        return [object()]

    def execute_script(self, script, *args):
        return self.entries


def test_performance_log_rows_end_with_the_platforms_line_end(kestrune, tmp_path, clock, capsys):
    """The table library writes each row, the appended ones too, with the
    platform's line separator: carriage return and line feed on Windows."""
    row_end = b"\r\n" if WINDOWS else b"\n"
    path = tmp_path / "perf.csv"
    page = TimingPage([{"name": "a.js", "duration": 1.5}, {"name": "b,c", "duration": 2}])
    for moment in (MOMENT, LATER):
        clock.append(moment)
        kestrune.extract_performance_logs_and_append_to_csv(page, str(path), "Step", "Act")
    lines = path.read_bytes().split(row_end)
    assert lines[0] == ",".join(COLUMNS).encode()
    assert [line.split(b",")[0] for line in lines[1:]] == [b"a.js", b'"b', b"a.js", b'"b', b""]
    assert not [line for line in lines if b"\r" in line or b"\n" in line]


def test_a_failing_page_script_gives_the_fixed_line(kestrune, browser, fixture_server, tmp_path, capsys):
    open_page(browser, fixture_server, "broken_timing.html")
    path = tmp_path / "perf.csv"
    assert kestrune.extract_performance_logs_and_append_to_csv(browser, str(path), "s", "a") is None
    assert capsys.readouterr().out == FETCH_FAILED
    assert not path.exists()


@pytest.mark.parametrize("existing", [None, "kept,as,it,was\n"])
def test_a_page_without_entries_writes_nothing(kestrune, browser, fixture_server, tmp_path, capsys, existing):
    browser.get(f"{fixture_server}/hello.html")
    path = tmp_path / "perf.csv"
    if existing is not None:
        path.write_text(existing)
        stamp = os.stat(path).st_mtime_ns
    table = kestrune.extract_performance_logs_and_append_to_csv(browser, str(path), "s", "a")
    assert list(table.columns) == COLUMNS
    assert len(table) == 0
    assert capsys.readouterr().out == ""
    if existing is None:
        assert not path.exists()
    else:
        assert path.read_text() == existing
        assert os.stat(path).st_mtime_ns == stamp


def test_no_body_within_the_wait_raises(kestrune, browser, fixture_server, tmp_path, monkeypatch, capsys):
    """An SVG document has no body element: the wait's TimeoutException reaches
    the caller.  The wait asked for 20 seconds is shortened here."""
    asked = []

    class ShortWait(WebDriverWait):
        def __init__(self, driver, timeout, *args, **kwargs):
            asked.append(timeout)
            super().__init__(driver, 0.3)

    monkeypatch.setattr(kestrune, "WebDriverWait", ShortWait)
    open_page(browser, fixture_server, "dot.svg")
    path = tmp_path / "perf.csv"
    with pytest.raises(TimeoutException):
        kestrune.extract_performance_logs_and_append_to_csv(browser, str(path), "s", "a")
    assert asked == [20]
    assert capsys.readouterr().out == ""
    assert not path.exists()


def test_missing_log_folder_raises(kestrune, browser, fixture_server, tmp_path, capsys):
    open_page(browser, fixture_server, "timing.html")
    with pytest.raises(OSError):
        kestrune.extract_performance_logs_and_append_to_csv(browser, str(tmp_path / "no" / "perf.csv"), "s", "a")
    assert capsys.readouterr().out == ""
    assert not (tmp_path / "no").exists()


# ---- export_network_logs -----------------------------------------------------------------------


def test_export_saves_the_screenshot_then_the_log(kestrune, browser, fixture_server, tmp_path, clock, capsys):
    open_page(browser, fixture_server, "timing.html")
    base, path = str(tmp_path / "base"), str(tmp_path / "perf.csv")
    clock.extend([MOMENT, LATER])
    table = kestrune.export_network_logs(browser, "Portal - Step one", str(tmp_path / "unused"), path,
                                         "Step one", "Step one", base, zoom_level=125)
    save_path = os.path.join(f"{base}/Portal - Step one", "Step_one_20240305_100000.png")
    assert capsys.readouterr().out == (
        f"save_path======> {save_path}\n"
        "Capturing screenshot using Selenium WebDriver...\n"
        f"Screenshot saved to {save_path}\n"
        f"Data appended to {path}\n"
    )
    assert os.path.isfile(save_path)
    assert list(table.columns) == COLUMNS
    assert set(table["time_date"]) == {"2024-03-05 10:00:07"}
    assert len(read_rows(path)) == 1 + len(table)
    # Screenshots_path and zoom_level are not used.
    assert not (tmp_path / "unused").exists()
    assert browser.execute_script("return document.body.style.zoom") == ""


def test_export_on_a_failing_page_script(kestrune, browser, fixture_server, tmp_path, capsys):
    open_page(browser, fixture_server, "broken_timing.html")
    base = str(tmp_path / "base")
    assert kestrune.export_network_logs(browser, "svc", "unused", str(tmp_path / "p.csv"), "s", "a", base) is None
    assert capsys.readouterr().out.endswith("\n" + FETCH_FAILED)
    assert len(os.listdir(f"{base}/svc")) == 1
    assert not (tmp_path / "p.csv").exists()


def test_export_call_shapes(kestrune, monkeypatch):
    calls, result = [], object()

    def capture(*args, **kwargs):
        calls.append(("capture", args, kwargs))

    def extract(*args, **kwargs):
        calls.append(("extract", args, kwargs))
        return result

    monkeypatch.setattr(kestrune, "capture_screenshot", capture)
    monkeypatch.setattr(kestrune, "extract_performance_logs_and_append_to_csv", extract)
    driver = object()
    assert kestrune.export_network_logs(driver, "svc", "shots", "log.csv", "step", "action", "base") is result
    assert calls == [
        ("capture", ("base",), {"service_name": "svc", "step_name": "step", "use_webdriver": True, "driver": driver}),
        ("extract", (driver, "log.csv", "step", "action"), {}),
    ]


def test_export_stops_at_a_failed_screenshot(kestrune, monkeypatch):
    def capture(*args, **kwargs):
        raise PermissionError("no folder")

    monkeypatch.setattr(kestrune, "capture_screenshot", capture)
    monkeypatch.setattr(kestrune, "extract_performance_logs_and_append_to_csv",
                        lambda *a: pytest.fail("the log ran after a failed screenshot"))
    with pytest.raises(PermissionError, match="no folder"):
        kestrune.export_network_logs(object(), "svc", "shots", "log.csv", "step", "action", "base")

