"""The stage page of the wait tests: #app shows what the test puts there,
and time stand-ins that change it on a schedule; and the interrupt those
tests raise from inside a lookup."""

import time as _time
import urllib.parse

SET_APP = "document.getElementById('app').innerHTML = arguments[0];"


def open_stage(browser, base, html=""):
    """Loads the stage with `html` in #app (shown again after a reload)."""
    browser.get(f"{base}/waits/stage.html?html={urllib.parse.quote(html)}")


def set_app(browser, html):
    browser.execute_script(SET_APP, html)


def loads(browser):
    """How many times the stage was loaded in this tab."""
    return int(browser.execute_script("return sessionStorage.getItem('loads');"))


def output(capsys):
    """The lines printed since the last reading."""
    return capsys.readouterr().out.splitlines()


def nested(path, inner=""):
    """HTML that an XPath of child steps such as "div/div[2]/span" selects,
    the last element holding `inner`; an indexed step gets empty siblings
    of its tag before it."""
    html = inner
    for step in reversed(path.split("/")):
        tag, _, index = step.partition("[")
        count = int(index.rstrip("]")) if index else 1
        html = f"<{tag}></{tag}>" * (count - 1) + f"<{tag}>{html}</{tag}>"
    return html


class Schedule:
    """Stands in for `time`: each sleep is recorded, then #app is given the
    next state of the list (a state of None leaves the page as it is), so
    each pass after a sleep sees the state the test chose."""

    def __init__(self, browser, states):
        self.browser = browser
        self.states = list(states)
        self.sleeps = []

    def sleep(self, seconds):
        self.sleeps.append(seconds)
        if self.states:
            state = self.states.pop(0)
            if state is not None:
                set_app(self.browser, state)

    def __getattr__(self, name):
        return getattr(_time, name)


class Lookups:
    """The real session, with the element lookups it is asked for written
    down as (locator kind, value)."""

    def __init__(self, driver):
        self.driver = driver
        self.lookups = []

    def find_element(self, by, value):
        self.lookups.append((by, value))
        return self.driver.find_element(by, value)

    def find_elements(self, by, value):
        self.lookups.append((by, value))
        return self.driver.find_elements(by, value)

    def __getattr__(self, name):
        return getattr(self.driver, name)


class Interrupt(BaseException):
    """Not an ordinary error: no catch site of the module may take it."""
