// Not written yet: calling these raises NotImplementedError.
#include "../help_texts.hpp"
#include "../py/module.hpp"

namespace kestrune::interaction {

KESTRUNE_PENDING(extract_text, help::extract_text,
                 (driver, required), (xpaths, required), (max_retries, 3), (retry_delay, 1), (waittime, 3))

KESTRUNE_PENDING(get_element_with_retries, help::get_element_with_retries,
                 (row, required), (xpath, required), (max_retries, 3), (delay, 1))

}  // namespace kestrune::interaction
