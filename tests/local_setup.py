"""Set-up shared by the tests (conftest.py) and the benchmarks (bench/): a
folder served on 127.0.0.1, a headless Chromium started with the switches
this machine needs and a fresh profile (locally, or through chromedriver
listening on a port of its own), and a `time` stand-in whose sleeps are
recorded instead of waited.

Plain Python, no pytest: the benchmarks import it with the tests folder put
on sys.path."""
import contextlib
import functools
import http.server
import json
import os
import pathlib
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time as _time
import urllib.request

FIXTURES = pathlib.Path(__file__).parent / "fixtures"

# Chromium runs as root on a closed network here: these switches are always given.
CHROMIUM_SWITCHES = (
    "--no-sandbox",
    "--disable-gpu",
    "--disable-background-networking",
    "--disable-dev-shm-usage",
)
CHROMIUM_BINARY = os.environ.get("KESTRUNE_TEST_CHROMIUM", "/usr/bin/chromium")
CHROMEDRIVER = os.environ.get("KESTRUNE_TEST_CHROMEDRIVER", "/usr/bin/chromedriver")
# Page loads of the sessions the tests drive: far beyond what a fixture page
# needs even on a loaded machine, and still a bound on a load that hangs.
PAGE_LOAD_BOUND = 60
# Why no Chromium can be driven here, or "": the Windows interpreter (run
# under wine by scripts/windows.sh) cannot start Debian's chromium and
# chromedriver, and no Windows Chromium is installed; a Windows machine that
# has one names it by the two variables above.
CHROMIUM_MISSING = (
    "no Chromium for the Windows interpreter: Debian's chromium and chromedriver are Linux programs"
    " (name a Windows Chromium by KESTRUNE_TEST_CHROMIUM and KESTRUNE_TEST_CHROMEDRIVER)"
    if sys.platform == "win32" and "KESTRUNE_TEST_CHROMIUM" not in os.environ else ""
)


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


@contextlib.contextmanager
def serve_folder(folder):
    """Base address of `folder` served on 127.0.0.1, on a free port."""
    handler = functools.partial(_QuietHandler, directory=str(folder))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_address[1]}"
    finally:
        server.shutdown()
        server.server_close()


def chromium_options(profile_dir):
    from selenium.webdriver.chrome.options import Options

    options = Options()
    options.binary_location = CHROMIUM_BINARY
    for switch in CHROMIUM_SWITCHES:
        options.add_argument(switch)
    options.add_argument("--headless=new")
    options.add_argument(f"--user-data-dir={profile_dir}")
    options.add_argument("--window-size=1280,900")
    return options


@contextlib.contextmanager
def headless_chromium(prefix="kestrune-profile-"):
    """A headless Chromium (plain selenium) with a fresh profile; quit and
    its profile removed on leaving."""
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    profile = tempfile.mkdtemp(prefix=prefix)
    try:
        driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=chromium_options(profile))
        try:
            yield driver
        finally:
            driver.quit()
    finally:
        shutil.rmtree(profile, ignore_errors=True)


# How long chromedriver may take to answer its status address after it was
# started (it usually answers within a tenth of a second).
DRIVER_START_BUDGET = 30


def _free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def _driver_ready(address):
    try:
        with urllib.request.urlopen(address + "/status", timeout=5) as answer:
            return json.load(answer)["value"]["ready"] is True
    except (OSError, ValueError, KeyError, TypeError):
        return False


@contextlib.contextmanager
def chromedriver_on_port(log_path):
    """The address of a chromedriver process listening on a free port of
    127.0.0.1, once it answers that it is ready; its output goes to
    `log_path`.  The process is terminated on leaving (killed if it does not
    exit)."""
    port = _free_port()
    address = f"http://127.0.0.1:{port}"
    with open(log_path, "wb") as log:
        process = subprocess.Popen([CHROMEDRIVER, f"--port={port}"], stdin=subprocess.DEVNULL, stdout=log,
                                   stderr=subprocess.STDOUT)
    try:
        deadline = _time.monotonic() + DRIVER_START_BUDGET
        while not _driver_ready(address):
            exited = process.poll() is not None
            if exited or _time.monotonic() > deadline:
                state = (f"exited with {process.returncode}" if exited
                         else f"did not answer within {DRIVER_START_BUDGET} s")
                output = pathlib.Path(log_path).read_text(errors="replace")
                raise RuntimeError(f"chromedriver on port {port} {state}; its output:\n{output}")
            _time.sleep(0.1)
        if process.poll() is not None:  # another process answered on the port
            raise RuntimeError(f"chromedriver on port {port} exited with {process.returncode}")
        yield address
    finally:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


@contextlib.contextmanager
def remote_chromium(prefix="kestrune-remote-"):
    """A `webdriver.Remote` session of headless Chromium (fresh profile)
    through chromedriver on a port of its own, the protocol a Selenium Grid
    node speaks; on leaving, the session is quit, the driver process ended
    and the profile removed."""
    from selenium import webdriver

    folder = tempfile.mkdtemp(prefix=prefix)
    try:
        with chromedriver_on_port(os.path.join(folder, "chromedriver.log")) as address:
            options = chromium_options(os.path.join(folder, "profile"))
            driver = webdriver.Remote(command_executor=address, options=options)
            try:
                yield driver
            finally:
                driver.quit()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


class SleepRecorder:
    """Stands in for the `time` module: sleeps are recorded, not waited."""

    def __init__(self):
        self.sleeps = []

    def sleep(self, seconds):
        self.sleeps.append(seconds)

    def __getattr__(self, name):
        return getattr(_time, name)
