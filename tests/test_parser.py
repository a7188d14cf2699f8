"""Notification e-mail parser: extract_email_data and extract_service_name."""
import re
import sys

import pytest

import quendrolix.kestrune as kestrune
from plain_readings import clean_text as plain_clean_text

KEYS = [
    "application_number", "status", "service_name_en", "service_name_ar", "username_en", "username_ar",
    "link_en", "link_ar", "content_message_en", "content_message_ar",
    "complete_application_instruction_en", "complete_application_instruction_ar",
    "required_action_en", "required_action_ar",
]
REQUIRED_EN = (
    "<div><strong>Required Action:</strong> You need to complete the application details in order to proceed.</div>"
)
REQUIRED_AR = "<div><strong>الإجراء المطلوب:</strong> يُرجى استكمال المعاملة لمتابعة تقديم طلبك.</div>"
USERNAME_AR_PATTERN = "أهلاً بك\\s*([^،,]+)\\s*[،,]"


def record(pending=False, **found):
    """The record expected: every key None but the found ones, the
    required-action blocks set when `pending`, else empty texts."""
    out = dict.fromkeys(KEYS)
    out["required_action_en"] = REQUIRED_EN if pending else ""
    out["required_action_ar"] = REQUIRED_AR if pending else ""
    out.update(found)
    return out


@pytest.fixture
def clean_calls(monkeypatch):
    """clean_text rebound to its plain reading; the list records its calls."""
    calls = []

    def stand_in(*args, **kwargs):
        calls.append((args, kwargs))
        return plain_clean_text(*args, **kwargs)

    monkeypatch.setattr(kestrune, "clean_text", stand_in)
    return calls


def printed(capsys):
    return capsys.readouterr().out.splitlines()


# ---- fields, links, instructions: bodies that hold no paragraph --------------------------

FIELD_CASES = [
    ("no-markers", "Error", record()),
    # The status runs to the end of its line.
    ("status-line-end", "Status is Pending Action\nService Name: Plot Survey",
     record(True, status="Pending Action", service_name_en="Plot Survey")),
    ("status-lone-cr", "Status is Pending Action\rService Name: Plot Survey",
     record(True, status="Pending Action", service_name_en="Plot Survey")),
    ("status-full-stop", "Your Status is Approved. Thank you", record(status="Approved")),
    ("status-lower-case", "Status is pending action", record(status="pending action")),
    ("status-inside-longer-words", "Status is Pending Actions today", record(True, status="Pending Actions today")),
    ("status-tab-kept", "Status is Pending Action\twaiting, see below", record(True, status="Pending Action\twaiting")),
    ("status-nbsp-kept", "Status is Pending\xa0Action.", record(status="Pending\xa0Action")),
    ("status-arabic-words", "Status is قيد المراجعة ٢.", record(status="قيد المراجعة ٢")),
    ("status-blank-then-line-end", "Status is  \nApproved", record(status="")),
    ("status-needs-a-word", "Status is: Approved", record()),
    ("number-arabic-indic", "Application Number: ١٢٣٤٥٦٧٨٩٠١٢", record(application_number="١٢٣٤٥٦٧٨٩٠١٢")),
    ("number-first-with-digits", "Application Number: none. Application Number: 42x",
     record(application_number="42")),
    ("number-needs-the-blank", "Application Number:42", record()),
    ("service-rest-of-line", "Service Name: Plot Survey  \nnext", record(service_name_en="Plot Survey")),
    ("service-blanks-only", "Service Name:   \nnext", record(service_name_en="")),
    ("service-empty-line", "Service Name: \nnext", record()),
    ("service-nbsp-label", "Service Name:\xa0Plot", record()),
    ("service-lone-cr-stays", "Service Name: Plot\rSurvey\nnext", record(service_name_en="Plot\rSurvey")),
    ("service-arabic", "اسم الخدمة: مسح الأرض \nالتالي", record(service_name_ar="مسح الأرض")),
    ("user-blank-before-comma", "Hello Guest ,\nYour request.\nService Name: X",
     record(username_en="Guest", service_name_en="X")),
    ("user-over-lines", "Hello Mary\nJane, welcome", record(username_en="Mary\nJane")),
    ("user-nbsp", "Hello\xa0Guest, welcome", record()),
    ("user-ar-two-blanks", "أهلاً بك  محمد،\nنص\nاسم الخدمة: مسح", record(username_ar="محمد", service_name_ar="مسح")),
    ("user-ar-latin-comma", "أهلاً بك محمد,\nنص\nاسم الخدمة: مسح", record(username_ar="محمد", service_name_ar="مسح")),
    ("user-ar-line-feed", "أهلاً بك\nمحمد،\nنص\nاسم الخدمة: مسح", record(username_ar="محمد", service_name_ar="مسح")),
    # Link patterns: the earlier pattern of the list wins, wherever it stands.
    ("link-priority", "kindly complete the payment https://pay.invalid/1 then kindly click on: https://go.invalid/2",
     record(link_en="https://go.invalid/2")),
    ("link-payment-colon", "kindly complete the payment: https://pay.invalid/3.", record(link_en="https://pay.invalid/3.")),
    ("link-keeps-punctuation", "please click on: http://a.invalid/x).\nkindly click on: https://b.invalid",
     record(link_en="http://a.invalid/x).")),
    ("link-other-scheme", "kindly click on: ftp://files.invalid/x", record()),
    ("link-ar-priority", "الدفع عبر الرابط التالي: https://pay.invalid/ar ثم عبر زيارة: https://go.invalid/ar",
     record(link_ar="https://go.invalid/ar")),
    ("link-ar-first", "عبر زيارة: https://b.invalid/ar\nيُرجى زيارة: https://a.invalid/ar",
     record(link_ar="https://a.invalid/ar")),
    # Instructions: the phrase stays at the start; only with an application number.
    ("instruction-en", "Application Number: 123\nFor more information, please call us at https://help.invalid",
     record(application_number="123", complete_application_instruction_en="For more information, please call us at")),
    ("instruction-over-lines", "Application Number: 0\nTo complete your application\nplease visit\nhttps://x.invalid",
     record(application_number="0", complete_application_instruction_en="To complete your application\nplease visit")),
    ("instruction-ar", "Application Number: 7\nلمزيد من المعلومات\nاتصل بنا http://x.invalid",
     record(application_number="7", complete_application_instruction_ar="لمزيد من المعلومات\nاتصل بنا")),
    ("instruction-no-http", "Application Number: 123\nFor more information, call us.", record(application_number="123")),
    ("instruction-no-number",
     "For more information, please call us at https://help.invalid\nلاستكمال الطلب https://x.invalid", record()),
]


