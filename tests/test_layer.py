"""How bodies meet the namespace: names looked up at call time, errors passed
on as the very same object, keywords bound in any order."""
import pytest


class Interrupted(BaseException):
    pass


class Blowing:
    """Stands in for `re`: every call raises the error it was given."""

    def __init__(self, error):
        self.error = error

    def search(self, *args, **kwargs):
        raise self.error


@pytest.mark.parametrize("error", [Interrupted("stop"), KeyboardInterrupt(), ValueError("bad"),
                                   SystemExit(3)])
def test_errors_reach_the_caller_as_the_same_object(kestrune, monkeypatch, error):
    monkeypatch.setattr(kestrune, "re", Blowing(error))
    with pytest.raises(BaseException) as caught:
        kestrune.extract_application_number("202412345678")
    assert caught.value is error
    assert caught.value.__cause__ is None and caught.value.__context__ is None


def test_names_are_looked_up_when_used(kestrune, monkeypatch):
    monkeypatch.delattr(kestrune, "re")
    with pytest.raises(NameError) as caught:
        kestrune.extract_application_number("202412345678")
    assert str(caught.value) == "name 're' is not defined"
    monkeypatch.undo()
    assert kestrune.extract_application_number("id 202412345678") == "202412345678"


def test_builtins_are_the_fallback_and_the_namespace_wins(kestrune, monkeypatch, tmp_path):
    lines = []
    monkeypatch.setattr(kestrune, "print", lambda *a: lines.append(a), raising=False)
    target = tmp_path / "out.html"
    kestrune.save_html_file("<p>x</p>", str(target))
    assert lines == [("File saved successfully at: " + str(target),)]
    monkeypatch.delattr(kestrune, "print")
    kestrune.save_html_file("<p>y</p>", str(target))  # the builtin print again
    assert len(lines) == 1


@pytest.mark.parametrize("call", [
    lambda k: k.create_vertical_snake_text("abcd", 2),
    lambda k: k.create_vertical_snake_text(text="abcd", wave_length=2),
    lambda k: k.create_vertical_snake_text(wave_length=2, text="abcd"),
    lambda k: k.create_vertical_snake_text("abcd", wave_length=2),
])
def test_keywords_bind_in_any_order(kestrune, call):
    assert call(kestrune) == kestrune.create_vertical_snake_text("abcd", 2)
    assert call(kestrune) != kestrune.create_vertical_snake_text("abcd")


def test_defaults_are_used_when_omitted(kestrune):
    assert kestrune.create_vertical_snake_text("abcdefgh") == kestrune.create_vertical_snake_text("abcdefgh", 3)
    assert kestrune.populate_email_template(data={"a": "1"}, template="{{a}}") == "1"
