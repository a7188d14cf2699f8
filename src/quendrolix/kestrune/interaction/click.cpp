// Not written yet: calling these raises NotImplementedError.
#include "../help_texts.hpp"
#include "../py/module.hpp"

namespace kestrune::interaction {

KESTRUNE_PENDING(clicking_on_element_by_all_option, nullptr,
                 (driver, required), (x_paths_input, required), (text_input_list, required), (max_retries, 4), (scroll, false), (timeout, 20))

}  // namespace kestrune::interaction
