"""A bad call fails with the TypeError a Python def of the same signature
raises, before the body runs."""
import pytest

from registry_table import REGISTRY

BOUND_ROWS = [r for r in REGISTRY if r[0] != 28]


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
    try:
        reference(*args, **kwargs)
    except TypeError as error:
        expected = str(error)
    else:
        pytest.skip("this shape binds for the def")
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


def test_keyword_subclass_of_str_is_accepted(kestrune):
    class Name(str):
        pass

    with pytest.raises(TypeError) as got:
        kestrune.is_arabic(**{Name("txt"): 1})
    assert str(got.value) == "is_arabic() got an unexpected keyword argument 'txt'"
