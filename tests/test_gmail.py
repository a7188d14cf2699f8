"""Gmail reader: authorisation, the inbox listing and one message's details,
through the real googleapiclient request path against a scripted HTTP layer."""
import binascii
import json
import os
import stat
import sys
import time

import pytest
from google.oauth2.credentials import Credentials
from googleapiclient.discovery import build

import quendrolix.kestrune as kestrune
from gmail_fake import NOT_FOUND, gmail, message, part, requests

NOT_FOUND_LINE = (
    'An error occurred: <HttpError 404 when requesting https://gmail.googleapis.com/gmail/v1/users/me/messages/{}'
    '?alt=json returned "Requested entity was not found.". Details: "Requested entity was not found.">\n'
)


def set_zone(tz):
    if tz is None:
        os.environ.pop("TZ", None)
    else:
        os.environ["TZ"] = tz
    time.tzset()


@pytest.fixture
def zone():
    """Sets the host's local time zone for the test (a POSIX TZ text)."""
    if not hasattr(time, "tzset"):
        pytest.skip("the local zone cannot be set on this platform")
    saved = os.environ.get("TZ")
    yield set_zone
    set_zone(saved)


@pytest.fixture
def utc(zone):
    zone("UTC")


# ---- list_messages -----------------------------------------------------------------


@pytest.mark.parametrize(
    "call, page",
    [
        (lambda s: kestrune.list_messages(s), "5"),
        (lambda s: kestrune.list_messages(s, 50), "50"),
        (lambda s: kestrune.list_messages(service=s, max_results=7), "7"),
    ],
)
def test_list_asks_for_one_inbox_page_and_returns_its_stubs(call, page, capsys):
    stubs = [{"id": "m2", "threadId": "t2"}, {"id": "m1", "threadId": "t1"}]
    service, http = gmail((200, {"messages": stubs, "nextPageToken": "more", "resultSizeEstimate": 2}))

    assert call(service) == stubs
    # One request only: the next page is not followed.
    assert requests(http) == [
        ("GET", "/gmail/v1/users/me/messages", {"maxResults": [page], "labelIds": ["INBOX"], "alt": ["json"]})
    ]
    assert capsys.readouterr().out == ""


def test_list_of_an_empty_inbox_is_an_empty_list(capsys):
    service, _ = gmail((200, {"resultSizeEstimate": 0}))
    assert kestrune.list_messages(service) == []
    assert capsys.readouterr().out == ""


def test_list_api_error_prints_one_line_and_gives_an_empty_list(capsys):
    service, _ = gmail(NOT_FOUND)
    assert kestrune.list_messages(service) == []
    assert capsys.readouterr().out == (
        "An error occurred: <HttpError 404 when requesting https://gmail.googleapis.com/gmail/v1/users/me/messages"
        '?maxResults=5&labelIds=INBOX&alt=json returned "Requested entity was not found.". '
        'Details: "Requested entity was not found.">\n'
    )


class BrokenTransport:
    """An HTTP layer whose connection fails below the API client."""

    def request(self, *args, **kwargs):
        raise ConnectionResetError("connection reset")


@pytest.mark.parametrize("read", [kestrune.list_messages, lambda s: kestrune.get_message_details(s, "m1")])
def test_transport_errors_reach_the_caller_unprinted(read, capsys):
    service = build("gmail", "v1", http=BrokenTransport(), static_discovery=True)
    with pytest.raises(ConnectionResetError):
        read(service)
    assert capsys.readouterr().out == ""


# ---- get_message_details -------------------------------------------------------------

HTML = "<p>Service Name:</strong> Plot Survey <br></p>"
PLAIN = "Hello Guest,\nYour application was received."


@pytest.mark.parametrize(
    "msg, body",
    [
        pytest.param(
            message("m1", parts=[part("text/html", HTML), part("text/plain", PLAIN)]), PLAIN, id="html-then-plain"
        ),
        pytest.param(
            message("m1", parts=[part("text/plain", "first"), part("text/plain", "second")]),
            "first",
            id="first-plain-part",
        ),
        pytest.param(
            message(
                "m1",
                mime="multipart/mixed",
                parts=[
                    part("multipart/alternative", parts=[part("text/plain", PLAIN), part("text/html", HTML)]),
                    part("application/pdf", "%PDF"),
                ],
            ),
            "",
            id="plain-nested-in-alternative",
        ),
        pytest.param(message("m1", parts=[part("text/html", HTML)]), "", id="html-part-only"),
        pytest.param(message("m1", parts=[part("Text/Plain", PLAIN)]), "", id="mime-type-case-differs"),
        pytest.param(message("m1", mime="text/html", body=HTML), HTML, id="single-part-html"),
        pytest.param(message("m1", body="سلام عليكم 😀"), "سلام عليكم 😀", id="single-part-utf8"),
        # A message with an odd body still gives its record.
        pytest.param(message("m1", body=None), "", id="single-part-without-data"),
        pytest.param(message("m1", parts=[part("text/plain")]), "", id="plain-part-without-data"),
        pytest.param(message("m1", body=b"caf\xe9 \xff\xfeok"), "caf\ufffd \ufffd\ufffdok", id="not-utf8"),
        pytest.param(
            message("m1", parts=[part("text/plain", b"\xe2\x82 end")]), "\ufffd end", id="truncated-utf8-part"
        ),
    ],
)
def test_body(msg, body, capsys):
    service, _ = gmail((200, msg))
    assert kestrune.get_message_details(service, "m1")["body"] == body
    assert capsys.readouterr().out == ""


