// Service navigation: from the portal's home page into a service by its
// name, and through the service's introduction pages.
#include "../interaction/typing.hpp"
#include "../py/module.hpp"
#include "callees.hpp"
#include "constants.hpp"

namespace kestrune::workflows {
namespace {

using namespace python;

constexpr const char kContinueText[] = "Continue";

struct IntroPage {
    Lit xpath;
    Lit text;
};
constexpr IntroPage kIntroPages[] = {
    {"/html/body/div[1]/div/div/div/div/div[3]/div[2]/div[2]/div[3]/div/div", kContinueText},
    {"/html/body/div[1]/div/div/div/div/div[3]/div[2]/div[2]/div[2]/div/div", kContinueText},
    {"/html/body/div[1]/div/div/div/div/div[3]/div[2]/div[2]/div[2]/div/div/div", "Finish"},
};

// Seconds a pass waits for the services menu and a service's card; each step
// then pauses two seconds for the page to follow.
constexpr int kMenuWait = 4;

}  // namespace

KESTRUNE_DECLARE(Navigating_into_service_name_RQ,
    no_help,
    (driver, required), (Service_name, required), (loading_xpath, required));
Obj Navigating_into_service_name_RQ(Module m, Obj driver, Obj Service_name, Obj loading_xpath) {
    click_four_passes(m, driver,
                      list("/html/body/div[3]/div[1]/div[1]/ul/li[2]", "/html/body/div[3]/div[1]/div[1]/ul/li[2]/a"),
                      list("Services"), kMenuWait, false);
    m.sleep(2);
    m.global("capture_screenshot")(kw("screen_number", 1), kw("service_name", Service_name),
                                   kw("step_name", "After clicking service tab"));
    m.global("wait_for_page_to_load")(driver, loading_xpath);
    m.sleep(2);

    // Typed only: nothing submits the search, the card list filters as it is typed.
    type_into_field(m, driver,
                    list("//*[@id=\"fontawsome-search\"]",
                         "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[1]/div/div/span"),
                    list(Service_name), interaction::kTextField);
    m.sleep(2);
    m.global("capture_screenshot")(kw("screen_number", 1), kw("service_name", Service_name),
                                   kw("step_name", "Input service name"));

    click_four_passes(m, driver,
                      list("/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div/a/span",
                           "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div/a/div",
                           "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div/a"),
                      list(Service_name), kMenuWait, false);
    m.sleep(2);
    return none();
}

KESTRUNE_DECLARE(Skipping_intro_part,
    no_help,
    (driver, required), (wait_time, 0.5));
Obj Skipping_intro_part(Module m, Obj driver, Obj wait_time) {
    for (const IntroPage& page : kIntroPages) {
        m.sleep(wait_time);
        // A page whose click raises (an alert in the way, a session error)
        // gets an attempt to dismiss an alert; interrupts go through.
        Caught failed;
        try {
            click_four_passes(m, driver, list(page.xpath), list(page.text), kTargetWait, true);
        } catch (Ordinary& e) {
            failed.take(e);
        }
        if (Except e{failed}) {
            m.global("dismiss_alerts")(driver);
        }
    }
    m.sleep(wait_time);
    return none();
}

}  // namespace kestrune::workflows
