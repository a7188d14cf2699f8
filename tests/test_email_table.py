"""The e-mail table: fetch_emails_to_dataframe over a scripted Gmail API."""

import pytest

import quendrolix.kestrune as kestrune
from gmail_fake import NOT_FOUND, gmail, message, part, requests

COLUMNS = [
    "subject", "sender", "body", "time", "application_number", "status", "service_name",
    "username_en", "username_ar", "service_name_en", "service_name_ar", "link_en", "link_ar",
]
DERIVED = [
    "application_number", "status", "service_name", "username_en", "username_ar",
    "service_name_en", "service_name_ar", "link_en", "link_ar",
]

# Bodies hold no greeting followed by a later service-name label, so no
# paragraph is cleaned here.
NOTIFICATION = (
    "Service Name: Plot Survey\n"
    "Service Name:</strong> Plot Survey <br>\n"
    "Application Number: 202400001234\n"
    "Hello Guest,\n"
    "please click on: https://portal.invalid/app/1234\n"
    "أهلاً بك محمد,\n"
    "اسم الخدمة: مسح الأرض\n"
    "يُرجى زيارة: https://portal.invalid/ar/1234\n"
)
PLAIN = "Thank you for your payment."


def missing(value):
    """The table's mark for a field the parser did not find."""
    return value is None


def row(df, i):
    return {column: df.at[i, column] for column in df.columns}


def test_table_of_an_inbox(capsys):
    service, http = gmail(
        (200, {"messages": [{"id": "m1", "threadId": "m1"}, {"id": "m2", "threadId": "m2"},
                            {"id": "gone", "threadId": "gone"}, {"id": "m4", "threadId": "m4"},
                            {"id": "m5", "threadId": "m5"}]}),
        (200, message("m1", headers=[("Subject", "Application 202400009999: Status is Approved "),
                                     ("From", "portal@x.invalid")],
                      parts=[part("text/html", "<b>x</b>"), part("text/plain", NOTIFICATION)])),
        (200, message("m2", headers=[("Subject", "  Payment RECEIVED "), ("From", "pay@x.invalid")], body=PLAIN)),
        NOT_FOUND,
        # Odd messages: bytes that are not UTF-8, a body without data.
        (200, message("m4", headers=[("Subject", "status is open - Status IS Closed")],
                      parts=[part("text/plain", b"Status is Done\xff.")])),
        (200, message("m5", headers=[("Subject", "Empty")], body=None)),
    )

    df = kestrune.fetch_emails_to_dataframe(service)

    assert list(df.columns) == COLUMNS
    assert list(df.index) == [0, 1, 2, 3, 4]
    # One listing page of 50, then one read per message in listing order.
    calls = requests(http)
    assert calls[0] == ("GET", "/gmail/v1/users/me/messages",
                        {"maxResults": ["50"], "labelIds": ["INBOX"], "alt": ["json"]})
    assert [path for _, path, _ in calls[1:]] == [
        "/gmail/v1/users/me/messages/m1", "/gmail/v1/users/me/messages/m2",
        "/gmail/v1/users/me/messages/gone", "/gmail/v1/users/me/messages/m4", "/gmail/v1/users/me/messages/m5"]

    first = row(df, 0)
    assert first["subject"] == "Application 202400009999: Status is Approved "
    assert first["sender"] == "portal@x.invalid"
    assert first["body"] == NOTIFICATION
    assert {k: first[k] for k in DERIVED} == {
        "application_number": "202400001234",
        "status": "approved",
        "service_name": "Plot Survey",
        "username_en": "Guest",
        "username_ar": "محمد",
        "service_name_en": "Plot Survey",
        "service_name_ar": "مسح الأرض",
        "link_en": "https://portal.invalid/app/1234",
        "link_ar": "https://portal.invalid/ar/1234",
    }

    second = row(df, 1)
    assert (second["status"], second["service_name"], second["body"]) == ("payment received", "Not Found", PLAIN)
    assert all(missing(second[k]) for k in DERIVED[3:] + ["application_number"])

    error = row(df, 2)
    assert [error[k] for k in ("subject", "sender", "body", "time")] == ["Error"] * 4
    assert (error["status"], error["service_name"]) == ("error", "Not Found")
    assert all(missing(error[k]) for k in DERIVED[3:] + ["application_number"])

    odd = row(df, 3)
    assert (odd["body"], odd["sender"], odd["status"]) == ("Status is Done\ufffd.", "No Sender", "closed")
    assert (df.at[4, "body"], df.at[4, "status"], df.at[4, "service_name"]) == ("", "empty", "Not Found")

    # Every derived cell was written: no filler is left.
    assert not (df[DERIVED] == "NAN").any().any()
    assert "An error occurred: <HttpError 404 when requesting" in capsys.readouterr().out


