"""Errors compared with the ones Python itself raises for the same operation."""
import pytest


def assert_same_error(reference, call):
    """call() raises what reference() raises: the same type and message."""
    with pytest.raises(BaseException) as want:
        reference()
    with pytest.raises(BaseException) as got:
        call()
    assert type(got.value) is type(want.value)
    assert str(got.value) == str(want.value)


def error_text(reference):
    """The text of the error reference() raises."""
    with pytest.raises(BaseException) as raised:
        reference()
    return str(raised.value)
