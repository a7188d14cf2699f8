// The click primitive: an optional scroll to the visible texts, a short wait
// for loader overlays, passes over the candidate XPaths, then passes over
// the visible texts as exact-text matches with growing pauses.  Each
// candidate found is clicked natively, else by the page script.
#include "../py/module.hpp"
#include "constants.hpp"
#include "passes.hpp"
#include "presence.hpp"
#include "xpath_text.hpp"

namespace kestrune::interaction {
namespace {

using namespace python;

// Seconds the loader overlays get to vanish before the passes.
constexpr int kOverlayWaitSeconds = 5;

// The innermost elements whose text contains the visible text: the elements
// whose normalised text contains it, less those with a child element that
// contains it too, so the scroll reaches the text, not the page root.
Obj innermost_containing(const Obj& text) {
    return xpath_with_text("//*[contains(normalize-space(), '", text, kContainsTextAfter) +
           xpath_with_text("[not(*[contains(normalize-space(), '", text, "')])]");
}

// Gives loader overlays a few seconds to vanish; whatever the outcome, the
// passes follow.
void wait_for_overlays(Module m, const Obj& driver) {
    Caught failed;
    try {
        Obj gone = m.global("EC").call("invisibility_of_element_located",
                                       tuple(m.global("By").attr("CSS_SELECTOR"), ".loading, .overlay, .spinner"));
        m.global("WebDriverWait")(driver, kOverlayWaitSeconds).call("until", gone);
    } catch (Ordinary& e) {
        failed.take(e);
    }
    if (Except e{failed}) {
    }
}

// Clicks the element a wait returned, natively and then by the page script:
// true when one of them went through.  `clicked()` is the line printed after
// the native click.
template <typename Line> bool click_or_script(Module m, const Obj& driver, const Obj& element, Line&& clicked) {
    Caught failed;
    try {
        element.call("click");
        m.print(clicked());
        return true;
    } catch (Ordinary& e) {
        failed.take(e);
    }
    if (Except click_error{failed}) {
        m.print(cat("Failed to click using element.click(): ", click_error.value()));
        return script_fallback(m, driver, element, "arguments[0].click();", "Clicked using JavaScript as a fallback.",
                               "JavaScript click also failed: ");
    }
    return false;  // not reached: the try returns or the handler does
}

}  // namespace

KESTRUNE_DECLARE(clicking_on_element_by_all_option,
    no_help,
    (driver, required), (x_paths_input, required), (text_input_list, required), (max_retries, 4),
    (scroll, false), (timeout, 20));
Obj clicking_on_element_by_all_option(Module m, Obj driver, Obj x_paths_input, Obj text_input_list,
                                      Obj max_retries, Obj scroll, Obj timeout) {
    if (truthy(scroll)) {
        Caught failed;
        try {
            scroll_to_texts(m, driver, text_input_list, innermost_containing, kScrollCenterScript, kScrolledToText);
        } catch (Ordinary& e) {
            failed.take(e);
        }
        if (Except e{failed}) {
            m.print(kScrollToTextFailed, e.value());
        }
    }
    wait_for_overlays(m, driver);

    Obj retry_count = py(0);
    while (retry_count < max_retries) {
        for (Obj xpath : iterate(x_paths_input)) {
            Caught failed;
            try {
                m.print(attempt_line(" to click element with XPath: '", retry_count, xpath));
                Obj element = wait_until(m, driver, timeout, kClickableCondition, xpath);
                auto clicked = [&] { return cat("Clicked successfully on element with XPath: ", xpath); };
                if (click_or_script(m, driver, element, clicked)) return py(true);
            } catch (Ordinary& e) {
                failed.take(e);
            }
            if (Except e{failed}) {
                m.print(cat("Could not find/click element with XPath '", xpath, "', trying next XPath:"));
            }
        }
        retry_count = retry_count + 1;
    }

    m.print("Failed to click using XPaths, trying to click based on text.");
    retry_count = py(0);
    while (retry_count < max_retries) {
        for (Obj text : iterate(text_input_list)) {
            Caught failed;
            try {
                m.print(attempt_line(kClickByText, retry_count, text));
                Caught missed;
                try {
                    Obj element = wait_until(m, driver, timeout, kClickableCondition, exact_text_xpath(text));
                    auto clicked = [&] { return cat("Clicked element with exact text '", text, "' (XPath exact match)."); };
                    if (click_or_script(m, driver, element, clicked)) return py(true);
                } catch (PyError& e) {
                    missed.take(e);
                }
                if (Except e{missed}) {
                    if (!e.matches(m.global("TimeoutException"))) e.raise();
                    m.print(cat(kExactTextMissedBefore, text, kExactTextMissedAfter));
                }
            } catch (Ordinary& e) {
                failed.take(e);
            }
            if (Except e{failed}) {
                m.print(cat("An error occurred while trying to click element with text '", text, "': ", e.value()));
            }
        }
        retry_count = retry_count + 1;
        m.sleep(retry_count);
    }

    m.print(cat("Failed to click element with provided text inputs after ", max_retries, " attempts."));
    return py(false);
}

}  // namespace kestrune::interaction