@pytest.mark.parametrize("listing", [(200, {"resultSizeEstimate": 0}), NOT_FOUND], ids=["empty", "api-error"])
def test_empty_listing_gives_the_nine_derived_columns_and_no_rows(listing):
    service, http = gmail(listing)
    df = kestrune.fetch_emails_to_dataframe(service, max_results=3)
    assert list(df.columns) == DERIVED
    assert len(df) == 0
    assert requests(http)[0][2]["maxResults"] == ["3"]


def test_application_number_comes_from_the_body_only():
    service, _ = gmail(
        (200, {"messages": [{"id": "m1"}]}),
        (200, message("m1", headers=[("Subject", "Application 202400001234")], body="Application No. 202400001234")),
    )
    df = kestrune.fetch_emails_to_dataframe(service)
    assert missing(df.at[0, "application_number"])


@pytest.mark.parametrize("subject, status", [
    ("Your request: Status is Approved", "approved"),
    ("  Welcome ABOARD\t", "welcome aboard"),
    ("status is open. Status is Closed ", "closed"),
    ("STATUS IS", ""),
    ("Statuses is x", "statuses is x"),
])
def test_status_from_subject(subject, status, monkeypatch):
    monkeypatch.setattr(kestrune, "list_messages", lambda service, max_results: [{"id": "m"}])
    monkeypatch.setattr(kestrune, "get_message_details",
                        lambda service, msg_id: {"subject": subject, "sender": "s", "body": "b", "time": "t"})
    assert kestrune.fetch_emails_to_dataframe(object()).at[0, "status"] == status


def test_call_shapes_and_order(monkeypatch):
    """Every callee through its module-level name, all arguments positional;
    every message read before any is parsed; a record key the parser does
    not give leaves "NAN"."""
    log = []
    service = object()

    def list_messages(*args, **kwargs):
        log.append(("list", args, kwargs))
        return [{"id": "a"}, {"id": "b"}]

    def get_message_details(*args, **kwargs):
        log.append(("read", args, kwargs))
        return {"subject": "S", "sender": "F", "body": "body " + args[1], "time": "T"}

    def extract_service_name(*args, **kwargs):
        log.append(("service", args, kwargs))
        return "svc " + args[0]

    def extract_email_data(*args, **kwargs):
        log.append(("parse", args, kwargs))
        return {"username_en": None, "link_ar": "L " + args[0]}

    for name, value in [("list_messages", list_messages), ("get_message_details", get_message_details),
                        ("extract_service_name", extract_service_name), ("extract_email_data", extract_email_data)]:
        monkeypatch.setattr(kestrune, name, value)

    df = kestrune.fetch_emails_to_dataframe(service, 7)

    assert log == [
        ("list", (service, 7), {}),
        ("read", (service, "a"), {}),
        ("read", (service, "b"), {}),
        ("service", ("body a",), {}),
        ("service", ("body b",), {}),
        ("parse", ("body a",), {}),
        ("parse", ("body b",), {}),
    ]
    assert list(df.columns) == COLUMNS
    assert list(df["service_name"]) == ["svc body a", "svc body b"]
    assert list(df["link_ar"]) == ["L body a", "L body b"]
    assert all(missing(v) for v in df["username_en"])
    for column in ("application_number", "username_ar", "service_name_en", "service_name_ar", "link_en"):
        assert list(df[column]) == ["NAN", "NAN"]


def test_a_record_column_named_like_a_derived_one_keeps_its_place(monkeypatch):
    monkeypatch.setattr(kestrune, "list_messages", lambda service, max_results: [{"id": "m"}])
    monkeypatch.setattr(kestrune, "get_message_details", lambda service, msg_id: {
        "subject": "s", "status": "kept", "body": "b", "time": "t"})
    df = kestrune.fetch_emails_to_dataframe(object())
    assert list(df.columns) == ["subject", "status", "body", "time", "application_number", "service_name",
                                "username_en", "username_ar", "service_name_en", "service_name_ar",
                                "link_en", "link_ar"]
    assert df.at[0, "status"] == "s"


def test_other_errors_reach_the_caller(monkeypatch):
    monkeypatch.setattr(kestrune, "list_messages", lambda service, max_results: [{"id": "m"}])
    monkeypatch.setattr(kestrune, "get_message_details",
                        lambda service, msg_id: {"subject": None, "sender": "s", "body": "b", "time": "t"})
    with pytest.raises(AttributeError) as got:
        kestrune.fetch_emails_to_dataframe(object())
    assert str(got.value) == "'NoneType' object has no attribute 'lower'"
