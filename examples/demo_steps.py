"""The demo's step list: one record per step, read by position.

    [step name, action, candidate XPaths, visible texts, delay in seconds, values]

Actions: "get_url" (values: a list whose first item is the address), "input"
(values: one typing call per item), "click" (XPaths first, then the visible
texts), "Scrap_data" (reads the element's text).  Three step names do more
inside a "Scrap_data" record: "Scrap Application_number" sets
kestrune.App_number, "Getting_application_validation" reads the validation
box and "Detect_language" sets the run context's "switch_lang".
"""

# The validation box that "Getting_application_validation" looks at.
VALIDATION_BOX = ["//div[@id='validation-box']"]

# The sample credentials the demo types; the demo portal accepts any.
DEMO_USER = "demo.user"
DEMO_PASSWORD = "sample-pass-4321"


def demo_steps(base_url):
    """The step list against the demo portal served at `base_url`."""
    return [
        ["Open sign-in page", "get_url", [], [""], 0, [f"{base_url}/index.html"]],
        ["Enter user name", "input", ["//input[@id='username']"], [""], 0, [DEMO_USER]],
        ["Enter password", "input", ["//input[@id='password']"], [""], 0, [DEMO_PASSWORD]],
        # The last XPath candidate is empty, as in the portal procedures; the
        # visible text is the fallback.  One second for the next page to load.
        ["Sign in", "click", ["//button[@id='sign-in']", ""], ["Sign in"], 1],
        ["Scrap Application_number", "Scrap_data", ["//div[@id='app-number']"], [""], 0],
        ["Application details", "Scrap_data", ["//div[@id='details-panel']"], [""], 0],
        ["Getting_application_validation", "Scrap_data", ["//div[@id='app-notice']"], [""], 0],
        ["Switch to Arabic", "click", ["//button[@id='lang-toggle']"], ["العربية"], 0],
        ["Arabic details", "Scrap_data", ["//div[@dir='rtl']//div[@id='details-panel']"], [""], 0],
        ["Detect_language", "Scrap_data", ["//h1[@id='panel-title']"], [""], 0],
    ]
