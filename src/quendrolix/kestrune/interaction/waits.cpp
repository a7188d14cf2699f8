// Not written yet: calling these raises NotImplementedError.
#include "../help_texts.hpp"
#include "../py/module.hpp"

namespace kestrune::interaction {

KESTRUNE_PENDING(wait_for_page_to_load, help::wait_for_page_to_load,
                 (driver, required), (loading_xpath, required), (timeout, 20))

KESTRUNE_PENDING(wait_for_element_to_appear, help::wait_for_element_to_appear,
                 (driver, required), (x_paths_list, required), (max_retries, 20), (polling_interval, 1), (consecutive_exists, 3), (scroll, false), (timeout, 10))

KESTRUNE_PENDING(check_element_existance, help::check_element_existance,
                 (driver, required), (xpaths, required), (maxtrial, 20), (polling_interval, 1), (mode, "keep"), (min_found, 1))

KESTRUNE_PENDING(check_element_disapearing, help::check_element_disapearing,
                 (driver, required), (xpaths, required), (maxtrial, 20), (polling_interval, 1), (consecutive_not_exists, 3), (mode, "keep"))

KESTRUNE_PENDING(wait_for_loading_elements, nullptr,
                 (driver, required), (xpaths, required), (maxtrial, 20), (polling_interval, 1), (consecutive_not_exists, 3))

KESTRUNE_PENDING(wait_for_element, help::wait_for_element,
                 (driver, required), (by, required), (value, required), (retries, 3), (delay, 2))

}  // namespace kestrune::interaction
