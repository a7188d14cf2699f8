// The application inbox: opens one application by its number, in either
// page variant of the portal.
#include "../help_texts.hpp"
#include "../py/module.hpp"
#include "../constants.hpp"
#include "candidates.hpp"
#include "constants.hpp"

namespace kestrune::workflows {
namespace {

using namespace python;

// The search result: the element whose visible text is the application number.
void open_result(Module m, const Obj& driver, const Obj& application_number) {
    // The only xpath candidate passed is kEmptyCandidate, and the application number goes in as
    // the text to click; the click is retried up to 4 times with a 5-second timeout and scrolls
    // the element into view.
    m.global("clicking_on_element_by_all_option")(driver, list(kEmptyCandidate), list(application_number),
                                                  kw("max_retries", 4), kw("timeout", 5), kw("scroll", true));
}

}  // namespace

// The path is chosen by environment alone: kKavr takes the first branch, and any other value,
// including the default "default", takes the tabbed one; both load Dashbord_URL, type the number
// into the filter, click search and open the result, and both return None.
KESTRUNE_FUNCTION(Getting_Application_From_Inbox, help::Getting_Application_From_Inbox,
                  (driver, required), (application_number, required), (tab_name, required), (environment, "default"), (Dashbord_URL, settings::kDashboardUrl)) {
    // This variant selects no tab and has no fixed pauses: the steps are paced by the loader waits
    // alone, and the search button is matched against a single text with 5 retries.
    if (environment == kKavr) {
        driver.call("get", Dashbord_URL);
        m.global("wait_for_page_to_load")(driver, kPortalLoadingXpath);
        // The two xpath candidates are the inbox filter and the application-number input;
        // kTypedCalendarDate is passed positionally after the number, and typing pauses 2 seconds
        // per input_delay.
        m.global("input_data_by_all_option")(driver, list(kInboxFilterXpath, kApplicationNumberInputXpath),
                                             list(kEmptyCandidate), application_number, kTypedCalendarDate,
                                             kw("max_attempts", 3), kw("timeout", 10), kw("scroll", false),
                                             kw("input_delay", 2));
        m.global("clicking_on_element_by_all_option")(driver, texts(kKavrInboxSearchButtonXpaths),
                                                      list(kKavrInboxSearchButtonText), kw("max_retries", 5));
        m.global("wait_for_page_to_load")(driver, kPortalLoadingXpath);
        open_result(m, driver, application_number);
        return none();
    }

    driver.call("get", Dashbord_URL);
    m.global("wait_for_page_to_load")(driver, kPortalLoadingXpath);
    // tab_name is compared with each entry's name; when nothing matches, no tab is clicked and the
    // filter is typed on whatever page the dashboard shows.
    for (const InboxTab& tab : kInboxTabs) {
        if (tab_name == tab.name) {
            m.global("clicking_on_element_by_all_option")(driver, list(tab.xpath), list(tab.text),
                                                          kw("max_retries", 1), kw("timeout", 5), kw("scroll", true));
            // Stops at the first matching entry, so a name listed twice clicks only the first tab;
            // that click gets a single retry.
            break;
        }
    }
    // A fixed 3-second pause, not a loader wait, separates the tab click from typing the filter.
    m.sleep(3);
    m.global("input_data_by_all_option")(driver, list(kInboxFilterXpath, kInboxFilterFormXpath), list(kEmptyCandidate),
                                         application_number, kTypedCalendarDate, kw("max_attempts", 3),
                                         kw("timeout", 10), kw("scroll", false), kw("input_delay", 2));
    m.global("wait_for_page_to_load")(driver, kPortalLoadingXpath);
    // Unlike the kKavr branch, the search button here is matched against several xpaths and
    // several texts.
    m.global("clicking_on_element_by_all_option")(driver, texts(kInboxSearchButtonXpaths), texts(kInboxSearchButtonTexts),
                                                  kw("max_retries", 4), kw("timeout", 5), kw("scroll", true));
    m.sleep(3);
    m.global("wait_for_page_to_load")(driver, kPortalLoadingXpath);
    open_result(m, driver, application_number);
    // A further 3-second pause after the result is clicked; the kKavr branch returns at once.
    m.sleep(3);
    return none();
}

}  // namespace kestrune::workflows
