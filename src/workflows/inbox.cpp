// The application inbox: opens one application by its number, in either
// page variant of the portal.
#include "../py/module.hpp"
#include "callees.hpp"
#include "candidates.hpp"
#include "constants.hpp"

namespace kestrune::workflows {
namespace {

using namespace python;

// One inbox tab: tab_name is compared with name exactly, and xpath and text are its click target
// and caption.
struct InboxTab {
    Lit name;   // the tab_name that selects it
    Lit xpath;
    Lit text;
};
constexpr InboxTab kInboxTabs[] = {
    {"completed", "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[4]/div[2]/application-list/div/div[1]/div/a[4]", "Completed"},
    {"pending", "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[4]/div[2]/application-list/div/div[1]/div/a[3]", "Pending"},
    {"Inbox", "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[4]/div[2]/application-list/div/div[1]/div/a[2]", "My Inbox"},
};

constexpr const char kInboxFilterXpath[] = "//*[@id=\"inbox_filters_1\"]";

// Search button candidates of the default variant; the last entry is the empty candidate, as in
// kEmptyCandidate.
constexpr Lit kInboxSearchButtonXpaths[] = {
    "//*[@id=\"inbox_filters\"]/div[8]/div/button",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div/div[1]/div/div[2]/div/form/div[7]/div/button",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div/div[1]/div/div[2]/app-form/form/div[2]/div/div/button/span",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div/div[1]/div/div[2]/app-form/form/div[2]/div/div/button",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div/div[1]/div/div[2]/app-form/form/div[2]/div/div/button/i",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[4]/div[1]/div/div[2]/div/form/div[5]/div/button",
    "",
};
constexpr Lit kInboxSearchButtonTexts[] = {" Search ", "Seearch", "search", "SEARCH"};
constexpr Lit kKavrInboxSearchButtonXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div/div[1]/div/div[2]/div/form/div[8]/div/button",
    "//*[@id=\"datatable_filters\"]/app-form/form/div[2]/div/div/button",
    "//*[@id=\"datatable_filters\"]/app-form/form/div[2]/div/div/button/i",
};

// The search result: the element whose visible text is the application number.
void open_result(Module m, const Obj& driver, const Obj& application_number) {
    // The result is found by its caption alone: the XPath list is the single empty candidate and
    // the caption is the application number, with four passes of five seconds each, scrolling.
    click_four_passes(m, driver, list(kEmptyCandidate), list(application_number), kTargetWait, true);
}

}  // namespace

KESTRUNE_DECLARE(Getting_Application_From_Inbox,
    "Opens an application from the portal inbox: loads the dashboard, opens the inbox tab,\n"
    "searches for the application number and clicks the result.\n"
    "\n"
    "Args:\n"
    "    driver: The WebDriver instance.\n"
    "    application_number: The application number to search for.\n"
    "    tab_name: The inbox tab to open (\"completed\", \"pending\" or \"Inbox\").\n"
    "    environment: The page variant (\"KAVR\" or \"default\").\n"
    "    Dashbord_URL: The dashboard URL to load first.",
    (driver, required), (application_number, required), (tab_name, required), (environment, "default"),
    (Dashbord_URL, setting("KESTRUNE_DASHBOARD_URL", "https://portal.invalid/private#dashboard")));
Obj Getting_Application_From_Inbox(Module m, Obj driver, Obj application_number, Obj tab_name, Obj environment,
                                   Obj Dashbord_URL) {
    // The page variant is decided before the dashboard loads: an environment
    // that cannot be compared stops the call before anything is loaded.
    const bool kavr = environment == kKavr;
    driver.call("get", Dashbord_URL);
    m.global("wait_for_page_to_load")(driver, kPortalLoadingXpath);

    // The KAVR variant types the number into its own filter field and clicks its search button
    // with five passes, skipping the tab and the pauses of the default path.
    if (kavr) {
        type_into(m, driver, list(kInboxFilterXpath, "//*[@id=\"applicationNumber_input\"]"), application_number);
        // Only max_retries is set here, so timeout and scroll keep the click primitive's own
        // defaults.
        m.global("clicking_on_element_by_all_option")(driver, texts(kKavrInboxSearchButtonXpaths),
                                                      list(" Search"), kw("max_retries", 5));
        m.global("wait_for_page_to_load")(driver, kPortalLoadingXpath);
        open_result(m, driver, application_number);
        return none();
    }

    // A tab_name matching no entry, including one that differs only in case, clicks nothing, and
    // the search goes on in whatever tab is open.
    for (const InboxTab& tab : kInboxTabs) {
        if (tab_name == tab.name) {
            // One pass waiting five seconds: a tab that is not clickable in time is not retried.
            m.global("clicking_on_element_by_all_option")(driver, list(tab.xpath), list(tab.text),
                                                          kw("max_retries", 1), kw("timeout", 5), kw("scroll", true));
            break;
        }
    }
    m.sleep(3);  // the tab opens
    // tab_name does not change these fields: every tab searches through the same two candidate
    // XPaths.
    type_into(m, driver,
              list(kInboxFilterXpath,
                   "//html/body/div[3]/div[1]/div[2]/div[4]/div/div/div[1]/div/div[2]/div/form/div[1]/div"),
              application_number);
    m.global("wait_for_page_to_load")(driver, kPortalLoadingXpath);
    // The default search button is tried through its six XPaths, the empty candidate and four
    // caption spellings, in four passes of five seconds each.
    click_four_passes(m, driver, texts(kInboxSearchButtonXpaths), texts(kInboxSearchButtonTexts), kTargetWait, true);
    m.sleep(3);  // the results come in
    m.global("wait_for_page_to_load")(driver, kPortalLoadingXpath);
    // The result row is clicked the same way in both variants.
    open_result(m, driver, application_number);
    m.sleep(3);  // the application opens
    // Returns None in both variants whether or not a click landed, since the click primitive's
    // results are not read.
    return none();
}

}  // namespace kestrune::workflows
