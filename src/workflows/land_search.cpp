// The land search form: the four fields of the plot search (three of them
// searchable drop-downs), the search by plot and the search by owner.
#include "../interaction/presence.hpp"
#include "../interaction/typing.hpp"
#include "../py/module.hpp"
#include "callees.hpp"
#include "candidates.hpp"
#include "constants.hpp"

#include <cstddef>

namespace kestrune::workflows {
namespace {

using namespace python;

constexpr Lit kSelect2SearchInputXpaths[] = {
    "/html/body/span/span/span[1]/input",
    "/html/body/span/span/span[1]",
};

constexpr Lit kPlotTabXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/div[2]/ul/li[3]/a",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/div[2]/ul/li[3]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/app-form/form/div[2]/div[2]/ul/li[3]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/app-form/form/div[2]/div[2]/ul/li[3]/a",
};
constexpr const char kMunicipalityXpath[] = R"(//*[@id="select2-municipalityId_input-container"])";
constexpr Lit kSearchButtonXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/div[2]/div/div[3]/app-list/app-form/form/div[2]/div[2]/div/button[2]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/div[2]/div/div[3]/app-list/app-form/form/div[2]/div[2]/div/button[2]/i",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/app-form/form/div[2]/div[2]/div/div[3]/app-list/app-form/form/div[2]/div[2]/div/button[2]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/app-form/form/div[2]/div[2]/div/div[3]/app-list/app-form/form/div[2]/div[2]/div/button[2]/i",
};

constexpr Lit kOwnerTabXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div[1]/div[2]/ul/li[1]/a",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/app-form/form/div[2]/div[2]/ul/li[1]",
};
constexpr Lit kOwnerCheckboxXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/app-form/form/div[2]/div[2]/div/div[1]/app-list/div/div[2]/table/tbody/tr/td[1]/label",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div[1]/div[2]/div/div[1]/app-list/div/div[2]/table/tbody/tr/td[1]/label",
};

// A click with five passes; timeout and scrolling stay at the primitive's defaults.
void click(Module m, const Obj& driver, const Obj& xpaths, const Obj& captions) {
    // Each click hands the primitive the XPath list and the caption list as given, so callers wrap
    // even a single XPath or caption in a list.
    m.global("clicking_on_element_by_all_option")(driver, xpaths, captions, kw("max_retries", 5));
}

}  // namespace

KESTRUNE_DECLARE(enter_municipality,
    no_help,
    (driver, required), (municipality_xpath, required), (municipality_name, required),
    (Land_use_Input_xpath, required), (first_option_dropdownlist, required));
// Expects municipality_name already wrapped in a list, because it is handed to type_into_field
// unchanged; the district and land-use steps wrap their plain values themselves.
Obj enter_municipality(Module m, Obj driver, Obj municipality_xpath, Obj municipality_name,
                       Obj Land_use_Input_xpath, Obj first_option_dropdownlist) {
    m.print("=======Enter municipality");
    click(m, driver, municipality_xpath, no_caption());
    // The text goes into the shared search input of the opened drop-down, not into the field that
    // was clicked.
    type_into_field(m, driver, Land_use_Input_xpath, municipality_name, interaction::kOthersField);
    // Takes the first entry the drop-down lists for the typed text, so the typed value must be
    // specific enough to put the wanted entry first.
    click(m, driver, first_option_dropdownlist, no_caption());
    m.sleep(2);  // the drop-down closes and the form follows
    return none();
}

KESTRUNE_DECLARE(enter_plot_number,
    no_help,
    (driver, required), (plot_number_xpath, required), (plot_number, required));
Obj enter_plot_number(Module m, Obj driver, Obj plot_number_xpath, Obj plot_number) {
    m.print("=======Enter Plot Number");
    type_into_field(m, driver, plot_number_xpath, plot_number, interaction::kTextField);
    m.sleep(4);  // the form checks the plot number
    return none();
}

KESTRUNE_DECLARE(enter_district_or_zone,
    no_help,
    (driver, required), (districtId_zone_xpath, required), (District_zone_input, required),
    (Land_use_Input_xpath, required), (first_option_dropdownlist, required));
Obj enter_district_or_zone(Module m, Obj driver, Obj districtId_zone_xpath, Obj District_zone_input,
                           Obj Land_use_Input_xpath, Obj first_option_dropdownlist) {
    m.print("=======Enter district or zone");
    click(m, driver, districtId_zone_xpath, no_caption());
    // District_zone_input is a plain value here and is wrapped into a one-item list before typing.
    type_into_field(m, driver, Land_use_Input_xpath, list(District_zone_input), interaction::kOthersField);
    click(m, driver, first_option_dropdownlist, no_caption());
    m.sleep(1);  // the drop-down closes
    return none();
}

KESTRUNE_DECLARE(enter_land_use,
    no_help,
    (driver, required), (land_use_xpath, required), (Land_use_Input_xpath, required), (Land_use, required),
    (first_option_dropdownlist, required));
