// Not written yet: calling these raises NotImplementedError.
#include "../help_texts.hpp"
#include "../py/module.hpp"

namespace kestrune::workflows {

KESTRUNE_PENDING(parse_application_details, nullptr,
                 (data_list, required))

KESTRUNE_PENDING(get_step_value, help::get_step_value,
                 (data_dict, required), (step_name, required), (key, required))

}  // namespace kestrune::workflows
