// Clicks candidates one at a time through the click primitive until the
// session's address differs from the one it had at the start.
#include "../help_texts.hpp"
#include "../py/module.hpp"
#include "constants.hpp"

namespace kestrune::interaction {
namespace {

using namespace python;

// After a click the primitive reports as done: gives a navigation up to
// `timeout` seconds to change the address, then reads and prints it.  True
// (with its line) when it differs from the initial address.  Without the
// wait a navigation that takes a moment would look like no navigation, and
// the next candidate would be clicked as well.
bool address_changed(Module m, const Obj& driver, const Obj& prv_url, const Obj& timeout) {
    try {
        m.global("WebDriverWait")(driver, timeout).call("until", m.global("EC").call(kUrlChangesCondition, prv_url));
    } catch (PyError& e) {
        if (!e.matches(m.global("TimeoutException"))) throw;
    }
    Obj new_url = driver.attr("current_url");
    m.print(cat(kNewUrl, new_url));
    if (new_url != prv_url) {
        m.print(kUrlChanged);
        return true;
    }
    return false;
}

}  // namespace

KESTRUNE_FUNCTION(click_and_check_url_change, help::click_and_check_url_change,
                  (driver, required), (x_paths, required), (text_inputs, required), (trial, required), (timeout, 4), (scroll, true), (max_attempts, 3)) {
    Obj prv_url = driver.attr("current_url");
    m.print(cat(kInitialUrl, prv_url));

    for (Obj attempt : iterate(m.global("range")(1, max_attempts + 1))) {
        m.print(cat(kAttempt, attempt, kSlash, max_attempts, kUrlAttemptAfter));

        for (Obj xpath : iterate(x_paths)) {
            m.print(cat(kTryingXPath, xpath));
            Obj clicked = m.global(kClickPrimitive)(driver, list(xpath), text_inputs, kw("max_retries", kUrlChangeRetries),
                                                    kw("timeout", timeout), kw("scroll", scroll));
            if (!truthy(clicked)) continue;
            if (address_changed(m, driver, prv_url, timeout)) return py(true);
            m.print(cat(kUrlSameAfterXPathBefore, xpath, kUrlSameAfterXPathAfter));
        }

        for (Obj text_input : iterate(text_inputs)) {
            m.print(cat(kTryingTextBefore, text_input, kQuote));
            Obj clicked = m.global(kClickPrimitive)(driver, list(), list(text_input), kw("max_retries", kUrlChangeRetries),
                                                    kw("timeout", timeout), kw("scroll", scroll));
            if (!truthy(clicked)) continue;
            if (address_changed(m, driver, prv_url, timeout)) return py(true);
            m.print(cat(kUrlSameAfterTextBefore, text_input, kUrlSameAfterTextAfter));
        }
    }
    m.print(cat(kUrlFailedBefore, max_attempts, kAttemptsEnd));
    return py(false);
}

}  // namespace kestrune::interaction
