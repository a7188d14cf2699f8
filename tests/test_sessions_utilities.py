"""File, desktop and HTTP utilities: Generate_File_name, copy_and_rename_file,
create_folder_in_path, move_mouse_to_second_screen,
send_post_requests_for_payloads."""
import datetime as dt
import http.server
import os
import stat
import threading
import types

import pandas as pd
import pyautogui
import pytest
import requests
from same_error import error_text

SEPARATOR = "\n-------------------------------------------------------------\n"


@pytest.fixture
def today(kestrune, monkeypatch):
    """Fixes the module's clock at 5 March 2024."""

    class Clock:
        @staticmethod
        def now():
            return dt.datetime(2024, 3, 5, 23, 59, 58)

    monkeypatch.setattr(kestrune, "datetime", Clock)
    return "2024-03-05"


# ---- Generate_File_name ------------------------------------------------------------------------


@pytest.mark.parametrize(
    "args, name",
    [
        (("Search", 1), "performance_logs_Search_4_2024-03-05.csv"),
        (("Search", 10), "performance_logs_Search_4_2024-03-05.csv"),
        (("Search", None), "performance_logs_Search_4_2024-03-05.csv"),
        (("Search", 1, "logs/"), "logs/Search_4_2024-03-05.csv"),
        (("Search", 1, "logs"), "logsSearch_4_2024-03-05.csv"),
        ((7, 1, ""), "7_4_2024-03-05.csv"),
    ],
)
def test_generate_file_name(kestrune, today, tmp_path, monkeypatch, capsys, args, name):
    monkeypatch.chdir(tmp_path)
    assert kestrune.Generate_File_name(*args) == name
    assert capsys.readouterr().out == f"file_Generate {name}\n"
    assert os.listdir(tmp_path) == []


# ---- copy_and_rename_file ----------------------------------------------------------------------


@pytest.fixture
def folders(tmp_path):
    source = tmp_path / "in"
    source.mkdir()
    return source, tmp_path / "out" / "nested"


def test_copy_takes_the_first_listed_match(kestrune, today, folders, capsys):
    source, target = folders
    for name in ("report_A.xlsx", "old report_B.xlsx", "report.XLSX", "notes.txt"):
        (source / name).write_text(name)
    # The copy keeps the file's mode; of a mode Windows keeps only the
    # read-only flag, which reads back as 0o444.
    mode, kept = (0o640, 0o640) if os.name == "posix" else (stat.S_IREAD, 0o444)
    os.chmod(source / "report_A.xlsx", mode)
    os.chmod(source / "old report_B.xlsx", mode)
    first = next(n for n in os.listdir(source) if "report" in n and n.endswith(".xlsx"))
    assert kestrune.copy_and_rename_file(str(source), str(target), "report", ".xlsx") is None
    assert capsys.readouterr().out == (
        f"File '{first}' successfully copied and renamed to 'report 2024-03-05.xlsx' in '{target}'.\n"
    )
    assert os.listdir(target) == ["report 2024-03-05.xlsx"]
    copy = target / "report 2024-03-05.xlsx"
    assert copy.read_text() == first
    assert os.stat(copy).st_mode & 0o777 == kept
    assert sorted(os.listdir(source)) == sorted(["report_A.xlsx", "old report_B.xlsx", "report.XLSX", "notes.txt"])


def test_copy_again_the_same_day_overwrites(kestrune, today, folders, capsys):
    source, target = folders
    (source / "data v1.csv").write_text("first")
    kestrune.copy_and_rename_file(str(source), str(target), "data", ".csv")
    (source / "data v1.csv").write_text("second")
    kestrune.copy_and_rename_file(str(source), str(target), "data", ".csv")
    assert os.listdir(target) == ["data 2024-03-05.csv"]
    assert (target / "data 2024-03-05.csv").read_text() == "second"


@pytest.mark.parametrize("text, ending", [("report", ".xlsx"), ("Report", ".XLSX"), ("missing", ".XLSX")])
def test_copy_without_a_match(kestrune, today, folders, capsys, text, ending):
    source, target = folders
    (source / "report.XLSX").write_text("x")
    (source / "Report.xlsx").write_text("x")
    (source / "report.xlsx.bak").write_text("x")
    assert kestrune.copy_and_rename_file(str(source), str(target), text, ending) is None
    assert capsys.readouterr().out == f"No file with '{text}' found in '{source}'.\n"
    assert not target.parent.exists()


