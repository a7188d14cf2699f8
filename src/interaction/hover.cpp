// The hover primitive: the click primitive's passes with a pointer move and
// a scripted mouseover in place of the clicks: an optional scroll to the
// visible texts, passes over the candidate XPaths with growing pauses, then
// passes over the visible texts as exact-text matches.
#include "../py/module.hpp"
#include "constants.hpp"
#include "passes.hpp"
#include "presence.hpp"
#include "xpath_text.hpp"

namespace kestrune::interaction {
namespace {

using namespace python;

// Seconds paused after each pass over the XPaths, times the passes done.
constexpr double kXPathPassPause = 0.5;

// Moves the pointer onto the element a wait returned (a new action chain on
// the session), and then by a scripted mouseover: true when one of them went
// through.  `hovered()` is the line printed after the pointer move;
// `move_failed` + the error the one printed when it raises.
template <typename Line>
bool hover_or_script(Module m, const Obj& driver, const Obj& element, Line&& hovered, Lit move_failed) {
    Caught failed;
    try {
        m.global("ActionChains")(driver).call("move_to_element", element).call("perform");
        m.print(hovered());
        return true;
    } catch (Ordinary& e) {
        failed.take(e);
    }
    if (Except move_error{failed}) {
        m.print(cat(move_failed, move_error.value()));
        return script_fallback(m, driver, element,
                               "var evObj = document.createEvent('MouseEvents');\n"
                               "evObj.initMouseEvent('mouseover', true, true, window);\n"
                               "arguments[0].dispatchEvent(evObj);",
                               "✅ Hovered using JavaScript fallback.", "⚠️ JS hover also failed: ");
    }
    return false;  // not reached: the try returns or the handler does
}

}  // namespace

KESTRUNE_DECLARE(hovering_by_xpath,
    "Attempts to hover over an element on a webpage using either XPaths or text-based fallback.\n"
    "Includes retry logic, optional scrolling, and JS-based fallback.",
    (driver, required), (x_paths_input, required), (text_input_list, required), (max_retries, 4),
    (scroll, false), (timeout, 20));
Obj hovering_by_xpath(Module m, Obj driver, Obj x_paths_input, Obj text_input_list, Obj max_retries, Obj scroll,
                      Obj timeout) {
    if (truthy(scroll)) {
        Caught failed;
        try {
            // the element's top to the top of the view
            scroll_to_texts(m, driver, text_input_list, exact_text_xpath, kScrollTopScript,
                            "🟦 Scrolled to element with text: ");
        } catch (Ordinary& e) {
            failed.take(e);
        }
        if (Except e{failed}) {
            m.print(cat("⚠️ Failed to scroll to element: ", e.value()));
        }
    }

    Obj retry_count = py(0);
    while (retry_count < max_retries) {
        for (Obj xpath : iterate(x_paths_input)) {
            Caught failed;
            try {
                m.print(attempt_line(" to hover over element with XPath: '", retry_count, xpath));
                Obj element = wait_until(m, driver, timeout, "visibility_of_element_located", xpath);
                auto hovered = [&] { return cat("✅ Hovered successfully on element with XPath: ", xpath); };
                if (hover_or_script(m, driver, element, hovered, "⚠️ Hover failed using move_to_element(): "))
                    return py(true);
            } catch (Ordinary& e) {
                failed.take(e);
            }
            if (Except e{failed}) {
                m.print(cat("Could not find/hover element with XPath '", xpath, "', trying next one..."));
            }
        }
        retry_count = retry_count + 1;
        m.sleep(py(kXPathPassPause) * retry_count);
    }

    m.print("❌ Failed to hover using XPaths, attempting text-based fallback...");
    retry_count = py(0);
    while (retry_count < max_retries) {
        for (Obj text : iterate(text_input_list)) {
            Caught failed;
            try {
                m.print(attempt_line(" to hover over element with text: '", retry_count, text));
                Caught missed;
                try {
                    Obj element = wait_until(m, driver, timeout, "visibility_of_element_located", exact_text_xpath(text));
                    auto hovered = [&] { return cat("✅ Hovered successfully on element with text: '", text, "'"); };
                    if (hover_or_script(m, driver, element, hovered, "⚠️ Hover failed using ActionChains: "))
                        return py(true);
                } catch (PyError& e) {
                    missed.take(e);
                }
                if (Except e{missed}) {
                    if (!e.matches(m.global("TimeoutException"))) e.raise();
                    m.print(cat("⚠️ Element with text '", text, "' not visible yet."));
                }
            } catch (Ordinary& e) {
                failed.take(e);
            }
            if (Except e{failed}) {
                m.print(cat("⚠️ An error occurred while trying to hover over text '", text, "': ", e.value()));
            }
        }
        retry_count = retry_count + 1;
        m.sleep(retry_count);
    }

    m.print(cat("❌ Failed to hover over any provided elements after ", max_retries, " attempts."));
    return py(false);
}

}  // namespace kestrune::interaction