@pytest.mark.parametrize(
    "headers, subject, sender",
    [
        ([("From", "a@x.test"), ("Subject", "Hi")], "Hi", "a@x.test"),
        ([("Subject", "first"), ("From", "one@x.test"), ("Subject", "second"), ("From", "two@x.test")],
         "first", "one@x.test"),
        ([("subject", "lower"), ("FROM", "upper@x.test")], "No Subject", "No Sender"),
        ([("Subject ", "trailing blank"), ("X-From", "x@x.test")], "No Subject", "No Sender"),
        ([], "No Subject", "No Sender"),
    ],
)
def test_subject_and_sender_from_first_exact_header(headers, subject, sender):
    service, _ = gmail((200, message("m1", headers=headers, body="b")))
    details = kestrune.get_message_details(service, "m1")
    assert (details["subject"], details["sender"]) == (subject, sender)


@pytest.mark.parametrize(
    "internal_date, when",
    [
        ("999", "1970-01-01 00:00:00"),
        ("1000", "1970-01-01 00:00:01"),
        ("1700000000999", "2023-11-14 22:13:20"),
        (1700000000999, "2023-11-14 22:13:20"),
    ],
)
def test_time_is_local_and_drops_the_fraction(utc, internal_date, when):
    service, _ = gmail((200, message("m1", body="b", internal_date=internal_date)))
    assert kestrune.get_message_details(service, "m1")["time"] == when


def test_time_follows_the_host_zone(zone):
    zone("GST-4")  # four hours ahead of UTC
    service, _ = gmail((200, message("m1", body="b", internal_date="999")))
    assert kestrune.get_message_details(service, "m1")["time"] == "1970-01-01 04:00:00"


def test_details_record_and_its_request(utc):
    msg = message("abc", headers=[("Subject", "S"), ("From", "F")], body="B", internal_date="86400000")
    service, http = gmail((200, msg))

    details = kestrune.get_message_details(service, "abc")

    assert list(details.items()) == [("subject", "S"), ("sender", "F"), ("body", "B"), ("time", "1970-01-02 00:00:00")]
    # userId "me", the id, and no format: the API's default form.
    assert requests(http) == [("GET", "/gmail/v1/users/me/messages/abc", {"alt": ["json"]})]


def test_refused_message_prints_the_error_and_gives_the_error_record(capsys):
    service, _ = gmail(NOT_FOUND)
    record = kestrune.get_message_details(service, "nope")
    assert list(record.items()) == [("subject", "Error"), ("sender", "Error"), ("body", "Error"), ("time", "Error")]
    assert capsys.readouterr().out == NOT_FOUND_LINE.format("nope")


@pytest.mark.parametrize(
    "msg, error",
    [
        ({"id": "m1", "internalDate": "0"}, KeyError),
        ({"id": "m1", "payload": {"headers": [], "body": {"data": "aGk="}}}, KeyError),
        ({"id": "m1", "internalDate": "soon", "payload": {"headers": [], "body": {}}}, ValueError),
        ({"id": "m1", "internalDate": "0", "payload": {"headers": [], "body": {"data": "a"}}}, binascii.Error),
        ({"id": "m1", "internalDate": "0", "payload": {"headers": [], "parts": [{"body": {}}]}}, KeyError),
    ],
)
def test_other_errors_reach_the_caller_unprinted(msg, error, capsys):
    service, _ = gmail((200, msg))
    with pytest.raises(error):
        kestrune.get_message_details(service, "m1")
    assert capsys.readouterr().out == ""


# ---- authenticate_gmail ----------------------------------------------------------------