def test_copy_errors_reach_the_caller(kestrune, today, folders, capsys):
    source, target = folders
    with pytest.raises(FileNotFoundError):
        kestrune.copy_and_rename_file(str(source / "absent"), str(target), "a", ".b")
    (source / "folder.d").mkdir()
    with pytest.raises(OSError):
        kestrune.copy_and_rename_file(str(source), str(target), "folder", ".d")
    assert capsys.readouterr().out == ""


# ---- create_folder_in_path ---------------------------------------------------------------------


def test_create_folder(kestrune, tmp_path, capsys):
    path = str(tmp_path / "a" / "b" / "c")
    for _ in range(2):  # an existing folder gets the same line
        assert kestrune.create_folder_in_path(path) is None
        assert capsys.readouterr().out == f"Folder created at: {path}\n"
        assert os.path.isdir(path)


@pytest.mark.parametrize(
    "bad, error, windows_start",
    [
        ("file", "[Errno 17] File exists: '{path}'", "[WinError 183] "),
        ("file/below", "[Errno 20] Not a directory: '{path}'", "[WinError 3] "),
        (None, "expected str, bytes or os.PathLike object, not NoneType",
         "expected str, bytes or os.PathLike object, not NoneType"),
        (3.5, "expected str, bytes or os.PathLike object, not float",
         "expected str, bytes or os.PathLike object, not float"),
    ],
)
def test_create_folder_errors_are_printed(kestrune, tmp_path, capsys, bad, error, windows_start):
    """The line holds the error as the platform raises it: the text Python
    itself gives for the same call (POSIX errno texts on Linux, WinError
    texts on Windows)."""
    (tmp_path / "file").write_text("in the way")
    path = str(tmp_path / bad) if isinstance(bad, str) else bad
    platform_error = error_text(lambda: os.makedirs(path, exist_ok=True))
    if os.name == "posix":
        assert platform_error == error.format(path=path)
    else:
        assert platform_error.startswith(windows_start)
    assert kestrune.create_folder_in_path(path) is None
    assert capsys.readouterr().out == "Error creating folder: " + platform_error + "\n"


def test_create_folder_lets_interrupts_through(kestrune, monkeypatch, capsys):
    def makedirs(*args, **kwargs):
        raise KeyboardInterrupt

    monkeypatch.setattr(kestrune, "os", types.SimpleNamespace(makedirs=makedirs))
    with pytest.raises(KeyboardInterrupt):
        kestrune.create_folder_in_path("anything")
    assert capsys.readouterr().out == ""


# ---- move_mouse_to_second_screen ---------------------------------------------------------------


