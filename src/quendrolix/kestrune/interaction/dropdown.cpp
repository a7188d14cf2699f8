// Not written yet: calling these raises NotImplementedError.
#include "../help_texts.hpp"
#include "../py/module.hpp"

namespace kestrune::interaction {

KESTRUNE_PENDING(enter_field_data, help::enter_field_data,
                 (driver, required), (field_xpath, required), (input_xpath, required), (input_value, required), (dropdown_xpath, required), (field_name, "Field"))

}  // namespace kestrune::interaction
