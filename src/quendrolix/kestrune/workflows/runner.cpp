// Not written yet: calling these raises NotImplementedError.
#include "../help_texts.hpp"
#include "../py/module.hpp"

namespace kestrune::workflows {

KESTRUNE_PENDING(run_steps, nullptr,
                 (driver, required), (step_list, required), (web_app_name, required), (file_path, required), (Base_path, required), (SERVICE_NAME, required), (Screenshots_path, required), (application_validation_box, None), (sleep_time, 0.5))

}  // namespace kestrune::workflows
