"""A bad call fails with the TypeError a Python def of the same signature
raises, before the body runs."""
import pytest

from registry_table import BOUND_ROWS


def make_def(name, params):
    """A def with the same parameters; defaults are placeholders (only the
    number of them matters for argument errors)."""
    parts = [p if isinstance(p, str) else f"{p[0]}=None" for p in params]
    namespace = {}
    exec(f"def {name}({', '.join(parts)}):\n    return 'bound'\n", namespace)
    return namespace[name]


def bad_shapes(params):
    names = [p if isinstance(p, str) else p[0] for p in params]
    required = [p for p in params if isinstance(p, str)]
    n = len(names)
    shapes = [
        ("too many positional", tuple(range(n + 1)), {}),
        ("far too many positional", tuple(range(n + 3)), {}),
        ("unexpected keyword", tuple(range(len(required))), {"bogus": 1}),
        ("unexpected keyword only", (), {"not_a_parameter": 1}),
        ("unexpected keyword beside too many", tuple(range(n + 1)), {"bogus": 1}),
    ]
    if n:
        # CPython 3.13 and later suggest the parameter a misspelt keyword is close to
        shapes.append(("misspelt keyword", tuple(range(len(required))), {names[-1] + "s": 1}))
        shapes.append(("misspelt first keyword", (), {names[0][:-1]: 1}))
    if required:
        shapes.append(("nothing given", (), {}))
        shapes.append(("all required missing but a default", (), {names[-1]: 1} if names[-1] not in required else {}))
        shapes.append(("last required missing", tuple(range(len(required) - 1)), {}))
    if len(required) >= 2:
        shapes.append(("first by keyword, second missing", (), {required[0]: 1}))
        shapes.append(("keywords out of order, one missing", (), {r: 1 for r in reversed(required[1:])}))
    if len(required) >= 3:
        shapes.append(("middle missing", (), {required[0]: 1, required[-1]: 1}))
    if n:
        shapes.append(("given twice", tuple(range(n)), {names[0]: 1}))
        shapes.append(("given twice by keyword after positional", (1,), {names[0]: 2}))
        shapes.append(("given twice and too many", tuple(range(n + 1)), {names[-1]: 1}))
    return shapes


CASES = [
    pytest.param(name, params, shape, args, kwargs, id=f"{name}-{shape}")
    for _, name, params, _ in BOUND_ROWS
    for shape, args, kwargs in bad_shapes(params)
]


@pytest.mark.parametrize("name,params,shape,args,kwargs", CASES)
def test_bad_call_matches_python_def(kestrune, name, params, shape, args, kwargs):
    reference = make_def(name, params)
    with pytest.raises(TypeError) as want:
        reference(*args, **kwargs)
    expected = str(want.value)
    with pytest.raises(TypeError) as caught:
        getattr(kestrune, name)(*args, **kwargs)
    assert str(caught.value) == expected
    assert type(caught.value) is TypeError


def test_non_text_keyword(kestrune):
    def reference(text):
        pass

    with pytest.raises(TypeError) as want:
        reference(**{1: 2})
    with pytest.raises(TypeError) as got:
        kestrune.is_arabic(**{1: 2})
    assert str(got.value) == str(want.value)


class Name(str):
    pass


class AlwaysEqualName(str):
    def __eq__(self, other):
        return True

    __hash__ = str.__hash__


class RaisingName(str):
    def __eq__(self, other):
        raise LookupError("no comparing " + str.__str__(self))

    __hash__ = str.__hash__


class ShownName(str):
    def __str__(self):
        return "shown"


@pytest.mark.parametrize("keyword", [Name("txt"), Name("text"), AlwaysEqualName("zzz"), RaisingName("text"),
                                     RaisingName("other"), ShownName("nope")],
                         ids=["subclass", "subclass-equal", "always-equal", "raising-eq", "raising-eq-2", "str"])
def test_keyword_names_that_are_str_subclasses_bind_as_for_a_def(kestrune, keyword):
    """The name matches a parameter by identity, then by the keyword's own __eq__."""
    reference = make_def("create_vertical_snake_text", ["text", ("wave_length", 3)])
    try:
        want = reference(**{keyword: "ab"})
    except Exception as error:
        want = (type(error), str(error))
    else:
        want = kestrune.create_vertical_snake_text("ab")
    try:
        got = kestrune.create_vertical_snake_text(**{keyword: "ab"})
    except Exception as error:
        got = (type(error), str(error))
    assert got == want
