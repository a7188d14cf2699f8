"""How many runs of each shape of tests/exit_script.py -- a script that ends
while daemon threads are inside the module's calls -- end cleanly: status 0,
"main done" printed, nothing about an abort or a finaliser run on an ended
thread on standard error; over the module and over the plain Python defs of
the same shape.

Run under a display (the module imports pyautogui), with the interpreter
whose module is to be counted; MODULE_DIR, if given and not "-", is put
first on the path of each run (a folder holding another build's quendrolix
package); SHAPES, if given, are the shapes to run (all by default):
    xvfb-run -a python3 bench/bench_exit.py [RUNS] [MODULE_DIR] [SHAPES...]
"""
import os
import pathlib
import subprocess
import sys

TESTS = pathlib.Path(__file__).resolve().parent.parent / "tests"
sys.path.insert(0, str(TESTS))

from local_setup import FIXTURES, headless_chromium, serve_folder  # noqa: E402
from test_exit import SHAPES, SKIPPED  # noqa: E402

IMPLS = ["module", "plain"]


def clean(args, env):
    """Whether one run ended cleanly; what a run that did not left is printed."""
    run = subprocess.run([sys.executable, str(TESTS / "exit_script.py")] + args, capture_output=True, text=True,
                         env=env, timeout=600)
    ok = run.returncode == 0 and "main done" in run.stdout and "FATAL" not in run.stderr \
        and "terminate called" not in run.stderr and "finaliser ran" not in run.stderr
    if not ok:
        print(f"  {args[0]} {args[1]}: status {run.returncode}; standard error ends:",
              run.stderr.strip().splitlines()[-3:])
    return ok


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 50
    module_dir = sys.argv[2] if len(sys.argv) > 2 and sys.argv[2] != "-" else None
    shapes = [shape for shape in (sys.argv[3:] or SHAPES) if shape not in SKIPPED]
    env = dict(os.environ)
    if module_dir:
        env["PYTHONPATH"] = os.pathsep.join([module_dir] + [p for p in [env.get("PYTHONPATH")] if p])
    print(sys.version.split()[0], module_dir or "installed module")
    with serve_folder(FIXTURES) as base, headless_chromium() as browser:
        browser.get(f"{base}/hello.html")
        session = [browser.service.service_url, browser.session_id]
        for shape in shapes:
            extra = session if shape == "chromium_page" else []
            counts = [sum(clean([shape, impl] + extra, env) for _ in range(runs)) for impl in IMPLS]
            print(f"{shape:24} " + "  ".join(f"{impl} {ok}/{runs} clean" for impl, ok in zip(IMPLS, counts)))


if __name__ == "__main__":
    main()
