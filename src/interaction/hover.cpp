// The hover primitive: the click primitive's passes with a pointer move and
// a scripted mouseover in place of the clicks.
#include "../py/module.hpp"
#include "constants.hpp"
#include "passes.hpp"
#include "xpath_text.hpp"

namespace kestrune::interaction {
namespace {

using namespace python;

// A new action chain on the session moves the pointer onto the element.
void move_pointer(Module m, const Obj& driver, const Obj& element) {
    Obj actions = m.global("ActionChains")(driver);
    actions.call("move_to_element", element).call("perform");
}

constexpr PassScheme kHover = {
    // scroll block: exact texts, element's top to the top of the view
    exact_text_xpath, kScrollTopScript, "🟦 Scrolled to element with text: ", "⚠️ Failed to scroll to element: ", /*failure apart*/ false,
    // no overlay wait
    false,
    // every candidate: visible is enough
    "visibility_of_element_located", move_pointer, "var evObj = document.createEvent('MouseEvents');\n"
        "evObj.initMouseEvent('mouseover', true, true, window);\n"
        "arguments[0].dispatchEvent(evObj);", "✅ Hovered using JavaScript fallback.", "⚠️ JS hover also failed: ",
    // XPath passes, each followed by a pause
    " to hover over element with XPath: '", {"✅ Hovered successfully on element with XPath: ", kEmptyText}, "⚠️ Hover failed using move_to_element(): ",
    {"Could not find/hover element with XPath '", "', trying next one..."}, kHoverPassPause, "❌ Failed to hover using XPaths, attempting text-based fallback...",
    // text passes
    " to hover over element with text: '", {"✅ Hovered successfully on element with text: '", kQuote}, "⚠️ Hover failed using ActionChains: ",
    {"⚠️ Element with text '", "' not visible yet."}, {"⚠️ An error occurred while trying to hover over text '", kQuoteColon},
    {"❌ Failed to hover over any provided elements after ", kAttemptsEnd},
};

}  // namespace

KESTRUNE_DECLARE(hovering_by_xpath,
    "Attempts to hover over an element on a webpage using either XPaths or text-based fallback.\n"
    "Includes retry logic, optional scrolling, and JS-based fallback.",
    (driver, required), (x_paths_input, required), (text_input_list, required), (max_retries, 4),
    (scroll, false), (timeout, 20));
Obj hovering_by_xpath(Module m, Obj driver, Obj x_paths_input, Obj text_input_list, Obj max_retries, Obj scroll,
                      Obj timeout) {
    return run_passes(m, kHover, driver, x_paths_input, text_input_list, max_retries, scroll, timeout);
}

}  // namespace kestrune::interaction
