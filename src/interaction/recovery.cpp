// The portal's two error states, met by reloading the page: the error box
// at a fixed place of the layout, and a page whose text says the data could
// not be retrieved.
#include "../help_texts.hpp"
#include "../py/module.hpp"
#include "constants.hpp"
#include "presence.hpp"

namespace kestrune::interaction {
namespace {

using namespace python;

}  // namespace

KESTRUNE_FUNCTION(wait_for_error_to_disappear, help::wait_for_error_to_disappear,
                  (driver, required), (maxtrial, 20), (polling_interval, 1), (consecutive_not_exists, 3)) {
    require_usable_interval(polling_interval, maxtrial);
    Obj elapsed_time = py(0);
    Py_ssize_t not_exists_count = 0;
    while (elapsed_time < maxtrial) {
        bool box_present = false;
        for (Lit xpath : kErrorBoxXpaths) {
            if (!exists(m, driver, xpath)) continue;
            box_present = true;
            m.print(cat(kErrorStillExists, xpath, kRefreshingPage));
            break;
        }
        if (box_present) {
            not_exists_count = 0;
            driver.call("refresh");
            m.print(kPageRefreshedToResolve);
            m.sleep(polling_interval);
        } else {
            ++not_exists_count;
            m.print(cat(kErrorNotFoundCount, not_exists_count, kSlash, consecutive_not_exists, kCloseParenDot));
            if (py(not_exists_count) >= consecutive_not_exists) {
                m.print(cat(kErrorDisappearedFor, consecutive_not_exists, kConsecutiveChecks));
                return py(true);
            }
        }
        elapsed_time = elapsed_time + polling_interval;
    }
    m.print(kErrorTimeout);
    return py(false);
}

KESTRUNE_FUNCTION(check_data_error_retrieving, help::check_data_error_retrieving,
                  (driver, required), (retry_params, required)) {
    Obj max_retries = retry_params.call("get", kMaxRetriesKey, kDefaultMaxRetries);
    Obj retry_delay = retry_params.call("get", kRetryDelayKey, kDefaultRetryDelay);
    m.print(kCheckingHeader);

    Py_ssize_t retry_count = 0;
    while (py(retry_count) < max_retries) {
        m.print(cat(kAttempt, retry_count + 1, kOf, max_retries, kDot));

        Obj dataerror_retriving;
        try {
            Obj text = m.global("extract_text")(driver, list(kAppContainerXpath), kw("max_retries", kReadRetries),
                                                kw("retry_delay", kReadRetryDelay));
            dataerror_retriving = text.call("lower").call("strip").call("replace", kLineBreak, kOneBlank);
        } catch (Ordinary&) {
            // Among others: extract_text found no container and gave False.
            m.print(kErrorExtracting);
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
            m.print(cat(kNoErrorOnAttempt, retry_count + 1, kDot));
            return py(kNoDataError);
        }

        m.print(cat(kErrorDetected, dataerror_retriving, kRefreshingQuoted));
        driver.call("refresh");
        m.global("wait_for_loading_elements")(driver, list(kLoadingCircleXpath), kw("maxtrial", kSpinnerMaxtrial),
                                              kw("polling_interval", kSpinnerInterval),
                                              kw("consecutive_not_exists", kSpinnerConsecutive));
        m.print(kWaitingNextAttempt);
        m.sleep(retry_delay);
        ++retry_count;
    }
    m.print(cat(kPersistsAfter, max_retries, kAttemptsEnd));
    return py(kDataErrorPersists);
}

KESTRUNE_FUNCTION(find_error_messages, help::find_error_messages,
                  (data_page, required), (error_messages, required)) {
    Obj found_messages = list();
    for (Obj message : iterate(error_messages))
        if (contains(data_page, message)) append(found_messages, message);
    return found_messages;
}

}  // namespace kestrune::interaction