STORED = {
    "token": "stored-access-token",
    "refresh_token": "stored-refresh-token",
    "token_uri": "https://oauth2.invalid/token",
    "client_id": "client-id.test",
    "client_secret": "client-secret-test",
    "scopes": ["https://www.googleapis.com/auth/gmail.readonly"],
    "expiry": "2001-01-01T00:00:00Z",
}


class Recorder:
    """Stands in for `build`: records its calls, returns a marker service."""

    def __init__(self):
        self.calls = []
        self.service = object()

    def __call__(self, *args, **kwargs):
        self.calls.append((args, kwargs))
        return self.service


class FlowStandIn:
    """Stands in for InstalledAppFlow; the consent flow returns `credentials`
    or raises `error`."""

    def __init__(self, credentials=None, error=None):
        self.credentials = credentials
        self.error = error
        self.opened = []
        self.runs = []

    def from_client_secrets_file(self, *args, **kwargs):
        self.opened.append((args, kwargs))
        return self

    def run_local_server(self, *args, **kwargs):
        self.runs.append((args, kwargs))
        if self.error:
            raise self.error
        return self.credentials


class OsSpy:
    """The real `os` with its file creation watched: the access of the token
    file is read at the very moment the creating call returns."""

    def __init__(self):
        self.created = []
        self.narrowed = []

    def __getattr__(self, name):
        return getattr(os, name)

    def open(self, path, flags, mode=0o777, **kwargs):
        fd = os.open(path, flags, mode, **kwargs)
        self.created.append((path, flags, stat.S_IMODE(os.stat(path).st_mode)))
        return fd

    def chmod(self, *args, **kwargs):
        self.narrowed.append(args)
        return os.chmod(*args, **kwargs)


