"""create_vertical_snake_text."""
import inspect
import random

import pytest

import quendrolix.kestrune as kestrune
from plain_readings import create_vertical_snake_text as ref_snake


def lines(chars, indents):
    return "".join(" " * n + ch + "\n" for ch, n in zip(chars, indents))


class Text(str):
    pass


@pytest.mark.parametrize(
    "text, wave_length, expected",
    [
        ("", 3, ""),
        ("abc", 3, "a\n b\n  c\n"),
        ("abcdefgh", 3, lines("abcdefgh", [0, 1, 2, 3, 2, 1, 0, 1])),
        ("abcdefghijklm", 3, lines("abcdefghijklm", [0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0])),
        ("abcde", 1, lines("abcde", [0, 1, 0, 1, 0])),
        ("abcdefg", 2, lines("abcdefg", [0, 1, 2, 1, 0, 1, 2])),
        ("abcde", 0, lines("abcde", [0, 1, 2, 3, 4])),
        ("abcde", -2, lines("abcde", [0, 1, 2, 3, 4])),
        ("abcde", 2.5, lines("abcde", [0, 1, 2, 3, 4])),
        ("abcde", "3", lines("abcde", [0, 1, 2, 3, 4])),
        ("abcde", None, lines("abcde", [0, 1, 2, 3, 4])),
        ("abcde", 10**30, lines("abcde", [0, 1, 2, 3, 4])),
        ("abcdefg", 2.0, lines("abcdefg", [0, 1, 2, 1, 0, 1, 2])),
        ("abcde", True, lines("abcde", [0, 1, 0, 1, 0])),
        ("a b", 3, "a\n  \n  b\n"),
        ("a\nb", 3, "a\n \n\n  b\n"),
        ("م\u064bر\U0001f600\xa0\r", 3, lines("م\u064bر\U0001f600\xa0\r", [0, 1, 2, 3, 2, 1])),
        (["ab", "cd"], 3, "ab\n cd\n"),
        (["", "long item", "x"], 1, "\n long item\nx\n"),
        (iter("abcd"), 2, lines("abcd", [0, 1, 2, 1])),
        (Text("abcd"), 3, lines("abcd", [0, 1, 2, 3])),
    ],
)
def test_create_vertical_snake_text(text, wave_length, expected):
    result = kestrune.create_vertical_snake_text(text, wave_length)
    assert result == expected
    assert type(result) is str


def test_default_wave_length_is_three():
    assert kestrune.create_vertical_snake_text("abcdefg") == lines("abcdefg", [0, 1, 2, 3, 2, 1, 0])
    assert kestrune.create_vertical_snake_text(text="abcd", wave_length=1) == lines("abcd", [0, 1, 0, 1])
    assert str(inspect.signature(kestrune.create_vertical_snake_text)) == "(text, wave_length=3)"
    assert kestrune.create_vertical_snake_text.__doc__.startswith(
        "Creates a vertical snake or wave pattern for the given text, one character per line."
    )


@pytest.mark.parametrize("wave_length", [-1, 0, 1, 2, 3, 4, 7, 2.5, "x"])
def test_matches_plain_reading_on_unicode(wave_length):
    rnd = random.Random(5)
    chars = "ab \n\r\xa0\u0130م\u0660\u06f0\u064b\U0001d400\U0001f600\ud800é"
    for size in (0, 1, 2, 5, 13, 64, 200):
        text = "".join(rnd.choice(chars) for _ in range(size))
        for given in (text, Text(text), list(text)):
            assert kestrune.create_vertical_snake_text(given, wave_length) == ref_snake(text, wave_length)


def test_wave_length_compared_through_python_equality():
    compared = []

    class Length:
        def __eq__(self, other):
            compared.append(other)
            return other == 2

    assert kestrune.create_vertical_snake_text("abcdef", Length()) == lines("abcdef", [0, 1, 2, 1, 0, 1])
    assert compared == [1, 2, 1, 2]


@pytest.mark.parametrize("text", [None, 5, 2.5, ["a", 1], [None]])
def test_raises_the_interpreter_type_error(text):
    with pytest.raises(TypeError) as expected:
        ref_snake(text)
    with pytest.raises(TypeError) as got:
        kestrune.create_vertical_snake_text(text)
    assert str(got.value) == str(expected.value)