@pytest.fixture
def pointer(monkeypatch):
    """The real pointer, placed inside the screen; pyautogui's corner guard is
    off so that a pointer another test left in a corner does not stop the move."""
    monkeypatch.setattr(pyautogui, "FAILSAFE", False)
    pyautogui.moveTo(400, 300)
    yield pyautogui
    width, height = pyautogui.size()
    pyautogui.moveTo(width // 2, height // 2)


class ScreenOf:
    """The real pyautogui, reporting another primary-screen size."""

    def __init__(self, width, height):
        self._size = (width, height)

    def size(self):
        return self._size

    def __getattr__(self, name):
        return getattr(pyautogui, name)


@pytest.mark.parametrize(
    "size, target",
    [
        ((3840, 1024), (840, 512)),
        ((3100, 1081), (100, 540)),
    ],
)
def test_pointer_moves_on_the_display(kestrune, pointer, monkeypatch, capsys, size, target):
    monkeypatch.setattr(kestrune, "pyautogui", ScreenOf(*size))
    assert kestrune.move_mouse_to_second_screen() is None
    assert tuple(pyautogui.position()) == target
    assert capsys.readouterr().out == f"Mouse moved to position on second screen at ({target[0]}, {target[1]})\n"


def test_pointer_left_of_a_narrow_primary_screen(kestrune, pointer, capsys):
    """On the real 1280-pixel Xvfb screen x is negative; with no monitor on
    the left the display keeps the pointer at its left edge."""
    width, height = pyautogui.size()
    kestrune.move_mouse_to_second_screen()
    x, y = width - 3000, height // 2
    assert x < 0
    assert capsys.readouterr().out == f"Mouse moved to position on second screen at ({x}, {y})\n"
    assert tuple(pyautogui.position()) == (0, y)


# ---- send_post_requests_for_payloads -----------------------------------------------------------


class Recorder(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        self.server.received.append((self.path, dict(self.headers), body))
        status, reply = self.server.replies.pop(0)
        data = reply.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def log_message(self, *args):
        pass


@pytest.fixture
def post_server():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Recorder)
    server.received, server.replies = [], []
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield server, f"http://127.0.0.1:{server.server_address[1]}/api/replay"
    finally:
        server.shutdown()
        server.server_close()


def test_posts_each_payload_and_prints_the_split_reply(kestrune, post_server, sleeps, capsys):
    server, url = post_server
    server.replies += [(200, "ok,12,,done"), (500, "")]
    df = pd.DataFrame({"request_payload": ['{"a": 1}', "نص عربي"], "other": [1, 2]}, index=[10, 5])
    assert kestrune.send_post_requests_for_payloads(df, url, {"X-Token": "t-1", "Content-Type": "application/json"},
                                                    delay=0) is None
    assert capsys.readouterr().out == (
        'Request Payload Data (1/2): {"a": 1}\n'
        "Response Data: ['ok', '12', '', 'done']\n"
        + SEPARATOR + "\n"
        "Request Payload Data (2/2): نص عربي\n"
        "Response Data: ['']\n"
        + SEPARATOR + "\n"
    )
    assert [(path, body) for path, _, body in server.received] == [
        ("/api/replay", b'{"a": 1}'), ("/api/replay", "نص عربي".encode("utf-8"))]
    for _, headers, _ in server.received:
        assert headers["X-Token"] == "t-1"
        assert headers["Content-Type"] == "application/json"
    assert sleeps == [0, 0]


def test_default_delay_and_a_bounded_wait(kestrune, post_server, sleeps, monkeypatch, capsys):
    server, url = post_server
    server.replies += [(200, "a"), (200, "b")]
    posted = []

    def post(*args, **kwargs):
        posted.append((args, sorted(kwargs), kwargs.get("timeout")))
        return requests.post(*args, **kwargs)

    monkeypatch.setattr(kestrune, "requests", types.SimpleNamespace(post=post))
    headers = {"X-Token": "t"}
    kestrune.send_post_requests_for_payloads(pd.DataFrame({"request_payload": ["1", "2"]}), url, headers)
    assert sleeps == [8, 8]
    assert posted == [((url,), ["data", "headers", "timeout"], 60)] * 2
    assert len(server.received) == 2


def test_no_rows_sends_nothing(kestrune, post_server, sleeps, capsys):
    server, url = post_server
    kestrune.send_post_requests_for_payloads(pd.DataFrame({"request_payload": []}), url, {})
    assert capsys.readouterr().out == ""
    assert server.received == [] and sleeps == []


def test_missing_column_fails_before_anything(kestrune, post_server, sleeps, capsys):
    server, url = post_server
    with pytest.raises(KeyError):
        kestrune.send_post_requests_for_payloads(pd.DataFrame({"payload": ["x"]}), url, {})
    assert capsys.readouterr().out == "" and server.received == [] and sleeps == []


def test_stops_at_the_first_failing_row(kestrune, post_server, sleeps, capsys):
    server, url = post_server
    server.replies.append((200, "fine"))
    df = pd.DataFrame({"request_payload": ["first", 42, "third"]})
    with pytest.raises(AttributeError):
        kestrune.send_post_requests_for_payloads(df, url, {}, delay=0)
    assert capsys.readouterr().out == (
        "Request Payload Data (1/3): first\nResponse Data: ['fine']\n" + SEPARATOR + "\n"
        "Request Payload Data (2/3): 42\n"
    )
    assert [body for _, _, body in server.received] == [b"first"]
    assert sleeps == [0]


def test_connection_errors_reach_the_caller(kestrune, sleeps, capsys):
    # A port nobody listens on: bind one, note it, close it.
    probe = http.server.HTTPServer(("127.0.0.1", 0), Recorder)
    port = probe.server_address[1]
    probe.server_close()
    with pytest.raises(requests.exceptions.ConnectionError):
        kestrune.send_post_requests_for_payloads(pd.DataFrame({"request_payload": ["x"]}),
                                                 f"http://127.0.0.1:{port}/", {}, delay=0)
    assert sleeps == []
