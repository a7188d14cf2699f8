// The searchable drop-down: open the field, type into its search box, click
// the option the search leaves -- through the click and typing primitives
// as the namespace holds them.
#include "../py/module.hpp"
#include "constants.hpp"
#include "typing.hpp"

namespace kestrune::interaction {

using namespace python;

// Five retries make the click primitive run five passes over the XPath and then five text passes.
// If nothing is clicked, the text passes pause 1+2+3+4+5 = 15 seconds in all.
constexpr int kDropdownClickRetries = 5;
constexpr int kDropdownTypingAttempts = 3;
// Seconds that each typing attempt waits for the input element.
constexpr int kDropdownTypingTimeout = 10;
constexpr int kDropdownTypingDelay = 2;
constexpr int kDropdownClosingPause = 2;

KESTRUNE_DECLARE(enter_field_data,
    "A generalized way to enter data into a field, select the input value\n"
    "and choose an option from the dropdown.\n"
    "\n"
    "Args:\n"
    "    driver: The WebDriver instance.\n"
    "    field_xpath: XPath for the field to click.\n"
    "    input_xpath: XPath for the input field.\n"
    "    input_value: The value to enter.\n"
    "    dropdown_xpath: XPath for the first option in the dropdown.\n"
    "    field_name: Name of the field for logging (default \"Field\").",
    (driver, required), (field_xpath, required), (input_xpath, required), (input_value, required),
    (dropdown_xpath, required), (field_name, "Field"));
// Runs open, type and pick in that order and discards each call's result, so a step that returns
// False does not stop the later ones. Returns None when no call raises.
Obj enter_field_data(Module m, Obj driver, Obj field_xpath, Obj input_xpath, Obj input_value,
                     Obj dropdown_xpath, Obj field_name) {
    m.print(cat("======= Entering ", field_name));
    // Calls go through the module namespace by name, so whatever that global holds at call time is
    // what runs. The visible-text list holds one empty string.
    m.global(kClickPrimitive)(driver, field_xpath, list(""), kw("max_retries", kDropdownClickRetries));
    m.global("input_data_by_all_option")(driver, input_xpath, list(""), input_value,
                                         kw("calender_date", none()), kw("max_attempts", kDropdownTypingAttempts),
                                         kw("timeout", kDropdownTypingTimeout), kw("scroll", false),
                                         kw("input_delay", kDropdownTypingDelay), kw("field_type", kOthersField));
    // Runs after the typing step, because the option to pick only shows once the search text is
    // in.
    m.global(kClickPrimitive)(driver, dropdown_xpath, list(""), kw("max_retries", kDropdownClickRetries));
    // Gives the drop-down two seconds to close before control returns to the caller.
    m.sleep(kDropdownClosingPause);
    return none();
}

}  // namespace kestrune::interaction
