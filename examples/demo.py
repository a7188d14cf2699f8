"""The main job end to end: serve the bundled demo portal on 127.0.0.1, start
headless Chromium through Chrome_Driver_info, run the step list of
demo_steps.py through run_steps, turn the texts it read into a details map
with parse_application_details and print a short summary.

Run it through scripts/demo.sh (which installs everything first), or with
an installed package under a display:  xvfb-run python examples/demo.py

Screenshots and the performance log go to a new folder under demo-output/
in the current directory.  The exit status is 1 when a step failed.
"""
import datetime
import functools
import http.server
import os
import pathlib
import shutil
import sys
import tempfile
import threading

import quendrolix.kestrune as kestrune

from demo_steps import VALIDATION_BOX, demo_steps

PAGES = pathlib.Path(__file__).resolve().parent / "pages"
WEB_APP_NAME = "Demo portal"

# This machine's browser: Debian's chromium and chromium-driver, run as root
# on a closed network, hence the switches.
CHROMIUM = os.environ.get("KESTRUNE_CHROMIUM", "/usr/bin/chromium")
CHROMEDRIVER = os.environ.get("KESTRUNE_CHROMEDRIVER", "/usr/bin/chromedriver")
SWITCHES = ("--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-dev-shm-usage",
            "--window-size=1280,900")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(directory):
    """The demo pages on 127.0.0.1, on a free port."""
    handler = functools.partial(QuietHandler, directory=str(directory))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def use_local_chromium(profile):
    """Chrome_Driver_info finds its options class and driver manager in the
    module namespace: rebind them to this machine's browser and driver."""

    class LocalChromeOptions(kestrune.ChromeOptions):
        def __init__(self):
            super().__init__()
            self.binary_location = CHROMIUM
            for switch in SWITCHES:
                self.add_argument(switch)
            self.add_argument(f"--user-data-dir={profile}")

    class LocalDriverManager:
        def install(self):
            return CHROMEDRIVER

    kestrune.ChromeOptions = LocalChromeOptions
    kestrune.ChromeDriverManager = LocalDriverManager


def summary(steps, context, values, details, base, log):
    """The lines of the summary and the number of steps that completed (each
    completed step leaves a screenshot folder of its own)."""
    folders = [base / f"{WEB_APP_NAME} - {step[0]}" for step in steps]
    completed = [folder for folder in folders if folder.is_dir() and any(folder.glob("*.png"))]
    rows = sum(1 for _ in log.open(encoding="utf-8")) - 1 if log.exists() else 0
    english = details.get("Application details", {})
    arabic = details.get("Arabic details", {})
    lines = [
        "",
        "=== Demo summary ===",
        f"Steps run:        {len(steps)} ({len(completed)} completed)",
        f"App_number:       {getattr(kestrune, 'App_number', '(not set)')}",
        f"RunContext:       {context}",
        f"Texts read:       {len(values)} (" + ", ".join(str(v['step']) for v in values) + ")",
        "Details (en):     " + "; ".join(f"{label} = {value}" for label, value in english.items()),
        f"Details (ar):     {len(arabic)} fields, Service = "
        f"{kestrune.get_step_value(details, 'Arabic details', 'الخدمة')}",
        f"Screenshots:      {base}/{WEB_APP_NAME} - <step name>/",
        f"Performance log:  {log} ({rows} rows)",
    ]
    return lines, len(completed)


def main():
    out = pathlib.Path("demo-output") / datetime.datetime.now().strftime("run-%Y%m%d-%H%M%S-%f")
    out.mkdir(parents=True)
    base = out.resolve() / "screenshots"
    log = out.resolve() / "performance_log.csv"

    server = serve(PAGES)
    base_url = f"http://127.0.0.1:{server.server_address[1]}"
    profile = tempfile.mkdtemp(prefix="kestrune-demo-profile-")
    use_local_chromium(profile)
    driver = kestrune.Chrome_Driver_info(headless=True)
    try:
        steps = demo_steps(base_url)
        context, values = kestrune.run_steps(driver, steps, WEB_APP_NAME, str(log), str(base), WEB_APP_NAME,
                                             str(base), application_validation_box=VALIDATION_BOX,
                                             sleep_time=0.2)
    finally:
        driver.quit()
        server.shutdown()
        server.server_close()
        shutil.rmtree(profile, ignore_errors=True)

    # A read that found nothing gives the value False, which the details map
    # cannot take: such records are left out.
    details = kestrune.parse_application_details([v for v in values if v["value"] is not False])
    lines, completed = summary(steps, context, values, details, base, log)
    for line in lines:
        print(line)
    if completed != len(steps) or not hasattr(kestrune, "App_number"):
        print(f"Demo FAILED: {len(steps) - completed} of {len(steps)} steps did not complete (see the lines above).")
        return 1
    print("Demo OK.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
