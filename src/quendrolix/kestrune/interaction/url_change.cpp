// Not written yet: calling these raises NotImplementedError.
#include "../help_texts.hpp"
#include "../py/module.hpp"

namespace kestrune::interaction {

KESTRUNE_PENDING(click_and_check_url_change, help::click_and_check_url_change,
                 (driver, required), (x_paths, required), (text_inputs, required), (trial, required), (timeout, 4), (scroll, true), (max_attempts, 3))

}  // namespace kestrune::interaction
