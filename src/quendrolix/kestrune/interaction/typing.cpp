// Not written yet: calling these raises NotImplementedError.
#include "../help_texts.hpp"
#include "../py/module.hpp"

namespace kestrune::interaction {

// get_shadow_root and shadow_find pass nullptr for help text. input_data_by_all_option takes
// eleven parameters, defaulting shadow_host_tag to None and field_type to "Text_field", the same
// text as kTextField.
KESTRUNE_PENDING(get_shadow_root, nullptr,
                 (driver, required), (tag_name, required))

KESTRUNE_PENDING(shadow_find, nullptr,
                 (shadow_root, required), (css_selector, required))

KESTRUNE_PENDING(input_data_by_all_option, help::input_data_by_all_option,
                 (driver, required), (x_paths_input, required), (text_input_list, required), (data, required), (calender_date, required), (max_attempts, 3), (timeout, 10), (scroll, false), (input_delay, 2), (shadow_host_tag, None), (field_type, "Text_field"))

}  // namespace kestrune::interaction
