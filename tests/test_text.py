"""Text analysis helpers: detect_language, is_arabic, extract_application_number, clean_text."""
import random
import re
import subprocess
import sys
import types

import pytest

import quendrolix.kestrune as kestrune
from plain_readings import ARABIC_CLEAN, ENGLISH_CLEAN
from plain_readings import clean_text as ref_clean_text
from plain_readings import detect_language as ref_detect_language
from plain_readings import is_arabic as ref_is_arabic
from same_error import assert_same_error

NOT_FOUND = "Application number not found"

ALL_CODE_POINTS = "".join(map(chr, range(0x110000)))


class Text(str):
    """A str subclass that keeps str's own iteration."""


# Characters the edge cases are made of.
SAMPLE_CHARS = (
    "abcxyzABCXYZ0189 \t\n\r\x0b\x0c\x1c\x85\xa0\u2003\u3000\u200b\ufeff"
    ",.?!-:;\"'()/_"
    "éÉßİıK\u212a\u212bǅﬀＡｚ"
    "\u05ff\u0600\u060c\u061b\u061f\u0621\u064a\u064b\u0660\u0669\u06f0\u06f9\u06ff\u0700\u0750\ufb50\ufefb"
    "مرحبا"
    "\U0001d400\U0001d7cf\U00010400\U0001f600\ud800"
)


def random_texts(seed, count=300, longest=40):
    rnd = random.Random(seed)
    for _ in range(count):
        yield "".join(rnd.choice(SAMPLE_CHARS) for _ in range(rnd.randrange(longest)))


# ---- detect_language --------------------------------------------------------------------

@pytest.mark.parametrize(
    "text, expected",
    [
        ("", "Unknown"),
        ("0123456789 ١٢", "Arabic"),  # Arabic-Indic digits lie in the block
        ("12345 67890", "Unknown"),
        ("abc أبت", "Unknown"),
        ("تم تقديم الطلب رقم PDF اليوم", "Arabic"),
        ("The application مرحبا was submitted", "English"),
        ("١٢٣ ab", "Arabic"),
        ("۱۲۳ ab", "Arabic"),  # Extended Arabic-Indic digits
        ("\u0600\u06ff ab\u05ff\u0700", "Unknown"),  # both ends of the block count, neighbours do not
        ("\u0750\u0751\ufb50\ufefb a", "English"),  # supplement and presentation forms count for nothing
        ("\u212a\u212a ب", "English"),  # Kelvin sign lowers to "k"
        ("\u0130\u0130 ب", "English"),  # U+0130 lowers to "i" + combining dot
        ("\u212b\u212b ب", "Arabic"),  # Angstrom sign lowers to U+00E5
        ("éèü ب", "Arabic"),
        ("ＡＢ ب", "Arabic"),  # fullwidth letters are no Latin letters
        ("\U0001d400\U0001d401 ب", "Arabic"),  # mathematical letters outside the BMP
        ("\U0001f600\U0001f600", "Unknown"),
        ("ab\r\nc\rب\xa0\u060c", "English"),  # the Arabic comma counts as Arabic
        (["a", "b", "ب"], "English"),
        (("ب", "ت", "a"), "Arabic"),
        (iter("zZب"), "English"),
        (Text("ababب"), "English"),
    ],
)
def test_detect_language(text, expected):
    assert kestrune.detect_language(text) == expected


def test_detect_language_every_code_point_alone():
    for cp in range(0x110000):
        ch = chr(cp)
        assert kestrune.detect_language(ch) == ref_detect_language(ch), hex(cp)


def test_detect_language_matches_plain_reading_on_mixed_texts():
    for text in random_texts(1):
        assert kestrune.detect_language(text) == ref_detect_language(text), repr(text)
        assert kestrune.detect_language(Text(text)) == ref_detect_language(text)
        assert kestrune.detect_language(list(text)) == ref_detect_language(text)


def test_detect_language_uses_a_subclass_own_iteration():
    class Reversed(str):
        def __iter__(self):
            return iter("بببب")

    assert kestrune.detect_language(Reversed("abc")) == "Arabic"
    assert kestrune.is_arabic(Reversed("abc")) is True


@pytest.mark.parametrize("func,ref", [(kestrune.detect_language, ref_detect_language),
                                      (kestrune.is_arabic, ref_is_arabic)])
@pytest.mark.parametrize("value", [False, None, 5, 2.5, [1, 2]])
def test_values_that_are_no_text_raise_pythons_error(func, ref, value):
    assert_same_error(lambda: ref(value), lambda: func(value))


# ---- is_arabic -------------------------------------------------------------------------------

