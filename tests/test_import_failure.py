"""A package that cannot be imported stops the import with the host's own
error; nothing is printed, no half-built module remains, and a later import
starts again."""
import subprocess
import sys
import textwrap

SCRIPT = textwrap.dedent(
    """
    import importlib.abc, sys

    class Block(importlib.abc.MetaPathFinder):
        def find_spec(self, name, path=None, target=None):
            if name == "selenium" or name.startswith("selenium."):
                raise ModuleNotFoundError(f"No module named {name!r}", name=name)
            return None

    block = Block()
    sys.meta_path.insert(0, block)
    results = []
    for attempt in (1, 2):
        try:
            import quendrolix.kestrune
        except BaseException as error:
            results.append((type(error).__name__, str(error), getattr(error, "name", None),
                            "quendrolix.kestrune" in sys.modules))
        else:
            results.append("imported")
    sys.meta_path.remove(block)
    import quendrolix.kestrune as k
    results.append((callable(k.extract_text), k.SCOPES, "pd" in vars(k)))
    sys.stderr.write("\\nRESULT " + repr(results))
    """
)


def result_of(out):
    """The script's report: its last stderr line (packages may warn before it)."""
    last = out.stderr.rstrip("\n").rsplit("\n", 1)[-1]
    assert last.startswith("RESULT "), out.stderr
    return eval(last[len("RESULT "):])


def test_blocked_package_fails_the_import_unchanged():
    out = subprocess.run([sys.executable, "-c", SCRIPT], capture_output=True, text=True, timeout=120)
    assert out.returncode == 0, out.stderr
    assert out.stdout == ""
    first, second, third = result_of(out)
    assert first == ("ModuleNotFoundError", "No module named 'selenium'", "selenium", False)
    assert second == first
    assert third == (True, ["https://www.googleapis.com/auth/gmail.readonly"], True)


def test_error_raised_by_a_package_while_importing_reaches_the_script(tmp_path):
    """A package failing inside its own import: its exception, unwrapped."""
    (tmp_path / "mss").mkdir()
    (tmp_path / "mss" / "__init__.py").write_text("class MssBroke(RuntimeError):\n    pass\n"
                                                   "raise MssBroke('mss could not start')\n")
    script = textwrap.dedent(
        """
        import sys
        sys.path.insert(0, sys.argv[1])
        try:
            import quendrolix.kestrune
        except BaseException as error:
            sys.stderr.write("\\nRESULT " + repr((type(error).__name__, str(error), error.__cause__ is None,
                                                "quendrolix.kestrune" in sys.modules)))
        """
    )
    out = subprocess.run([sys.executable, "-c", script, str(tmp_path)], capture_output=True, text=True,
                         timeout=120)
    assert out.stdout == ""
    assert result_of(out) == ("MssBroke", "mss could not start", True, False)
