// Clicks candidates one at a time through the click primitive until the
// session's address differs from the one it had at the start.
#include "../py/module.hpp"
#include "constants.hpp"

namespace kestrune::interaction {
namespace {

using namespace python;

constexpr int kUrlChangeRetries = 1;

// After a click the primitive reports as done: gives a navigation up to
// `timeout` seconds to change the address, then reads and prints it.  True
// (with its line) when it differs from the initial address.  Without the
// wait a navigation that takes a moment would look like no navigation, and
// the next candidate would be clicked as well.
bool address_changed(Module m, const Obj& driver, const Obj& prv_url, const Obj& timeout) {
    Caught missed;
    try {
        m.global("WebDriverWait")(driver, timeout).call("until", m.global("EC").call("url_changes", prv_url));
    } catch (PyError& e) {
        missed.take(e);
    }
    if (Except e{missed}) {
        if (!e.matches(m.global("TimeoutException"))) e.raise();
    }
    Obj new_url = driver.attr("current_url");
    m.print(cat("New URL: ", new_url));
    if (new_url != prv_url) {
        m.print("URL has changed successfully.");
        return true;
    }
    return false;
}

// The lines of one kind of candidate (an XPath, a visible text): before
// its click, around the candidate; after a click that left the address as
// it was, around the candidate.
struct TryLines {
    Lit trying_before;
    Lit trying_after;
    Lit same_before;
    Lit same_after;
};
constexpr TryLines kXPathTry = {"Trying to click element with XPath: ", "", "URL has not changed after clicking XPath: ", ". Trying next XPath..."};
constexpr TryLines kTextTry = {"Trying to click element with text: '", "'", "URL has not changed after clicking text: '", "'. Trying next option..."};

}  // namespace

KESTRUNE_DECLARE(click_and_check_url_change,
    "\n"
    "    Tries to click elements using multiple XPaths or text inputs, and checks if the URL has changed.\n"
    "    If the URL hasn't changed, it will retry each click up to 'max_attempts' times on all provided XPaths.\n",
    (driver, required), (x_paths, required), (text_inputs, required), (trial, required), (timeout, 4),
    (scroll, true), (max_attempts, 3));
Obj click_and_check_url_change(Module m, Obj driver, Obj x_paths, Obj text_inputs,
                               [[maybe_unused]] Obj trial /* accepted, never read: max_attempts counts the passes */,
                               Obj timeout, Obj scroll, Obj max_attempts) {
    Obj prv_url = driver.attr("current_url");
    m.print(cat("Initial URL: ", prv_url));

    // One candidate through the click primitive, which gets `xpaths` and
    // `texts`: true when its click changed the address.
    auto changes_address = [&](const TryLines& lines, const Obj& candidate, const Obj& xpaths, const Obj& texts) {
        m.print(cat(lines.trying_before, candidate, lines.trying_after));
        Obj clicked = m.global(kClickPrimitive)(driver, xpaths, texts, kw("max_retries", kUrlChangeRetries),
                                                kw("timeout", timeout), kw("scroll", scroll));
        if (!truthy(clicked)) return false;
        if (address_changed(m, driver, prv_url, timeout)) return true;
        m.print(cat(lines.same_before, candidate, lines.same_after));
        return false;
    };

    for (Obj attempt : iterate(m.global("range")(1, max_attempts + 1))) {
        m.print(cat("Attempt ", attempt, "/", max_attempts, " to click element."));
        for (Obj xpath : iterate(x_paths))
            if (changes_address(kXPathTry, xpath, list(xpath), text_inputs)) return py(true);
        for (Obj text_input : iterate(text_inputs))
            if (changes_address(kTextTry, text_input, list(), list(text_input))) return py(true);
    }
    m.print(cat("Failed to change URL after ", max_attempts, " attempts."));
    return py(false);
}

}  // namespace kestrune::interaction
