"""run_steps against the same WebDriver calls made directly.

A 20-step list (addresses, typing, clicks, text reads and the three reserved
names) runs against the bundled demo portal (examples/pages, served on
127.0.0.1) in headless Chromium, with `sleep_time` 0, zero delays and the
module's `time` rebound so that no pause is waited.  The direct side makes,
step by step, the same WebDriver calls as the page primitives and the
diagnostics do on the happy path (scroll, overlay wait, clickable wait,
click; clickable wait, clear, typing; presence wait, text; screenshot, body
wait, resource-timing script, CSV append through pandas), from plain Python.
Both sides count the WebDriver commands they send, so the comparison is of
the same work; runs alternate, and the medians are compared.

Run under a display (the module imports pyautogui):
    xvfb-run -a python3 bench/bench_runner.py [rounds]
"""
import contextlib
import datetime
import io
import os
import pathlib
import shutil
import statistics
import sys
import tempfile
import time

import pandas as pd
from browser_bench import SleepRecorder, headless_chromium, serve_folder
from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions as EC
from selenium.webdriver.support.ui import WebDriverWait

import quendrolix.kestrune as k

PAGES = pathlib.Path(__file__).resolve().parent.parent / "examples" / "pages"

APP = "Bench"
BOX = ["//div[@id='validation-box']"]
TOGGLE = ["//button[@id='lang-toggle']"]
PANEL = ["//div[@id='details-panel']"]
RESOURCE_TIMING_SCRIPT = (
    "\n            var performance = window.performance || window.mozPerformance || window.msPerformance || "
    "window.webkitPerformance || {};\n            return performance.getEntriesByType('resource');\n            ")
ENTRY_FIELDS = [
    ("name", ""), ("initiatorType", ""), ("duration", ""), ("decodedBodySize", 0), ("transferSize", 0),
    ("responseStatus", "N/A"), ("startTime", ""), ("responseEnd", ""), ("connectEnd", "N/A"),
    ("connectStart", "N/A"), ("contentType", "N/A"), ("domainLookupEnd", "N/A"), ("domainLookupStart", "N/A"),
    ("fetchStart", "N/A"), ("nextHopProtocol", "N/A"), ("requestStart", "N/A"), ("responseStart", "N/A"),
    ("secureConnectionStart", "N/A"), ("serverTiming", "N/A"), ("unloadEventEnd", "N/A"),
    ("unloadEventStart", "N/A"), ("workerStart", "N/A"),
]


def step_list(base):
    """20 steps; "#now" makes the demo pages skip their loading delay."""
    return [
        ["Open sign-in", "get_url", [], [""], 0, [f"{base}/index.html#now"]],
        ["User", "input", ["//input[@id='username']"], [""], 0, ["bench.user"]],
        ["Password", "input", ["//input[@id='password']"], [""], 0, ["bench-pass"]],
        ["User again", "input", ["//input[@id='username']"], [""], 0, ["bench.user2"]],
        ["Focus user", "click", ["//input[@id='username']"], ["User name"], 0],
        ["Open application", "get_url", [], [""], 0, [f"{base}/application.html#now"]],
        ["Scrap Application_number", "Scrap_data", ["//div[@id='app-number']"], [""], 0],
        ["Details", "Scrap_data", PANEL, [""], 0],
        ["Getting_application_validation", "Scrap_data", ["//div[@id='app-notice']"], [""], 0],
        ["Detect_language", "Scrap_data", ["//h1[@id='panel-title']"], [""], 0],
        ["Arabic", "click", TOGGLE, ["العربية"], 0],
        ["Arabic details", "Scrap_data", PANEL, [""], 0],
        ["English", "click", TOGGLE, ["English"], 0],
        ["Notice", "Scrap_data", ["//div[@id='app-notice']"], [""], 0],
        ["Box", "Scrap_data", BOX, [""], 0],
        ["Arabic again", "click", TOGGLE, ["العربية"], 0],
        ["Title", "Scrap_data", ["//h1[@id='panel-title']"], [""], 0],
        ["English again", "click", TOGGLE, ["English"], 0],
        ["Reference", "Scrap_data", ["//div[@id='app-number']"], [""], 0],
        ["Leave", "get_url", [], [""], 0, [f"{base}/application.html"]],
    ]


# ---- the same WebDriver calls, made directly ---------------------------------------------

def direct_click(driver, xpaths, labels):
    for text in labels:
        element = driver.find_element(By.XPATH, "//*[contains(normalize-space(), '" + text + "')]")
        driver.execute_script("arguments[0].scrollIntoView({block: 'center'});", element)
    try:
        WebDriverWait(driver, 5).until(EC.invisibility_of_element_located((By.CSS_SELECTOR, ".loading, .overlay, .spinner")))
    except Exception:
        pass
    WebDriverWait(driver, 20).until(EC.element_to_be_clickable((By.XPATH, xpaths[0]))).click()


def direct_input(driver, xpaths, value):
    element = WebDriverWait(driver, 10).until(EC.element_to_be_clickable((By.XPATH, xpaths[0])))
    element.clear()
    element.get_dom_attribute("type")  # the typing primitive asks whether the field holds a password
    element.send_keys([value])


def direct_read(driver, xpaths, wait):
    return WebDriverWait(driver, wait).until(EC.presence_of_element_located((By.XPATH, xpaths[0]))).text


