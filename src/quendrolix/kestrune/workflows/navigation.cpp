// Not written yet: calling these raises NotImplementedError.
#include "../help_texts.hpp"
#include "../py/module.hpp"

namespace kestrune::workflows {

KESTRUNE_PENDING(Navigating_into_service_name_RQ, nullptr,
                 (driver, required), (Service_name, required), (loading_xpath, required))

KESTRUNE_PENDING(Skipping_intro_part, nullptr,
                 (driver, required), (wait_time, 0.5))

}  // namespace kestrune::workflows
