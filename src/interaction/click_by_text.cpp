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
    {kExactTextBefore, kExactTextAfter, kByTextClickedBefore, kByTextExactClicked, kByTextExactFailed},
    {kSpanTextBefore, kExactTextAfter, kByTextSpanClickedBefore, kByTextSpanClicked, kByTextSpanFailed},
    {kExactTextBefore, kTextParentAfter, kByTextParentClickedBefore, kByTextParentClicked, kByTextParentFailed},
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
        try {
            m.print(attempt_line(kClickByText, retry_count, text));
            Obj contains_xpath = xpath_with_text(kContainsTextBefore, text, kContainsTextAfter);
            wait_until(m, driver, timeout, kClickableCondition, contains_xpath).call("click");
            m.print(cat(kByTextClickedBefore, text, kByTextContainsClicked));
            return py(true);
        } catch (PyError& e) {
            if (!e.matches(m.global("TimeoutException"))) throw;
        }
        retry_count = retry_count + 1;
        m.print(cat(kByTextRetryBefore, retry_count, kSlash, max_retries, kByTextRetryMiddle, text,
                    kByTextRetryAfter));

        for (const Rung& rung : kFallbacks) {
            try {
                find_by_xpath(m, driver, xpath_with_text(rung.xpath_before, text, rung.xpath_after)).call("click");
                m.print(cat(rung.done_before, text, rung.done_after));
                return py(true);
            } catch (Ordinary&) {
                m.print(rung.failed);
            }
        }
        m.sleep(retry_count);
    }
    m.print(cat(kByTextFailedBefore, text, kQuoteAfter, max_retries, kAttemptsEnd));
    return py(false);
}

}  // namespace kestrune::interaction
