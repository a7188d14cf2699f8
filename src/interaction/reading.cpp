// Text reading: the text of the first of several candidate XPaths found on
// the page, and the text of one cell under a table row, each with retries.
#include "../help_texts.hpp"
#include "../py/module.hpp"
#include "constants.hpp"
#include "presence.hpp"

namespace kestrune::interaction {

using namespace python;

KESTRUNE_FUNCTION(extract_text, help::extract_text,
                  (driver, required), (xpaths, required), (max_retries, 3), (retry_delay, 1), (waittime, 3)) {
    for (Obj xpath : iterate(xpaths)) {
        Obj attempt = py(0);
        while (attempt < max_retries) {
            try {
                Obj element = wait_until(m, driver, waittime, kPresentCondition, xpath);
                m.print(cat(kExtracted, xpath));
                return element.attr("text");
            } catch (Ordinary&) {
                attempt = attempt + 1;
                m.print(cat(kAttempt, attempt, kExtractErrorMiddle, xpath, kExtractErrorEnd));
                if (attempt < max_retries) {
                    m.print(cat(kRetryingBefore, xpath, kRetryingMiddle, retry_delay, kSecondsEllipsis));
                    m.sleep(retry_delay);
                } else {
                    m.print(cat(kExtractFailedBefore, xpath, kExtractFailedMiddle, max_retries, kAttemptsEnd));
                }
            }
        }
    }
    m.print(kAllXPathsFailed);
    return py(false);
}

KESTRUNE_FUNCTION(get_element_with_retries, help::get_element_with_retries,
                  (row, required), (xpath, required), (max_retries, 3), (delay, 1)) {
    for (Obj attempt : iterate(m.global("range")(max_retries))) {
        try {
            Obj element = find_by_xpath(m, row, xpath);
            return truthy(element) ? element.attr("text") : py(kEmptyText);
        } catch (Ordinary&) {
            if (attempt < max_retries - 1) {
                m.sleep(delay);
            } else {
                m.print(cat(kLocateFailedBefore, xpath, kQuoteAfter, max_retries, kAttemptsEnd));
                return py(kEmptyText);
            }
        }
    }
    return none();
}

}  // namespace kestrune::interaction
