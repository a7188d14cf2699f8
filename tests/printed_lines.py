"""Printed output compared line by line, where some lines go on with the
text of a caught WebDriver error (which may itself run over several lines)."""
import difflib
import re


class Starts(str):
    """An expected line that begins with this text and goes on with an error's text."""


def assert_printed(out, expected):
    """`out` is exactly the expected lines, each ended by a line break; a
    Starts entry matches its text followed by anything up to the next
    expected line."""
    pattern = "".join(
        re.escape(line) + (r"[\s\S]*?" if isinstance(line, Starts) else "") + r"\n" for line in expected
    )
    if re.fullmatch(pattern, out) is None:
        diff = difflib.unified_diff([str(line) for line in expected], out.splitlines(), "expected", "printed",
                                    lineterm="")
        raise AssertionError("printed lines differ:\n" + "\n".join(diff))
