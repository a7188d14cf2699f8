"""HTML templates: read_html_template, populate_email_template, save_html_file, create_temp_html_file."""
import builtins
import os
import random
import sys
import tempfile
import types

import pytest

import quendrolix.kestrune as kestrune
from plain_readings import populate_email_template as ref_populate

SAVED = "File saved successfully at: "


class Pairs:
    """A mapping stand-in whose items() gives whatever the test hands it."""

    def __init__(self, items):
        self._items = items

    def items(self):
        return self._items


class Custom:
    def __format__(self, fmt):
        return "custom"

    def __str__(self):
        return "not used"


class Text(str):
    pass


# ---- populate_email_template -----------------------------------------------------------

@pytest.mark.parametrize(
    "template, data, expected",
    [
        ("{{name}} and {{name}}", {"name": "Guest"}, "Guest and Guest"),
        ("[{{v}}]", {"v": None}, "[]"),
        ("[{{v}}]", {"v": ""}, "[]"),
        ("[{{v}}]", {"v": 0}, "[]"),
        ("[{{v}}]", {"v": False}, "[]"),
        ("[{{v}}]", {"v": []}, "[]"),
        ("[{{v}}]", {"v": {}}, "[]"),
        ("[{{ name }}]", {"name": "Guest"}, "[{{ name }}]"),
        ("{{a}}", {"a": "{{b}}", "b": "x"}, "x"),
        ("{{a}}", {"b": "x", "a": "{{b}}"}, "{{b}}"),
        ("Hello {{name}}", {}, "Hello {{name}}"),
        ("{{missing}} {{name}}", {"name": "G", "unused": "U"}, "{{missing}} G"),
        ("{{7}} {{1.5}} {{True}} {{None}} {{(1, 2)}}", {7: "a", 1.5: "b", True: "c", None: "d", (1, 2): "e"}, "a b c d e"),
        ("{{custom}}", {Custom(): "via format"}, "via format"),
        ("{{name}}", {Text("name"): Text("subclass value")}, "subclass value"),
        (Text("{{a}} {{b}}"), {"a": "1", "b": "2"}, "1 2"),
        ("<p dir='rtl'>{{username_ar}}</p>", {"username_ar": "محمد"}, "<p dir='rtl'>محمد</p>"),
        ("{{اسم}} \U0001f600", {"اسم": "\U0001d400"}, "\U0001d400 \U0001f600"),
        ("{{{name}}}", {"name": "G"}, "{G}"),
        ("{{{x}}}", {"{x}": "X"}, "X"),
        ("{{{{name}}}}", {"name": "G", "G": "H"}, "H"),
        ("{{{{name}}}}", {"G": "H", "name": "G"}, "{{G}}"),
        ("{{a{{b}}c}}", {"b": "", "ac": "Z"}, "Z"),
        ("{{a{{b}}c}}", {"b": "x", "axc": "Y"}, "Y"),
        ("{{a{{b}}c}}", {"axc": "Y", "b": "x"}, "{{axc}}"),
        ("{{}}", {"": "empty key"}, "empty key"),
        # An emptied placeholder joins the braces beside it into one a later key fills.
        ("{{{a}}{x}}", {"a": "", "x": "X"}, "X"),
        ("{{{a}}{x}}", {"x": "X", "a": ""}, "{{x}}"),
        ("{{a}}{{b}}", {"a": "", "b": ""}, ""),
        ("<td>{{a}}{{b}}</td>", {"b": "", "a": "A"}, "<td>A</td>"),
        ("a\r\nb {{n}}\r", {"n": "\xa0x\xa0"}, "a\r\nb \xa0x\xa0\r"),
    ],
)
def test_populate_email_template(template, data, expected):
    assert kestrune.populate_email_template(template, data) == expected


BRACE_FREE_KEYS = ["a", "b", "ab", "", "axb", "اسم", "\U0001d400", 7, "é"]
BRACE_FREE_VALUES = ["", None, 0, "v", "x", "é", "ب\U0001f600", "a", "b"]