@pytest.mark.parametrize("eol", ["\n", "\r\n"], ids=["lf", "crlf"])
@pytest.mark.parametrize("body, expected", [c[1:] for c in FIELD_CASES], ids=[c[0] for c in FIELD_CASES])
def test_fields(body, expected, eol, capsys):
    got = kestrune.extract_email_data(body.replace("\n", eol))
    assert got == expected
    assert list(got) == KEYS


@pytest.mark.parametrize(
    "char", [chr(c) for c in range(sys.maxunicode + 1) if chr(c).isspace()], ids=lambda c: f"U+{ord(c):04X}"
)
def test_status_keeps_blanks_and_stops_at_line_ends(char):
    ends_line = len(f"a{char}b".splitlines()) == 2
    got = kestrune.extract_email_data(f"Status is Pending{char}Action.")["status"]
    assert got == ("Pending" if ends_line else f"Pending{char}Action")


def test_no_markers_prints_only_none(capsys):
    kestrune.extract_email_data("Error")
    assert capsys.readouterr().out == "None\n"


def test_arabic_greeting_without_paragraph_prints_match_and_name(capsys):
    kestrune.extract_email_data("أهلاً بك  محمد،\nنص\nاسم الخدمة: مسح")
    assert printed(capsys) == ["<re.Match object; span=(0, 15), match='أهلاً بك  محمد،'>", "محمد"]


@pytest.mark.parametrize("call, error", [
    (lambda: kestrune.extract_email_data(None), AttributeError),
    (lambda: kestrune.extract_email_data(b"Status is Approved"), TypeError),
    (lambda: kestrune.extract_email_data(), TypeError),
])
def test_bad_argument_fails_before_printing(call, error, capsys):
    with pytest.raises(error):
        call()
    assert capsys.readouterr().out == ""


def test_keyword_argument():
    assert kestrune.extract_email_data(email_text="Status is Approved.")["status"] == "Approved"


# ---- paragraphs: the parser's own steps, with clean_text stood in for -----------------------

def test_paragraphs_go_through_clean_text_and_print_in_order(clean_calls, capsys):
    body = ("Hello Guest,\n  Your request [x]: done.\n  \nService Name: X\n"
            "أهلاً بك سارة،\n سطر أول (١)\n\tسطر ثاني \nاسم الخدمة: Y")
    got = kestrune.extract_email_data(body)

    assert clean_calls == [(("Your request [x]: done.", "english"), {}), (("سطر أول (١)\n\tسطر ثاني", "arabic"), {})]
    assert got["content_message_en"] == "Your request x done."
    assert got["content_message_ar"] == "سطر أول ١ سطر ثاني"
    assert printed(capsys) == [
        repr(re.search(USERNAME_AR_PATTERN, body)), "Your request x done.", "سارة", "سطر أول ١ سطر ثاني"]


