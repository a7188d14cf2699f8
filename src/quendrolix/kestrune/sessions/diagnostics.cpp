// Not written yet: calling these raises NotImplementedError.
#include "../help_texts.hpp"
#include "../py/module.hpp"

namespace kestrune::sessions {

// capture_screenshot defaults every parameter, driver to None. The other two take only required
// parameters, apart from zoom_level 70. Names and order mirror registry.cpp's lists, so editing
// one means editing its twin.
KESTRUNE_PENDING(capture_screenshot, help::capture_screenshot,
                 (base_path, "Screenshots"), (screen_number, 0), (service_name, "default_service"), (step_name, "default_step"), (use_webdriver, false), (driver, None))

KESTRUNE_PENDING(extract_performance_logs_and_append_to_csv, help::extract_performance_logs_and_append_to_csv,
                 (driver, required), (file_path, required), (step_type, required), (action_type, required))

KESTRUNE_PENDING(export_network_logs, help::export_network_logs,
                 (driver, required), (Service_name, required), (Screenshots_path, required), (file_path, required), (step_type, required), (action_type, required), (Base_path, required), (zoom_level, 70))

}  // namespace kestrune::sessions