@pytest.mark.parametrize(
    "keys, values",
    [
        (BRACE_FREE_KEYS, BRACE_FREE_VALUES),
        (BRACE_FREE_KEYS + ["{x}", "x}"], BRACE_FREE_VALUES + ["{{a}}", "{{b}}", "{", "}}", "{{", "{{ab}}"]),
    ],
)
def test_populate_email_template_matches_plain_reading(keys, values):
    rnd = random.Random(7)
    bits = ["{{", "}}", "{", "}", "a", "b", "ab", "x", "اسم", "\U0001d400", "é", " ", "\r\n", "7", "{{a}}", "{{b}}"]
    for _ in range(5000):
        template = "".join(rnd.choice(bits) for _ in range(rnd.randrange(12)))
        data = {}
        for key in rnd.sample(keys, rnd.randrange(len(keys))):
            data[key] = rnd.choice(values)
        assert kestrune.populate_email_template(template, data) == ref_populate(template, data), (template, data)


@pytest.mark.parametrize(
    "template, data",
    [
        (None, {"a": "x"}),  # no replace on None
        ("{{a}}", None),  # no items on None
        ("{{a}}", Pairs([("a", "x", "y")])),
        ("{{a}}", Pairs([("a",)])),
        ("{{a}}", Pairs([5])),
        ("{{a}}", Pairs(5)),
        ("{{a}}", {"a": 5}),
        ("{{a}}", {"a": True}),
        ("{{a}}", {"a": ["x"]}),
        ("{{a}}", {"b": "x", "a": 5}),
        ("{{a}}", Pairs([("a", 5), ("b", "x", "y")])),  # the replacement fails first
        (b"{{a}}", {"a": "x"}),
    ],
)
def test_populate_email_template_raises_the_interpreter_error(template, data):
    with pytest.raises(Exception) as expected:
        ref_populate(template, data)
    with pytest.raises(type(expected.value)) as got:
        kestrune.populate_email_template(template, data)
    assert str(got.value) == str(expected.value)


def test_populate_email_template_without_pairs_returns_the_template_as_given():
    template = object()
    assert kestrune.populate_email_template(template, {}) is template


def test_populate_email_template_equals_the_replace_calls_on_every_small_template():
    """Every template up to five pieces over braces, two key letters and the
    placeholders of the keys, with every pair of keys (the empty key too)
    given an empty value, one brace or a key letter, and a visible value."""
    import itertools

    pieces = ["{", "}", "a", "b", "{{a}}", "{{b}}", "{{}}"]
    values = ["", "{", "}", "b"]
    datas = [{k1: v1, k2: "X"} for k1, k2 in itertools.permutations(["a", "b", ""], 2) for v1 in values]
    datas += [{k1: v1, k2: v2} for k1, k2 in [("a", "b"), ("b", "a")] for v1 in values for v2 in values]
    checked = 0
    for length in range(6):
        for chosen in itertools.product(pieces, repeat=length):
            template = "".join(chosen)
            if "{{" not in template:
                continue
            for data in datas:
                assert kestrune.populate_email_template(template, data) == ref_populate(template, data), (
                    template, data)
                checked += 1
    assert checked > 500_000


def test_populate_email_template_large_template_matches_plain_reading():
    keys = [f"field_{i}" for i in range(40)]
    data = {k: f"<b>{k} قيمة</b>" if i % 5 else "" for i, k in enumerate(keys)}
    rnd = random.Random(3)
    template = "".join(f"<td>{{{{{rnd.choice(keys)}}}}}</td> نص {{{{unknown}}}}\n" for _ in range(5000))
    assert kestrune.populate_email_template(template, data) == ref_populate(template, data)


# ---- read_html_template -------------------------------------------------------------------

@pytest.mark.parametrize(
    "raw, expected",
    [
        (b"<p>a</p>\r\n<p>b</p>\r\n", "<p>a</p>\n<p>b</p>\n"),
        (b"one\rtwo\r", "one\ntwo\n"),
        (b"a\r\r\nb\n\r", "a\n\nb\n\n"),
        (b"\xef\xbb\xbf<html>", "\ufeff<html>"),
        ("<p>مرحبا {{name}}</p>\n\U0001f600".encode("utf-8"), "<p>مرحبا {{name}}</p>\n\U0001f600"),
        (b"", ""),
    ],
)
def test_read_html_template(tmp_path, raw, expected):
    path = tmp_path / "template.html"
    path.write_bytes(raw)
    assert kestrune.read_html_template(str(path)) == expected


