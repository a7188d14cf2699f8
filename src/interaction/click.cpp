// The click primitive: candidate XPaths, then visible texts, each clicked
// natively or by the page-script click.
#include "../py/module.hpp"
#include "constants.hpp"
#include "passes.hpp"
#include "xpath_text.hpp"

namespace kestrune::interaction {
namespace {

using namespace python;

// The innermost elements whose text contains the visible text: the scroll
// template's matches that have no child element containing it as well.
Obj innermost_containing(const Obj& text) {
    return xpath_with_text("//*[contains(normalize-space(), '", text, kContainsTextAfter) +
           xpath_with_text("[not(*[contains(normalize-space(), '", text, "')])]");
}

void click_natively(Module, const Obj&, const Obj& element) { element.call("click"); }

constexpr PassScheme kClick = {
    // scroll block
    innermost_containing, kScrollCenterScript, kScrolledToText, kScrollToTextFailed, /*failure apart*/ true,
    // overlay wait
    true,
    // every candidate
    kClickableCondition, click_natively, "arguments[0].click();", "Clicked using JavaScript as a fallback.", "JavaScript click also failed: ",
    // XPath passes: no pause between them
    " to click element with XPath: '", {"Clicked successfully on element with XPath: ", kEmptyText}, kNativeClickFailed,
    {"Could not find/click element with XPath '", "', trying next XPath:"}, /*pause*/ 0.0, "Failed to click using XPaths, trying to click based on text.",
    // text passes
    kClickByText, {"Clicked element with exact text '", "' (XPath exact match)."}, kNativeClickFailed,
    {kExactTextMissedBefore, kExactTextMissedAfter}, {"An error occurred while trying to click element with text '", kQuoteColon},
    {"Failed to click element with provided text inputs after ", kAttemptsEnd},
};

}  // namespace

KESTRUNE_DECLARE(clicking_on_element_by_all_option,
    no_help,
    (driver, required), (x_paths_input, required), (text_input_list, required), (max_retries, 4),
    (scroll, false), (timeout, 20));
Obj clicking_on_element_by_all_option(Module m, Obj driver, Obj x_paths_input, Obj text_input_list,
                                      Obj max_retries, Obj scroll, Obj timeout) {
    return run_passes(m, kClick, driver, x_paths_input, text_input_list, max_retries, scroll, timeout);
}

}  // namespace kestrune::interaction