Obj enter_land_use(Module m, Obj driver, Obj land_use_xpath, Obj Land_use_Input_xpath, Obj Land_use,
                   Obj first_option_dropdownlist) {
    m.print("=======Enter Land Use");
    // The three drop-down steps share the same input and first-option XPaths, which works because
    // only one drop-down is open at a time.
    click(m, driver, land_use_xpath, no_caption());
    m.sleep(2);  // the drop-down opens
    // Land_use is wrapped into a one-item list, as with the district.
    type_into_field(m, driver, Land_use_Input_xpath, list(Land_use), interaction::kOthersField);
    m.sleep(2);  // the drop-down lists its matches
    click(m, driver, first_option_dropdownlist, no_caption());
    return none();
}

// double_click_option defaults to false; every other parameter must be given.
KESTRUNE_DECLARE(Search_by_plot,
    no_help,
    (driver, required), (plot_number, required), (District_zone_input, required), (Land_use, required),
    (double_click_option, false));
Obj Search_by_plot(Module m, Obj driver, Obj plot_number, Obj District_zone_input, Obj Land_use,
                   Obj double_click_option) {
    Obj plot_tab_xpath = texts(kPlotTabXpaths);
    // The same municipality XPath appears twice, so the click primitive gets a two-entry list that
    // points at one element.
    Obj municipality_xpath = list(py(kMunicipalityXpath), py(kMunicipalityXpath));
    // The municipality is a fixed name in a one-item list, not a parameter, so every plot search
    // uses the same municipality.
    Obj municipality_name = list(py("Velmora"));
    Obj plot_number_xpath = list(py(R"(//*[@id="plotNumber_input"])"));
    Obj districtId_zone_xpath = list(py(R"(//*[@id="select2-districtId_input-container"])"));
    Obj land_use_xpath = list(py(R"(//*[@id="select2-landuseId_input-container"])"));
    Obj Land_use_Input_xpath = texts(kSelect2SearchInputXpaths);
    Obj first_option_dropdownlist = list(py("/html/body/span/span/span[2]/ul/li[1]"));

    // The tab must be selected first, because the fields filled below belong to the plot search
    // form.
    click(m, driver, plot_tab_xpath, list(py("Search By Plot")));
    // The steps are called through the module's global names, so each call goes to whatever the
    // module binds under that name.
    m.global("enter_municipality")(driver, municipality_xpath, municipality_name, Land_use_Input_xpath,
                                   first_option_dropdownlist);
    // The plot number is typed after the municipality and before the district, following the order
    // the steps are called here.
    m.global("enter_plot_number")(driver, plot_number_xpath, plot_number);
    m.global("enter_district_or_zone")(driver, districtId_zone_xpath, District_zone_input, Land_use_Input_xpath,
                                       first_option_dropdownlist);
    m.global("enter_land_use")(driver, land_use_xpath, Land_use_Input_xpath, Land_use, first_option_dropdownlist);

    // The list holds the button and its inner icon, each in two page layouts.
    Obj Search_button_xpath = texts(kSearchButtonXpaths);
    Obj Search_text = list(py("Search"));
    click(m, driver, Search_button_xpath, Search_text);
    // When double_click_option is truthy, the search button gets a second full five-pass click
    // with the same XPaths and caption.
    if (truthy(double_click_option)) click(m, driver, Search_button_xpath, Search_text);
    // Failures inside any step are not caught here and propagate to the caller.
    return none();
}

KESTRUNE_DECLARE(search_by_owner,
    no_help,
    (driver, required), (EID_persona, required));
Obj search_by_owner(Module m, Obj driver, Obj EID_persona) {
    Obj loading_xpath = py(kPortalLoadingXpath);
    Obj search_by_owner_xpaths = texts(kOwnerTabXpaths);
    // Kept as a single string because find_by_xpath below takes one XPath; it is wrapped in a list
    // only for typing.
    Obj EID_search_xpath = py(R"(//*[@id="nationalNumber_input"])");
    Obj checkbox_xpaths = texts(kOwnerCheckboxXpaths);

    click(m, driver, search_by_owner_xpaths, list(py("Search Owner")));
    // Waits on the portal's loading indicator before typing, so the owner form is in place.
    m.global("wait_for_page_to_load")(driver, loading_xpath);

    type_into_field(m, driver, list(EID_search_xpath), list(EID_persona), interaction::kTextField);
    Obj input_field = interaction::find_by_xpath(m, driver, EID_search_xpath);
    // ENTER submits the owner search; typing alone does not start it.
    input_field.call("send_keys", m.global("Keys").attr("ENTER"));
    m.sleep(2);  // the owners are listed

    // Clicks the label in the first cell of the first result row, which selects the first listed
    // owner. The caption is a single space, and unlike the local click helper this pass sets a
    // 5-second timeout and scrolling.
    m.global("clicking_on_element_by_all_option")(driver, checkbox_xpaths, list(py(" ")), kw("max_retries", 5),
                                                  kw("timeout", 5), kw("scroll", true));
    m.global("wait_for_page_to_load")(driver, loading_xpath);
    // Returns True once every step has completed; any failure raises before this line instead of
    // returning False.
    return py(true);
}

}  // namespace kestrune::workflows