def test_read_html_template_opens_through_the_namespace_and_closes(tmp_path, monkeypatch):
    path = tmp_path / "bad.html"
    path.write_bytes(b"ok \xff\xfe")
    opened = []

    def recording_open(*args, **kwargs):
        f = builtins.open(*args, **kwargs)
        opened.append((args, kwargs, f))
        return f

    monkeypatch.setattr(kestrune, "open", recording_open, raising=False)
    with pytest.raises(UnicodeDecodeError):
        kestrune.read_html_template(str(path))
    [(args, kwargs, f)] = opened
    assert args == (str(path), "r")
    assert kwargs == {"encoding": "utf-8"}
    assert f.closed


@pytest.mark.parametrize("name, error", [("missing.html", FileNotFoundError), (".", OSError)])
def test_read_html_template_file_errors(tmp_path, monkeypatch, name, error):
    monkeypatch.chdir(tmp_path)
    with pytest.raises(error):
        kestrune.read_html_template(name)


# ---- save_html_file ----------------------------------------------------------------------

def test_save_html_file_writes_replaces_and_prints(tmp_path, monkeypatch, capsys):
    monkeypatch.chdir(tmp_path)
    (tmp_path / "out.html").write_text("old content that is longer")
    content = "<p>مرحبا</p>\n<p>\U0001f600</p>\n"
    assert kestrune.save_html_file(content, "out.html") is None
    assert capsys.readouterr().out == SAVED + "out.html\n"
    assert (tmp_path / "out.html").read_bytes() == content.replace("\n", os.linesep).encode("utf-8")
    assert kestrune.read_html_template("out.html") == content


def test_save_html_file_missing_folder_prints_nothing(tmp_path, capsys):
    with pytest.raises(FileNotFoundError):
        kestrune.save_html_file("<p/>", str(tmp_path / "no" / "out.html"))
    assert capsys.readouterr().out == ""


@pytest.mark.parametrize(
    "content, message",
    [
        (5, "content must be str, not int"),
        (None, "content must be str, not NoneType"),
        (b"<p/>", "content must be str, not bytes"),
        (["<p/>"], "content must be str, not list"),
    ],
)
def test_save_html_file_rejects_non_text_before_touching_the_file(tmp_path, monkeypatch, capsys, content, message):
    monkeypatch.chdir(tmp_path)
    (tmp_path / "kept.html").write_text("keep me")
    opened = []
    monkeypatch.setattr(kestrune, "open", lambda *a, **k: opened.append(a), raising=False)
    for target in ("kept.html", "new.html"):
        with pytest.raises(TypeError) as err:
            kestrune.save_html_file(content, target)
        assert str(err.value) == message
    assert opened == []
    monkeypatch.delattr(kestrune, "open")
    with pytest.raises(TypeError):
        kestrune.save_html_file(content, "kept.html")
    assert (tmp_path / "kept.html").read_text() == "keep me"
    assert not (tmp_path / "new.html").exists()
    assert capsys.readouterr().out == ""


# ---- create_temp_html_file --------------------------------------------------------------

@pytest.fixture
def temp_dir(tmp_path, monkeypatch):
    folder = tmp_path / "tmp"
    folder.mkdir()
    monkeypatch.setattr(tempfile, "tempdir", str(folder))
    return folder


def test_create_temp_html_file_keeps_a_new_file(temp_dir, capsys):
    content = "<p>مرحبا</p>\n\U0001f600"
    first = kestrune.create_temp_html_file(content)
    second = kestrune.create_temp_html_file(content)
    assert first != second
    for path in (first, second):
        assert isinstance(path, str)
        assert path.endswith(".html")
        assert os.path.dirname(path) == str(temp_dir)
        with open(path, "rb") as f:
            assert f.read() == content.replace("\n", os.linesep).encode("utf-8")
    assert capsys.readouterr().out == ""


