// Not written yet: calling these raises NotImplementedError.
#include "../help_texts.hpp"
#include "../py/module.hpp"

namespace kestrune::workflows {

// Defaults match registry.cpp's lists for these names: Services_category is KAVR, and max_retries
// and retry_delay are both 3.
KESTRUNE_PENDING(application_details_formatting, nullptr,
                 (text, required))

KESTRUNE_PENDING(Getting_Application_Detials, nullptr,
                 (driver, required), (Services_category, "KAVR"))

KESTRUNE_PENDING(scrape_application_number, help::scrape_application_number,
                 (driver, required), (enviroment, required), (max_retries, 3), (retry_delay, 3))

}  // namespace kestrune::workflows