@pytest.mark.parametrize(
    "text, expected",
    [
        ("", False),
        ("hello world", False),
        ("hello\u060c world", True),  # Arabic comma
        ("\u0600", True),
        ("\u06ff", True),
        ("\u05ff\u0700\u0750\ufb50\ufefb", False),
        ("total ١٢", True),
        ("total ۹", True),
        ("\U0001d400\U0001f600\xa0\r\n", False),
        ("K\u212a\u0130", False),
        (["a", "ب"], True),
        (Text("abc"), False),
    ],
)
def test_is_arabic(text, expected):
    assert kestrune.is_arabic(text) is expected


def test_is_arabic_every_code_point_alone():
    for cp in range(0x110000):
        ch = chr(cp)
        assert kestrune.is_arabic(ch) is ref_is_arabic(ch), hex(cp)


def test_is_arabic_stops_at_the_first_arabic_character():
    seen = []

    def chars():
        for ch in "abبcd":
            seen.append(ch)
            yield ch

    assert kestrune.is_arabic(chars()) is True
    assert seen == ["a", "b", "ب"]


# ---- extract_application_number --------------------------------------------------------

@pytest.mark.parametrize(
    "text, expected",
    [
        ("Application Number: 123456789012", "123456789012"),
        ("رقم الطلب: 123456789012 تم", "123456789012"),
        ("1234567890123", NOT_FOUND),
        ("12345678901", NOT_FOUND),
        ("first 111111111111 then 222222222222", "111111111111"),
        ("x 1234567890123 y 222222222222", "222222222222"),
        ("رقم الطلب: ١٢٣٤٥٦٧٨٩٠١٢", "١٢٣٤٥٦٧٨٩٠١٢"),
        ("۱۲۳۴۵۶۷۸۹۰۱۲", "۱۲۳۴۵۶۷۸۹۰۱۲"),
        ("12345٦٧٨٩٠١٢", "12345٦٧٨٩٠١٢"),
        ("\U0001d7cf" * 12, "\U0001d7cf" * 12),  # mathematical digits are decimal digits
        ("A123456789012", NOT_FOUND),
        ("123456789012b", NOT_FOUND),
        ("_123456789012", NOT_FOUND),
        ("ب123456789012", NOT_FOUND),  # Arabic letters are word characters
        ("123456789012\U0001d400", NOT_FOUND),
        ("123456789012\u064b", "123456789012"),  # a diacritic is no word character
        ("-123456789012-", "123456789012"),
        ("No.123456789012,", "123456789012"),
        ("123456789012\u060c", "123456789012"),
        ("line\r\n123456789012\r\n", "123456789012"),
        ("\r123456789012\r", "123456789012"),
        ("\xa0123456789012\xa0", "123456789012"),
        ("", NOT_FOUND),
        (Text("id 123456789012"), "123456789012"),
    ],
)
def test_extract_application_number(text, expected):
    assert kestrune.extract_application_number(text) == expected


@pytest.mark.parametrize("value", [False, None, b"123456789012", 123456789012])
def test_extract_application_number_non_text_raises_type_error(value):
    assert_same_error(lambda: re.search(r"\b\d{12}\b", value), lambda: kestrune.extract_application_number(value))


def test_extract_application_number_searches_through_the_namespace_re(monkeypatch):
    calls = []

    def search(pattern, text):
        calls.append((pattern, text))
        return None

    monkeypatch.setattr(kestrune, "re", types.SimpleNamespace(search=search))
    assert kestrune.extract_application_number("123456789012") == NOT_FOUND
    assert calls == [(r"\b\d{12}\b", "123456789012")]


# ---- clean_text ---------------------------------------------------------------------------