@pytest.fixture
def workdir(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    return tmp_path


@pytest.fixture
def build_recorder(monkeypatch):
    recorder = Recorder()
    monkeypatch.setattr(kestrune, "build", recorder)
    return recorder


@pytest.fixture
def open_umask():
    """No umask, so the mode given at creation is the file's access."""
    saved = os.umask(0)
    yield
    os.umask(saved)


def fresh_credentials(kind=Credentials):
    return kind(
        token="fresh-access-token",
        refresh_token="fresh-refresh-token",
        token_uri="https://oauth2.invalid/token",
        client_id="client-id.test",
        client_secret="client-secret-test",
        scopes=list(kestrune.SCOPES),
    )


@pytest.mark.parametrize("scopes", [None, ["https://www.googleapis.com/auth/gmail.labels"]])
def test_stored_token_is_used_as_read(workdir, build_recorder, monkeypatch, capsys, scopes):
    if scopes is not None:
        monkeypatch.setattr(kestrune, "SCOPES", scopes)
    token = workdir / "token.json"
    token.write_text(json.dumps(STORED))
    before = (token.read_bytes(), token.stat().st_mtime_ns)
    flow = FlowStandIn()
    monkeypatch.setattr(kestrune, "InstalledAppFlow", flow)

    assert kestrune.authenticate_gmail() is build_recorder.service

    [(args, kwargs)] = build_recorder.calls
    assert args == ("gmail", "v1") and list(kwargs) == ["credentials"]
    creds = kwargs["credentials"]
    assert isinstance(creds, Credentials)
    assert creds.token == "stored-access-token" and creds.expired  # no refresh
    assert creds.scopes == kestrune.SCOPES
    assert flow.opened == [] and flow.runs == []
    assert (token.read_bytes(), token.stat().st_mtime_ns) == before
    assert capsys.readouterr().out == ""


def test_consent_flow_writes_an_owner_only_token_once(workdir, build_recorder, monkeypatch, capsys, open_umask):
    credentials = fresh_credentials()
    flow = FlowStandIn(credentials)
    spy = OsSpy()
    monkeypatch.setattr(kestrune, "InstalledAppFlow", flow)
    monkeypatch.setattr(kestrune, "os", spy)

    assert kestrune.authenticate_gmail() is build_recorder.service

    assert flow.opened == [(("Creds.json", kestrune.SCOPES), {})]
    assert flow.runs == [((), {"port": 0})]
    assert build_recorder.calls == [(("gmail", "v1"), {"credentials": credentials})]
    token = workdir / "token.json"
    assert token.read_text() == credentials.to_json()
    [(path, flags, mode_at_creation)] = spy.created
    assert path == "token.json"
    if os.name == "posix":
        assert mode_at_creation == 0o600
        assert stat.S_IMODE(token.stat().st_mode) == 0o600
        assert spy.narrowed == []
    # Nothing is printed, the token least of all.
    assert capsys.readouterr().out == ""

    # The next call reads the stored token: no second flow, no second write.
    before = token.stat().st_mtime_ns
    kestrune.authenticate_gmail()
    assert len(flow.runs) == 1 and len(spy.created) == 1
    assert token.stat().st_mtime_ns == before
    assert build_recorder.calls[1][1]["credentials"].token == "fresh-access-token"


class MultiLineCredentials(Credentials):
    """Credentials whose JSON form runs over several lines."""

    def to_json(self, strip=None):
        return json.dumps(json.loads(super().to_json(strip)), indent=2)


# A line feed in a file written in the platform's text mode.
WRITTEN_LINE_FEED = "\r\n" if sys.platform == "win32" else "\n"


def test_token_is_written_in_the_platforms_text_mode(workdir, build_recorder, monkeypatch):
    """Each line feed of the token text is written as the platform's line
    separator, once (carriage return and line feed on Windows, where the C
    runtime must not translate again); the stored token reads back."""
    credentials = fresh_credentials(MultiLineCredentials)
    monkeypatch.setattr(kestrune, "InstalledAppFlow", FlowStandIn(credentials))
    kestrune.authenticate_gmail()

    text = credentials.to_json()
    assert text.count("\n") > 5 and "\r" not in text
    assert os.linesep == WRITTEN_LINE_FEED
    written = (workdir / "token.json").read_bytes()
    assert written == text.replace("\n", WRITTEN_LINE_FEED).encode("ascii")

    kestrune.authenticate_gmail()
    assert build_recorder.calls[1][1]["credentials"].refresh_token == "fresh-refresh-token"


@pytest.mark.parametrize(
    "flow, error",
    [
        (FlowStandIn(error=RuntimeError("consent refused")), RuntimeError),
        (None, FileNotFoundError),  # the real flow, without a Creds.json
    ],
)
def test_failing_flow_leaves_no_token(workdir, build_recorder, monkeypatch, capsys, flow, error):
    if flow is not None:
        monkeypatch.setattr(kestrune, "InstalledAppFlow", flow)
    with pytest.raises(error):
        kestrune.authenticate_gmail()
    assert not (workdir / "token.json").exists()
    assert build_recorder.calls == []
    assert capsys.readouterr().out == ""


def test_service_from_authorisation_reads_through_the_api(workdir, monkeypatch, utc):
    """authenticate_gmail's service, built by the real client over the fake
    HTTP layer, serves list_messages and get_message_details."""
    (workdir / "token.json").write_text(json.dumps(STORED))
    service, http = gmail(
        (200, {"messages": [{"id": "m1", "threadId": "m1"}]}),
        (200, message("m1", headers=[("Subject", "Hi")], body="text", internal_date="999")),
    )
    seen = []

    def fake_build(name, version, credentials):
        seen.append((name, version, credentials.token))
        return service

    monkeypatch.setattr(kestrune, "build", fake_build)
    svc = kestrune.authenticate_gmail()
    [stub] = kestrune.list_messages(svc)
    assert kestrune.get_message_details(svc, stub["id"]) == {
        "subject": "Hi", "sender": "No Sender", "body": "text", "time": "1970-01-01 00:00:00"}
    assert seen == [("gmail", "v1", "stored-access-token")]
    assert [path for _, path, _ in requests(http)] == [
        "/gmail/v1/users/me/messages", "/gmail/v1/users/me/messages/m1"]


# ---- the HttpError catch sites behave as an except clause ---------------------------------

READERS = [kestrune.list_messages, lambda s: kestrune.get_message_details(s, "m1")]


@pytest.mark.parametrize("read", READERS)
@pytest.mark.parametrize("rebound", [5, None, "HttpError", (KeyError, 5)])
def test_a_catch_site_with_a_non_class_raises_type_error(read, rebound, monkeypatch, capsys):
    monkeypatch.setattr(kestrune, "HttpError", rebound)
    service, _ = gmail(NOT_FOUND)
    with pytest.raises(TypeError) as got:
        read(service)
    assert str(got.value) == "catching classes that do not inherit from BaseException is not allowed"
    assert type(got.value.__context__).__name__ == "HttpError"
    assert capsys.readouterr().out == ""


@pytest.mark.parametrize("read", READERS)
def test_an_error_raised_in_the_handler_chains_the_api_error(read, monkeypatch):
    class PrintFailed(Exception):
        pass

    def failing_print(*args):
        raise PrintFailed("console gone")

    monkeypatch.setattr(kestrune, "print", failing_print, raising=False)
    service, _ = gmail(NOT_FOUND)
    with pytest.raises(PrintFailed) as got:
        read(service)
    assert type(got.value.__context__).__name__ == "HttpError"
    assert got.value.__context__.__context__ is None
