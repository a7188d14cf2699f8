// Not written yet: calling these raises NotImplementedError.
#include "../help_texts.hpp"
#include "../py/module.hpp"

namespace kestrune::interaction {

KESTRUNE_PENDING(hovering_by_xpath, help::hovering_by_xpath,
                 (driver, required), (x_paths_input, required), (text_input_list, required), (max_retries, 4), (scroll, false), (timeout, 20))

}  // namespace kestrune::interaction
