// Browser sessions configured for unattended automation, and the page zoom.
// Options, services, driver managers and `webdriver` are the namespace's, so
// a script that rebinds them changes how sessions start.
#include "../py/module.hpp"

#include <string>
#include <string_view>

namespace kestrune::sessions {
namespace {

using namespace python;

// Switches every Chrome and Edge session gets, in this order.
constexpr Lit kCommonSwitches[] = {"--disable-notifications", "--disable-infobars", "--disable-extensions"};
constexpr const char kHeadless[] = "--headless";

// Firefox preferences, in the order they are set: the four switched off,
// then the volume scale, given as a text.
constexpr Lit kFirefoxDisabledFeatures[] = {"dom.webnotifications.enabled", "dom.push.enabled",
                                                    "dom.speechrecognition.enabled", "dom.webspeech.synth.enabled"};

// The switches every Chrome and Edge session gets, then the headless switch
// this browser takes and the maximise switch, as the flags ask.
Obj chromium_options(const Obj& options_class, const Obj& maximize, const Obj& headless, Lit headless_switch) {
    Obj options = options_class();
    for (Lit s : kCommonSwitches) options.call("add_argument", s);
    if (truthy(headless)) options.call("add_argument", headless_switch);
    if (truthy(maximize)) options.call("add_argument", "--start-maximized");
    return options;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A decimal numeral: an optional sign, digits with at most one point (at
// least one digit), and -- where `exponent` allows it, as in a float's text
// form -- an exponent of e or E, an optional sign and digits.
bool decimal_numeral(std::string_view s, bool exponent) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && is_digit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && is_digit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (exponent && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t exp_digits = 0;
        while (i < s.size() && is_digit(s[i])) ++i, ++exp_digits;
        if (exp_digits == 0) return false;
    }
    return i == s.size();
}

// The zoom level's text form, which goes into a page script: a number (not a
// truth value) whose text form is a finite numeral, or a text holding a
// decimal numeral; anything else is refused before any script runs.
Obj zoom_text(const Obj& zoom_level) {
    PyObject* z = zoom_level.get();
    const bool text = PyUnicode_Check(z);
    const bool number = !text && !PyBool_Check(z) && PyNumber_Check(z);
    if (text || number) {
        Obj form = str(zoom_level);
        if (decimal_numeral(utf8(form), number)) return form;
    }
    raise(PyExc_ValueError, cat("zoom_level must be a number or a text holding a decimal number, not ", repr(zoom_level)));
}

}  // namespace

KESTRUNE_DECLARE(Chrome_Driver_info,
    no_help,
    (maximize, false), (headless, false));
Obj Chrome_Driver_info(Module m, Obj maximize, Obj headless) {
    Obj options = chromium_options(m.global("ChromeOptions"), maximize, headless, kHeadless);
    Obj path = m.global("ChromeDriverManager")().call("install");
    Obj service = m.global("ChromeService")(path);
    return m.global("webdriver").call("Chrome", kw("service", service), kw("options", options));
}

KESTRUNE_DECLARE(FireFox_Driver_info,
    no_help,
    (maximize, false), (headless, false), (eager, true), (mode, "auto"),
    (firefox_path, setting("KESTRUNE_FIREFOX_BINARY", "C:\\Users\\automation\\AppData\\Local\\Mozilla Firefox\\firefox.exe")),
    (driver_path, setting("KESTRUNE_GECKODRIVER", "C:\\Users\\automation\\Automation\\geckodriver.exe")));
Obj FireFox_Driver_info(Module m, Obj maximize, Obj headless, Obj eager, Obj mode, Obj firefox_path,
                        Obj driver_path) {
    Obj options = m.global("FirefoxOptions")();
    if (truthy(eager)) options.setattr("page_load_strategy", py("eager"));
    if (truthy(headless)) options.call("add_argument", kHeadless);
    for (Lit preference : kFirefoxDisabledFeatures) options.call("set_preference", preference, false);
    options.call("set_preference", "media.volume_scale", "0.0");

    Obj service;
    if (mode.call("lower") == "manual") {
        options.setattr("binary_location", firefox_path);
        service = m.global("FirefoxService")(kw("executable_path", driver_path));
    } else {
        Obj path = m.global("GeckoDriverManager")().call("install");
        service = m.global("FirefoxService")(path);
    }
    Obj driver = m.global("webdriver").call("Firefox", kw("service", service), kw("options", options));
    if (truthy(maximize)) driver.call("maximize_window");
    return driver;
}

KESTRUNE_DECLARE(Edge_Driver_info,
    "Initialize and return the Edge WebDriver using Selenium Manager.\n"
    "No local exe required.",
    (maximize, false), (headless, false));
Obj Edge_Driver_info(Module m, Obj maximize, Obj headless) {
    Obj options = chromium_options(m.global("EdgeOptions"), maximize, headless, "--headless=new");
    Caught failed;
    try {
        return m.global("webdriver").call("Edge", kw("options", options));
    } catch (Ordinary& e) {
        failed.take(e);
    }
    if (Except e{failed}) {
        m.print(cat("[Edge Driver Error] ", e.value()));
        return none();
    }
    return none();  // not reached: the try returns or the handler does
}

KESTRUNE_DECLARE(set_zoom,
    "Sets the browser zoom level using JavaScript.",
    (driver, required), (zoom_level, 70));
Obj set_zoom(Module, Obj driver, Obj zoom_level) {
    Obj level = zoom_text(zoom_level);
    driver.call("execute_script", cat("document.body.style.zoom='", level, "%'"));
    return none();
}

}  // namespace kestrune::sessions
