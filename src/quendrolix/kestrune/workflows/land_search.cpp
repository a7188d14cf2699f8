// Not written yet: calling these raises NotImplementedError.
#include "../help_texts.hpp"
#include "../py/module.hpp"

namespace kestrune::workflows {

// Each parameter is either required or given its default; across the six functions here,
// double_click_option of Search_by_plot (default false) is the only optional one, and a nullptr
// help text gives these functions none.
KESTRUNE_PENDING(enter_municipality, nullptr,
                 (driver, required), (municipality_xpath, required), (municipality_name, required), (Land_use_Input_xpath, required), (first_option_dropdownlist, required))

KESTRUNE_PENDING(enter_plot_number, nullptr,
                 (driver, required), (plot_number_xpath, required), (plot_number, required))

KESTRUNE_PENDING(enter_district_or_zone, nullptr,
                 (driver, required), (districtId_zone_xpath, required), (District_zone_input, required), (Land_use_Input_xpath, required), (first_option_dropdownlist, required))

KESTRUNE_PENDING(enter_land_use, nullptr,
                 (driver, required), (land_use_xpath, required), (Land_use_Input_xpath, required), (Land_use, required), (first_option_dropdownlist, required))

KESTRUNE_PENDING(Search_by_plot, nullptr,
                 (driver, required), (plot_number, required), (District_zone_input, required), (Land_use, required), (double_click_option, false))

KESTRUNE_PENDING(search_by_owner, nullptr,
                 (driver, required), (EID_persona, required))

}  // namespace kestrune::workflows
