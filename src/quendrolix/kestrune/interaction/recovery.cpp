// Not written yet: calling these raises NotImplementedError.
#include "../help_texts.hpp"
#include "../py/module.hpp"

namespace kestrune::interaction {

// Parameters are listed as (name, default) pairs, with required where there is no default. Here
// maxtrial defaults to 20, polling_interval to 1 and consecutive_not_exists to 3.
KESTRUNE_PENDING(wait_for_error_to_disappear, help::wait_for_error_to_disappear,
                 (driver, required), (maxtrial, 20), (polling_interval, 1), (consecutive_not_exists, 3))

KESTRUNE_PENDING(check_data_error_retrieving, help::check_data_error_retrieving,
                 (driver, required), (retry_params, required))

KESTRUNE_PENDING(find_error_messages, help::find_error_messages,
                 (data_page, required), (error_messages, required))

}  // namespace kestrune::interaction