@pytest.mark.parametrize(
    "text, language, expected",
    [
        ('Name: "John" (Doe) / café', "english", "Name John Doe  caf"),
        (" Hi, you. Ok? Yes! a-b 123 ", "english", "Hi, you. Ok? Yes! a-b 123"),
        ("Total ١٢ items مرحبا", "english", "Total  items"),
        ("Kelvin \u212a and \u0130stanbul", "english", "Kelvin  and stanbul"),
        ("\U0001f600 hi \U0001d400", "english", "hi"),
        ("a\r\nb\rc", "english", "a\r\nb\rc"),
        ("\r\n  a  \n\n  b \r", "english", "a  \n\n  b"),
        ("\xa0word\xa0a\xa0b\xa0", "english", "word\xa0a\xa0b"),
        ("x\u2003y\u3000z\x1cw\u200bv\ufeffu", "english", "x\u2003y\u3000z\x1cwvu"),
        ("مرحبا Hello 123 ? ؟ ١٢٣ ! -", "arabic", "مرحبا    ؟ ١٢٣ ! -"),
        ("أولاً، ثانياً؛ ثالثاً: (نعم) \"لا\"", "arabic", "أولاً، ثانياً؛ ثالثاً نعم لا"),
        ("۱۲۳ \u0600\u06ff \u0700\u0750\ufb50", "arabic", "۱۲۳ \u0600\u06ff"),
        ("مرحبا\u064b\u0651 , . ! - ?", "arabic", "مرحبا\u064b\u0651 , . ! -"),
        ("\U0001f600 مرحبا \U0001d400", "arabic", "مرحبا"),
        (" hi ", "arabic", ""),
        ("سطر\r\nسطر\rسطر", "arabic", "سطر\r\nسطر\rسطر"),
        ("\xa0مرحبا\xa0بك\xa0", "arabic", "مرحبا\xa0بك"),
        (Text("  Hi: there  "), "english", "Hi there"),
        ("  Hi: مرحبا  ", "Arabic", "Hi: مرحبا"),
        ("  Hi: مرحبا  ", "English", "Hi: مرحبا"),
        ("  Hi: مرحبا  ", None, "Hi: مرحبا"),
        ("  Hi: مرحبا\t", "", "Hi: مرحبا"),
        (b"  bytes: ok  ", "other", b"bytes: ok"),
    ],
)
def test_clean_text(text, language, expected):
    result = kestrune.clean_text(text, language)
    assert result == expected
    assert type(result) is type(expected)


@pytest.mark.parametrize("language", ["arabic", "english"])
def test_clean_text_matches_the_pattern_on_every_code_point(language):
    assert kestrune.clean_text(ALL_CODE_POINTS, language) == ref_clean_text(ALL_CODE_POINTS, language)


@pytest.mark.parametrize("language", ["arabic", "english"])
def test_clean_text_strips_every_whitespace_character(language):
    for cp in range(0x110000):
        ch = chr(cp)
        if ch.isspace():
            assert kestrune.clean_text(ch + "-" + ch, language) == "-", hex(cp)


@pytest.mark.parametrize("language", ["arabic", "english", "Arabic", None])
def test_clean_text_matches_plain_reading_on_mixed_texts(language):
    for text in random_texts(2):
        assert kestrune.clean_text(text, language) == ref_clean_text(text, language), repr(text)


@pytest.mark.parametrize(
    "text, language, error",
    [
        (None, "arabic", TypeError),
        (5, "english", TypeError),
        (b"abc", "english", TypeError),
        (None, "other", AttributeError),
        (5, "Arabic", AttributeError),
    ],
)
def test_clean_text_errors(text, language, error):
    with pytest.raises(error):
        kestrune.clean_text(text, language)
    assert_same_error(lambda: ref_clean_text(text, language), lambda: kestrune.clean_text(text, language))


def test_clean_text_goes_through_a_rebound_re_sub(monkeypatch):
    calls = []
    real_sub = re.sub

    def sub(pattern, repl, text):
        calls.append((pattern, repl, text))
        return real_sub(pattern, repl, text) + "  "

    monkeypatch.setattr(kestrune, "re", types.SimpleNamespace(sub=sub))
    assert kestrune.clean_text(" a:b ", "english") == "ab"
    assert kestrune.clean_text(" a:ب ", "arabic") == "ب"
    assert calls == [(ENGLISH_CLEAN, "", " a:b "), (ARABIC_CLEAN, "", " a:ب ")]


FIRST_CLEAN_UP = """
import re, sys, types
import quendrolix.kestrune as k
sys.modules["re"] = {stand_in}
print(repr(k.clean_text(" a:b! ", "english")))
"""


@pytest.mark.parametrize("stand_in", ["types.SimpleNamespace(sub=re.sub)", "None"])
def test_clean_text_reads_nothing_of_what_sys_modules_holds_for_re(stand_in):
    """Which re.sub the native clean-up stands in for is known from the
    module's start: the first clean-up of a process, after the script has
    put something else in sys.modules["re"], cleans as re.sub does."""
    run = subprocess.run([sys.executable, "-c", FIRST_CLEAN_UP.replace("{stand_in}", stand_in)],
                         capture_output=True, text=True, timeout=600)
    assert (run.returncode, run.stdout) == (0, "'ab!'\n"), run.stderr


@pytest.mark.parametrize(
    "func, doc",
    [
        (kestrune.extract_application_number, "Extracts a 12-digit application number from the given text."),
        (kestrune.detect_language, None),
        (kestrune.is_arabic, None),
        (kestrune.clean_text, None),
    ],
)
def test_help_texts(func, doc):
    assert func.__doc__ == doc
