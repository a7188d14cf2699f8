// Click by contained text: a wait for an element whose own text contains
// the text, then three lookups without waiting.
#include "../py/module.hpp"
#include "constants.hpp"
#include "passes.hpp"
#include "presence.hpp"
#include "xpath_text.hpp"

namespace kestrune::interaction {
namespace {

using namespace python;

constexpr const char kByTextClickedBefore[] = "Element with text '";

// A fallback rung: its XPath template, its success line around the text,
// and its failure line (the fixed text alone).
struct Rung {
    Lit xpath_before;
    Lit xpath_after;
    Lit done_before;
    Lit done_after;
    Lit failed;
};

constexpr Rung kFallbacks[] = {
    {kExactTextBefore, kExactTextAfter, kByTextClickedBefore, "' clicked successfully (using exact text match).", "Failed to click element by exact match:"},
    {"//span[text()='", kExactTextAfter, "Element with span text '", "' clicked successfully (using span exact match).", "Failed to click element by span match: "},
    {kExactTextBefore, "']/parent::*", "Clicked parent of element with text '", "'.", "Failed to click parent element: "},
};

}  // namespace

KESTRUNE_DECLARE(click_element_by_text,
    "Waits for an element containing the specified text to be clickable and clicks it.",
    (driver, required), (text, required), (max_retries, 4), (timeout, 20));
Obj click_element_by_text(Module m, Obj driver, Obj text, Obj max_retries, Obj timeout) {
    Obj retry_count = py(0);
    while (retry_count < max_retries) {
        // The first rung waits for the contains-text element; only a
        // timeout leads on to the fallbacks.
        Caught missed;
        try {
            m.print(attempt_line(kClickByText, retry_count, text));
            Obj contains_xpath = xpath_with_text("//*[contains(text(), '", text, kContainsTextAfter);
            wait_until(m, driver, timeout, kClickableCondition, contains_xpath).call("click");
            m.print(cat(kByTextClickedBefore, text, "' clicked successfully (using contains)."));
            return py(true);
        } catch (PyError& e) {
            missed.take(e);
        }
        if (Except e{missed}) {
            if (!e.matches(m.global("TimeoutException"))) e.raise();
        }
        retry_count = retry_count + 1;
        m.print(cat("Retry ", retry_count, "/", max_retries, ": Could not click element with contains text '", text,
                    "'. Trying other methods..."));

        for (const Rung& rung : kFallbacks) {
            Caught failed;
            try {
                find_by_xpath(m, driver, xpath_with_text(rung.xpath_before, text, rung.xpath_after)).call("click");
                m.print(cat(rung.done_before, text, rung.done_after));
                return py(true);
            } catch (Ordinary& e) {
                failed.take(e);
            }
            if (Except e{failed}) {
                m.print(rung.failed);
            }
        }
        m.sleep(retry_count);
    }
    m.print(cat("Failed to click element with text '", text, "' after ", max_retries, " attempts."));
    return py(false);
}

}  // namespace kestrune::interaction