def test_create_temp_html_file_calls_the_namespace_tempfile(temp_dir, monkeypatch):
    calls = []

    def named(**kwargs):
        calls.append(kwargs)
        return tempfile.NamedTemporaryFile(**kwargs)

    monkeypatch.setattr(kestrune, "tempfile", types.SimpleNamespace(NamedTemporaryFile=named))
    path = kestrune.create_temp_html_file("x")
    assert calls == [{"suffix": ".html", "delete": False, "mode": "w", "encoding": "utf-8"}]
    assert os.path.exists(path)


@pytest.mark.parametrize(
    "content, message",
    [(5, "content must be str, not int"), (None, "content must be str, not NoneType"), (b"x", "content must be str, not bytes")],
)
def test_create_temp_html_file_rejects_non_text_before_creating(temp_dir, content, message):
    with pytest.raises(TypeError) as err:
        kestrune.create_temp_html_file(content)
    assert str(err.value) == message
    assert list(temp_dir.iterdir()) == []


UNENCODABLE = ["\ud800", "<p>ok</p>\udfff", "x" * 10000 + "\udc80", "<p>\U0001F600</p>\udbff"]


@pytest.mark.parametrize("content", UNENCODABLE)
def test_create_temp_html_file_with_unencodable_text_leaves_no_file(temp_dir, content):
    with pytest.raises(UnicodeEncodeError) as want:
        content.encode("utf-8")
    with pytest.raises(UnicodeEncodeError) as got:
        kestrune.create_temp_html_file(content)
    assert str(got.value) == str(want.value)
    assert list(temp_dir.iterdir()) == []


@pytest.mark.parametrize("content", UNENCODABLE)
def test_save_html_file_with_unencodable_text_keeps_the_file(tmp_path, capsys, content):
    kept = tmp_path / "kept.html"
    kept.write_text("keep me")
    for target in (kept, tmp_path / "new.html"):
        with pytest.raises(UnicodeEncodeError) as got:
            kestrune.save_html_file(content, str(target))
        assert "surrogates not allowed" in str(got.value)
    assert kept.read_text() == "keep me"
    assert not (tmp_path / "new.html").exists()
    assert capsys.readouterr().out == ""


# ---- the platform's text mode: what the writers leave in the file ---------------------------

WINDOWS = sys.platform == "win32"


def saved(content, folder):
    path = str(folder / "saved.html")
    kestrune.save_html_file(content, path)
    return path


def kept(content, folder):
    return kestrune.create_temp_html_file(content)


@pytest.mark.parametrize("write", [saved, kept])
@pytest.mark.parametrize(
    "content, windows, linux, read_back",
    [
        # A line feed becomes the platform's line separator.
        ("<p>a</p>\n<p>b</p>\n", b"<p>a</p>\r\n<p>b</p>\r\n", b"<p>a</p>\n<p>b</p>\n", "<p>a</p>\n<p>b</p>\n"),
        ("\u0646\u0635\n", b"\xd9\x86\xd8\xb5\r\n", b"\xd9\x86\xd8\xb5\n", "\u0646\u0635\n"),
        # A carriage return is written as it is, and read back as a line feed.
        ("one\rtwo", b"one\rtwo", b"one\rtwo", "one\ntwo"),
        # So on Windows a carriage return and line feed in the text gives two line ends.
        ("a\r\nb", b"a\r\r\nb", b"a\r\nb", "a\n\nb" if WINDOWS else "a\nb"),
        ("no line end", b"no line end", b"no line end", "no line end"),
    ],
)
def test_html_writers_use_the_platforms_text_mode(tmp_path, temp_dir, capsys, write, content, windows, linux,
                                                  read_back):
    path = write(content, tmp_path)
    with open(path, "rb") as f:
        assert f.read() == (windows if WINDOWS else linux)
    assert kestrune.read_html_template(path) == read_back


class NotAContextManager:
    def read(self):
        return "never read"


def test_read_html_template_with_what_open_gives_being_no_context_manager(monkeypatch, tmp_path):
    def with_statement(f):
        with f:
            pass

    with pytest.raises(BaseException) as want:
        with_statement(NotAContextManager())
    monkeypatch.setattr(kestrune, "open", lambda *a, **k: NotAContextManager(), raising=False)
    with pytest.raises(type(want.value)) as got:
        kestrune.read_html_template(str(tmp_path / "t.html"))
    assert str(got.value) == str(want.value)