@pytest.mark.parametrize("name", ["Guest (2", "a+b", "x.*?", "[A-Z]", "c\\d", "$^|{2}"])
def test_user_name_is_matched_literally(clean_calls, name):
    got = kestrune.extract_email_data(
        f"Hello {name},\nBody text.\nService Name: X\nأهلاً بك محمد {name}،\nنص\nاسم الخدمة: Y")
    assert (got["username_en"], got["content_message_en"]) == (name, "Body text.")
    assert (got["username_ar"], got["content_message_ar"]) == (f"محمد {name}", "نص")


@pytest.mark.parametrize("body, en, ar", [
    # The comma must follow the name directly, and the Arabic greeting takes one blank.
    ("Hello Guest ,\nx\nService Name: X", None, None),
    ("أهلاً بك  محمد،\nنص\nاسم الخدمة: Y", None, None),
    ("أهلاً بك محمد,\nنص\nاسم الخدمة: Y", None, None),
    # The shortest run up to the next label; line feeds stay in English only.
    ("Hello Ann,\nfirst\nline\nService Name: A\nsecond\nService Name: B", "first\nline", None),
    ("أهلاً بك منى،\nأول\n\n ثان\nاسم الخدمة: أ\nثالث\nاسم الخدمة: ب", None, "أول ثان"),
    # A paragraph that cleaning empties is still found.
    ("Hello Ann, ::: Service Name: A", "", None),
    ("أهلاً بك منى،abc اسم الخدمة: أ", None, ""),
])
def test_paragraph_bounds(clean_calls, body, en, ar):
    got = kestrune.extract_email_data(body)
    assert (got["content_message_en"], got["content_message_ar"]) == (en, ar)


# ---- whole notifications, through the module's clean_text ---------------------------------

NOTIFICATION = (
    "Dear customer,\n"
    "Hello Guest (2,\n"
    'Your application: has been "received" and is under review.\n'
    "Status is Pending Action\n"
    "Service Name: Plot Survey\n"
    "Application Number: 202400001234\n"
    "To complete your application, kindly click on: https://portal.invalid/app/1234.\n"
    "\n"
    "أهلاً بك محمد،\n"
    "تم استلام طلبك (رقم ١٢٣) Ref.\n"
    "  يرجى المتابعة\n"
    "اسم الخدمة: مسح الأرض\n"
    "لاستكمال الطلب يُرجى زيارة: https://portal.invalid/ar/1234\n"
)


@pytest.mark.parametrize("eol", ["\n", "\r\n"], ids=["lf", "crlf"])
def test_whole_notification(eol, capsys):
    got = kestrune.extract_email_data(NOTIFICATION.replace("\n", eol))
    content_en = "Your application has been received and is under review.\nStatus is Pending Action"
    content_ar = "تم استلام طلبك رقم ١٢٣ . يرجى المتابعة"
    assert got == record(
        True,
        application_number="202400001234",
        status="Pending Action",
        service_name_en="Plot Survey",
        service_name_ar="مسح الأرض",
        username_en="Guest (2",
        username_ar="محمد",
        link_en="https://portal.invalid/app/1234.",
        link_ar="https://portal.invalid/ar/1234",
        content_message_en=content_en,
        content_message_ar=content_ar,
        complete_application_instruction_en="To complete your application, kindly click on:",
        complete_application_instruction_ar="لاستكمال الطلب يُرجى زيارة:",
    )
    assert printed(capsys) == [repr(re.search(USERNAME_AR_PATTERN, NOTIFICATION)), *content_en.split("\n"),
                               "محمد", content_ar]


# ---- extract_service_name ------------------------------------------------------------------


@pytest.mark.parametrize("html, name", [
    ("Service Name:</strong> Plot Survey <br>", "Plot Survey"),
    ("SERVICE NAME:</STRONG>X<BR>", "X"),
    ("<b>service name:</Strong>\n  Land\nRegistration \n<Br> more <br>", "Land\nRegistration"),
    ("Service Name:</strong><br>", ""),
    ("Service Name:</strong> A<br/>B<br>", "A<br/>B"),
    ("Service Name:</strong> A<br/>", "Not Found"),
    ("Service Name: A<br>", "Not Found"),
    ("Service Name:</strong> مسح الأرض\xa0<br>", "مسح الأرض"),
    ("", "Not Found"),
])
def test_service_name_from_html(html, name, capsys):
    assert kestrune.extract_service_name(html) == name
    assert kestrune.extract_service_name(html_content=html) == name
    assert capsys.readouterr().out == ""


def test_service_name_of_a_non_text_is_pythons_type_error():
    with pytest.raises(TypeError) as want:
        re.search("x", None)
    with pytest.raises(TypeError) as got:
        kestrune.extract_service_name(None)
    assert str(got.value) == str(want.value)
