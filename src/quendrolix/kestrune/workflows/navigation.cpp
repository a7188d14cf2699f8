// Service navigation: from the portal's home page into a service by its
// name, and through the service's introduction pages.
#include "../help_texts.hpp"
#include "../py/module.hpp"
#include "constants.hpp"

namespace kestrune::workflows {

using namespace python;

KESTRUNE_FUNCTION(Navigating_into_service_name_RQ, nullptr,
                  (driver, required), (Service_name, required), (loading_xpath, required)) {
    m.global("clicking_on_element_by_all_option")(driver, list(kServiceTabXpath1, kServiceTabXpath2),
                                                  list(kServiceTabText), kw("max_retries", 4), kw("scroll", false),
                                                  kw("timeout", 4));
    m.sleep(2);
    m.global("capture_screenshot")(kw("screen_number", 1), kw("service_name", Service_name),
                                   kw("step_name", kStepAfterServiceTab));
    m.global("wait_for_page_to_load")(driver, loading_xpath);
    m.sleep(2);

    // Typed only: nothing submits the search, the card list filters as it is typed.
    m.global("input_data_by_all_option")(driver, list(kServiceSearchXpath1, kServiceSearchXpath2),
                                         list(kEmptyCandidate), list(Service_name), kw("calender_date", none()),
                                         kw("max_attempts", 3), kw("timeout", 10), kw("scroll", false),
                                         kw("input_delay", 2), kw("field_type", kTextField));
    m.sleep(2);
    m.global("capture_screenshot")(kw("screen_number", 1), kw("service_name", Service_name),
                                   kw("step_name", kStepInputServiceName));

    m.global("clicking_on_element_by_all_option")(
        driver, list(kServiceCardXpath1, kServiceCardXpath2, kServiceCardXpath3), list(Service_name),
        kw("max_retries", 4), kw("scroll", false), kw("timeout", 4));
    m.sleep(2);
    return none();
}

KESTRUNE_FUNCTION(Skipping_intro_part, nullptr,
                  (driver, required), (wait_time, 0.5)) {
    for (const IntroPage& page : kIntroPages) {
        m.sleep(wait_time);
        // A page whose click raises (an alert in the way, a session error)
        // gets an attempt to dismiss an alert; interrupts go through.
        try {
            Obj xpaths = list(page.xpath);
            m.global("clicking_on_element_by_all_option")(driver, xpaths, list(page.text), kw("max_retries", 4),
                                                          kw("timeout", 5), kw("scroll", true));
        } catch (PyError& e) {
            if (!e.ordinary()) throw;
            m.global("dismiss_alerts")(driver);
        }
    }
    m.sleep(wait_time);
    return none();
}

}  // namespace kestrune::workflows
