// Not written yet: calling these raises NotImplementedError.
#include "../help_texts.hpp"
#include "../py/module.hpp"

namespace kestrune::interaction {

KESTRUNE_PENDING(click_element_by_text, help::click_element_by_text,
                 (driver, required), (text, required), (max_retries, 4), (timeout, 20))

}  // namespace kestrune::interaction
