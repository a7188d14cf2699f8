// The portal's two error states, met by reloading the page: the error box
// at a fixed place of the layout, and a page whose text says the data could
// not be retrieved.
#include "../py/module.hpp"
#include "constants.hpp"
#include "presence.hpp"

namespace kestrune::interaction {
namespace {

using namespace python;

// Matched as substrings of the page text after it is lowered, so an entry with a capital letter
// would never match.
constexpr Lit kDataErrorMessages[] = {
    "an error occurred while retrieving the data",
    "sorry, the page you're looking for can't be found",
    "something went wrong",
    "حدث خطأ أثناء استرجاع البيانات",
    "حدث خطأ أثناء استرجاع البيانات.",
};
// Used when retry_params has no "max_retries" key; kDefaultRetryDelay likewise stands in for a
// missing "retry_delay".
constexpr int kDefaultMaxRetries = 2;
// How the page's container is read on each attempt.
constexpr int kContainerReadRetries = 2;
// kContainerReadRetries and this delay go to extract_text for each read of the app container.
constexpr double kContainerReadDelay = 0.5;
constexpr double kDefaultRetryDelay = 0.5;
// The spinner wait after each refresh: a budget of 50 intervals of 1 second, ending early once the
// spinner is absent for 6 checks in a row.
constexpr int kSpinnerMaxtrial = 50;
constexpr int kSpinnerInterval = 1;
constexpr int kSpinnerConsecutive = 6;
// The portal's error box, then its parent.
constexpr Lit kErrorBoxXpaths[] = {
    R"(//*[@id="app"]/div/div/div/div[2]/div/div/div/div/div/div/div/div/div/div[2]/div)",
    R"(//*[@id="app"]/div/div/div/div[2]/div/div/div/div/div/div/div/div/div/div[2])",
};

}  // namespace

KESTRUNE_DECLARE(wait_for_error_to_disappear,
    "Waits for the error message to disappear from the specified XPaths,\n"
    "refreshing the page if the error persists.\n"
    "\n"
    "Args:\n"
    "    driver: The WebDriver instance.\n"
    "    xpaths: List of XPaths to check.\n"
    "    maxtrial: Maximum time in seconds to keep checking.\n"
    "    polling_interval: Time in seconds between checks.\n"
    "    consecutive_not_exists: Number of consecutive checks without the error needed to confirm\n"
    "        it has disappeared.\n"
    "\n"
    "Returns:\n"
    "    True if the error disappears within the time limit, False if it persists or the timeout is reached.",
    (driver, required), (maxtrial, 20), (polling_interval, 1), (consecutive_not_exists, 3));
// Time is counted by adding polling_interval per pass, not by a clock, and the sleep happens only
// after a refresh, so checks that find no error run back to back. With maxtrial 20, interval 1 and
// 3 checks needed, an error-free page returns True after three immediate checks, while a box seen
// on every pass costs 20 refreshes before False.
Obj wait_for_error_to_disappear(Module m, Obj driver, Obj maxtrial, Obj polling_interval,
                                Obj consecutive_not_exists) {
    // Refuses an interval that could never use up maxtrial, before any page access.
    require_usable_interval(polling_interval, maxtrial);
    Obj elapsed_time = py(0);
    Py_ssize_t not_exists_count = 0;
    while (elapsed_time < maxtrial) {
        bool box_present = false;
        // The box's own path is tried first, then its parent; one hit is enough to refresh.
        for (Lit xpath : kErrorBoxXpaths) {
            if (!exists(m, driver, xpath)) continue;
            box_present = true;
            m.print(cat("Error message still exists at: ", xpath, ". Refreshing the page..."));
            break;
        }
        if (box_present) {
            // A box breaks the run, so the count is of consecutive clean checks only.
            not_exists_count = 0;
            driver.call("refresh");
            m.print("Page refreshed to attempt resolving the error.");
            m.sleep(polling_interval);
        } else {
            ++not_exists_count;
            m.print(cat("Error message not found (", not_exists_count, "/", consecutive_not_exists, ")."));
            // The count is raised before the compare, so a consecutive_not_exists of zero or less
            // returns True on the first clean check.
            if (py(not_exists_count) >= consecutive_not_exists) {
                m.print(cat("Error message disappeared for ", consecutive_not_exists, kConsecutiveChecks));
                return py(true);
            }
        }
        // Both branches spend one interval of the budget.
        elapsed_time = elapsed_time + polling_interval;
    }
    m.print("Timeout reached. Error message still exists.");
    return py(false);
}

KESTRUNE_DECLARE(check_data_error_retrieving,
    "Checks for a data retrieval error by extracting text from the specified elements,\n"
    "and retries with delays after each refresh when an error is detected.\n"
    "\n"
    "Args:\n"
    "    driver: The WebDriver instance.\n"
    "    retry_params: Dictionary of retry settings, e.g. {\"max_retries\": 2, \"retry_delay\": 0.5}.\n"
    "\n"
    "Returns:\n"
    "    A message telling whether the error was resolved or persisted.",
    (driver, required), (retry_params, required));
Obj check_data_error_retrieving(Module m, Obj driver, Obj retry_params) {
    // Plain dict.get, so a missing key takes the default while a key present with None passes None
    // on.
    Obj max_retries = retry_params.call("get", "max_retries", kDefaultMaxRetries);
    Obj retry_delay = retry_params.call("get", "retry_delay", kDefaultRetryDelay);
    m.print("-----------------------Checking for Data Retrieval Errors-----------------------");

    Py_ssize_t retry_count = 0;
    // Every path through the body adds one to retry_count or returns, so at most max_retries reads
    // happen.
    while (py(retry_count) < max_retries) {
        m.print(cat("Attempt ", retry_count + 1, " of ", max_retries, "."));

        Obj dataerror_retriving;
        Caught failed;
        try {
            // Called through the module's global name, so the Python-level extract_text is the one
            // used; it gives False when the container is never found.
            Obj text = m.global("extract_text")(driver, list(R"(//*[@id="app"])"),
                                                kw("max_retries", kContainerReadRetries),
                                                kw("retry_delay", kContainerReadDelay));
            // The lowered, stripped text with each newline made a space, so a message broken by a
            // single line break where a space stood still matches.
            dataerror_retriving = text.call("lower").call("strip").call("replace", "\n", " ");
        } catch (Ordinary& e) {
            failed.take(e);
        }
        if (Except e{failed}) {
            // Among others: extract_text found no container and gave False.
            m.print("Error extracting text:");
            // A failed read uses up an attempt without a refresh or a sleep.
            ++retry_count;
            continue;
        }

        bool error_shown = false;
        for (Lit message : kDataErrorMessages) {
            if (contains(dataerror_retriving, py(message))) {
                error_shown = true;
                break;
            }
        }
        if (!error_shown) {
            m.print(cat("No significant data retrieval error detected on attempt ", retry_count + 1, "."));
            return py("No significant data retrieval error detected.");
        }

        // A match refreshes, waits for the loading spinner, whose result is not looked at, then
        // sleeps retry_delay before the next read.
        m.print(cat("Error detected: '", dataerror_retriving, "'. Refreshing the page."));
        driver.call("refresh");
        m.global("wait_for_loading_elements")(driver, list(R"(//*[@class="ui-lib-spinner ui-lib-spinner_circle-image"])"),
                                              kw("maxtrial", kSpinnerMaxtrial),
                                              kw("polling_interval", kSpinnerInterval),
                                              kw("consecutive_not_exists", kSpinnerConsecutive));
        m.print("Page refreshed. Waiting before the next attempt...");
        m.sleep(retry_delay);
        ++retry_count;
    }
    // With max_retries 2 and an error matched on both reads, the page has been refreshed twice by
    // the time this prints.
    m.print(cat("Data retrieval error persists after ", max_retries, " attempts."));
    // Both outcomes of this function are strings, not booleans.
    return py("Data retrieval error persists after retries.");
}

KESTRUNE_DECLARE(find_error_messages,
    "Checks if any error message from the provided list exists in the given text.\n"
    "\n"
    "Args:\n"
    "    data_page: The text or content to search.\n"
    "    error_messages: List of error messages to check.\n"
    "\n"
    "Returns:\n"
    "    List of the error messages found.",
    (data_page, required), (error_messages, required));
Obj find_error_messages(Module, Obj data_page, Obj error_messages) {
    Obj found_messages = list();
    // Keeps the order of error_messages and lists a message twice if it is given twice; each test
    // is message in data_page.
    for (Obj message : iterate(error_messages))
        if (contains(data_page, message)) append(found_messages, message);
    return found_messages;
}

}  // namespace kestrune::interaction