def direct_export(driver, base, log, step):
    folder = f"{base}/{APP} - {step}"
    path = os.path.join(folder, step.replace(" ", "_") + "_" + datetime.datetime.now().strftime("%Y%m%d_%H%M%S")
                        + ".png")
    os.makedirs(folder, exist_ok=True)
    driver.save_screenshot(path)
    WebDriverWait(driver, 20).until(EC.presence_of_all_elements_located((By.TAG_NAME, "body")))
    entries = driver.execute_script(RESOURCE_TIMING_SCRIPT)
    stamp = datetime.datetime.now().strftime("%Y-%m-%d %H:%M:%S")
    rows = []
    for entry in entries:
        row = {name: entry.get(name, default) for name, default in ENTRY_FIELDS}
        row.update({"Step Type": step, "Action Type": step, "time_date": stamp})
        rows.append(row)
    table = pd.DataFrame(rows)
    table["Total_Response_time"] = table["duration"]
    table.to_csv(log, mode="a", header=not os.path.exists(log), index=False)


def language(text):
    arabic = sum("\u0600" <= c <= "\u06ff" for c in text)
    english = sum("a" <= c.lower() <= "z" for c in text if not "\u0600" <= c <= "\u06ff")
    return "Arabic" if arabic > english else "English" if english > arabic else "Unknown"


def direct_run(driver, steps, base, log):
    context = {"switch_lang": None, "app_cancel_No": None}
    values = []
    for name, action, xpaths, labels, _delay, *rest in steps:
        if action == "click":
            direct_click(driver, xpaths, labels)
        elif action == "input":
            for value in rest[0]:
                direct_input(driver, xpaths, value)
        elif action == "get_url":
            driver.get(rest[0][0])
        else:
            text = direct_read(driver, xpaths, 3)
            values.append({"step": name, "value": text})
            if name == "Scrap Application_number":
                text.split("-")[-1].strip()
            elif name == "Getting_application_validation":
                if direct_read(driver, BOX, 1):
                    context["app_cancel_No"] = k.extract_application_number(text)
            elif name == "Detect_language":
                context["switch_lang"] = {"English": False, "Arabic": True}.get(language(text))
        direct_export(driver, base, log, name)
    return context, values


# ---- timing -------------------------------------------------------------------------------

def counting(driver):
    """Counts the WebDriver commands the session sends, by name."""
    counts = {}
    send = driver.execute

    def execute(command, params=None):
        counts[command] = counts.get(command, 0) + 1
        return send(command, params)

    driver.execute = execute
    return counts


def timed(function, workdir, counts):
    base = tempfile.mkdtemp(dir=workdir)
    log = os.path.join(base, "perf.csv")
    counts.clear()
    start = time.perf_counter()
    result = function(os.path.join(base, "shots"), log)
    elapsed = time.perf_counter() - start
    return elapsed, dict(counts), result


def compare(driver, steps, workdir, counts, rounds):
    """Seconds per run of each side and the commands each run sent; round 0
    warms up, and the sides take turns at going first."""

    def module(shots, log):
        with contextlib.redirect_stdout(io.StringIO()) as out:
            result = k.run_steps(driver, steps, APP, log, shots, APP, shots, application_validation_box=BOX,
                                 sleep_time=0)
        if "Error during" in out.getvalue():
            raise SystemExit("a step failed in the module run:\n" + out.getvalue())
        return result

    def direct(shots, log):
        return direct_run(driver, steps, shots, log)

    times = {"module": [], "direct": []}
    commands = {}
    for r in range(rounds + 1):  # round 0 warms up
        for side, function in (("module", module), ("direct", direct)) if r % 2 else (("direct", direct),
                                                                                   ("module", module)):
            elapsed, sent, result = timed(function, workdir, counts)
            if r:
                times[side].append(elapsed)
            commands[side] = sent
            assert result[0] == {"switch_lang": False, "app_cancel_No": "202412345678"}, result[0]
    return times, commands


def main(rounds):
    workdir = tempfile.mkdtemp(prefix="kestrune-bench-")
    try:
        with serve_folder(PAGES) as base, headless_chromium() as driver:
            k.time = SleepRecorder()  # no pause is waited
            counts = counting(driver)
            steps = step_list(base)
            times, commands = compare(driver, steps, workdir, counts, rounds)
    finally:
        shutil.rmtree(workdir, ignore_errors=True)

    print(f"{len(steps)} steps, {rounds} rounds per side, Python {sys.version.split()[0]}")
    for side in ("module", "direct"):
        print(f"{side:7} median {statistics.median(times[side]) * 1e3:8.1f} ms   min {min(times[side]) * 1e3:8.1f} ms"
              f"   WebDriver commands {sum(commands[side].values())}")
    if commands["module"] != commands["direct"]:
        print("commands differ:", {c: (commands["module"].get(c, 0), commands["direct"].get(c, 0))
                                   for c in set(commands["module"]) | set(commands["direct"])
                                   if commands["module"].get(c, 0) != commands["direct"].get(c, 0)})
    ratio = statistics.median(times["module"]) / statistics.median(times["direct"])
    paired = statistics.median(m / d for m, d in zip(times["module"], times["direct"]))
    print(f"run_steps / direct: {ratio:.3f} (medians), {min(times['module']) / min(times['direct']):.3f} (minima), "
          f"{paired:.3f} (median of the rounds' ratios)")
    print(f"difference of the medians per step: "
          f"{(statistics.median(times['module']) - statistics.median(times['direct'])) * 1e3 / len(steps):+.2f} ms")


if __name__ == "__main__":
    main(int(sys.argv[1]) if len(sys.argv) > 1 else 7)
