"""Demo run against the bundled pages: serves examples/pages on 127.0.0.1,
opens them in headless Chromium and prints what it found."""
import functools
import http.server
import os
import pathlib
import shutil
import tempfile
import threading

import quendrolix.kestrune as kestrune
from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

PAGES = pathlib.Path(__file__).parent / "pages"


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(directory):
    handler = functools.partial(QuietHandler, directory=str(directory))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_chromium(profile):
    options = Options()
    options.binary_location = os.environ.get("KESTRUNE_CHROMIUM", "/usr/bin/chromium")
    for switch in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                   "--disable-dev-shm-usage", f"--user-data-dir={profile}"):
        options.add_argument(switch)
    service = Service(os.environ.get("KESTRUNE_CHROMEDRIVER", "/usr/bin/chromedriver"))
    return webdriver.Chrome(service=service, options=options)


def main():
    server = serve(PAGES)
    profile = tempfile.mkdtemp(prefix="kestrune-demo-")
    driver = start_chromium(profile)
    try:
        driver.get(f"http://127.0.0.1:{server.server_address[1]}/index.html")
        print("module:", kestrune.__name__, "with", len([n for n in dir(kestrune) if callable(getattr(kestrune, n))
                                                        and getattr(getattr(kestrune, n), "__module__", "")
                                                        == kestrune.__name__]), "public functions")
        print("page title:", driver.title)
        for element in driver.find_elements(By.XPATH, "//h1 | //p"):
            text = element.text
            print(f"{element.get_attribute('id')}: {text} [{kestrune.detect_language(text)}]")
        body = driver.find_element(By.TAG_NAME, "body").text
        print("application number:", kestrune.extract_application_number(body))
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()
