// The searchable drop-down: open the field, type into its search box, click
// the option the search leaves -- through the click and typing primitives
// as the namespace holds them.
#include "../help_texts.hpp"
#include "../py/module.hpp"
#include "constants.hpp"

namespace kestrune::interaction {

using namespace python;

KESTRUNE_FUNCTION(enter_field_data, help::enter_field_data,
                  (driver, required), (field_xpath, required), (input_xpath, required), (input_value, required), (dropdown_xpath, required), (field_name, "Field")) {
    m.print(cat(kEnteringField, field_name));
    m.global(kClickPrimitive)(driver, field_xpath, list(kEmptyText), kw("max_retries", kDropdownClickRetries));
    m.global("input_data_by_all_option")(driver, input_xpath, list(kEmptyText), input_value,
                                         kw("calender_date", none()), kw("max_attempts", kDropdownTypingAttempts),
                                         kw("timeout", kDropdownTypingTimeout), kw("scroll", false),
                                         kw("input_delay", kDropdownTypingDelay), kw("field_type", kOthersField));
    m.global(kClickPrimitive)(driver, dropdown_xpath, list(kEmptyText), kw("max_retries", kDropdownClickRetries));
    m.sleep(kDropdownClosingPause);
    return none();
}

}  // namespace kestrune::interaction
