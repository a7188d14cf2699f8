// Text reading: the text of the first of several candidate XPaths found on
// the page, and the text of one cell under a table row, each with retries.
#include "../py/module.hpp"
#include "constants.hpp"
#include "presence.hpp"

namespace kestrune::interaction {

using namespace python;

KESTRUNE_DECLARE(extract_text,
    "Extracts text from the first successfully located element among a list of XPaths.\n"
    "\n"
    "Args:\n"
    "    driver: The WebDriver instance.\n"
    "    xpaths: List of XPaths to try.\n"
    "    max_retries: Maximum number of retries if the element is not found.\n"
    "    retry_delay: Delay in seconds between retries.\n"
    "\n"
    "Returns:\n"
    "    The text of the first located element, or False if none is found.",
    (driver, required), (xpaths, required), (max_retries, 3), (retry_delay, 1), (waittime, 3));
// Each XPath gets its own count of attempts from zero, and each attempt waits up to waittime for
// the element to be present; with max_retries 3 a missing XPath costs three waits and two sleeps
// before the next XPath is tried.
Obj extract_text(Module m, Obj driver, Obj xpaths, Obj max_retries, Obj retry_delay, Obj waittime) {
    for (Obj xpath : iterate(xpaths)) {
        Obj attempt = py(0);
        // A max_retries of zero or less skips every XPath and ends at the False below.
        while (attempt < max_retries) {
            Caught failed;
            try {
                Obj element = wait_until(m, driver, waittime, kPresentCondition, xpath);
                m.print(cat("Successfully extracted text from XPath ", xpath));
                return element.attr("text");
            } catch (Ordinary& e) {
                failed.take(e);
            }
            // Any Ordinary error, a timeout included, counts as one failed attempt; the sleep
            // comes only between attempts, never after the last.
            if (Except e{failed}) {
                attempt = attempt + 1;
                m.print(cat("Attempt ", attempt, ": Error extracting text for XPath ", xpath, " -"));
                if (attempt < max_retries) {
                    m.print(cat("Retrying XPath ", xpath, " in ", retry_delay, " seconds..."));
                    m.sleep(retry_delay);
                } else {
                    m.print(cat("Failed to extract text for XPath ", xpath, " after ", max_retries, " attempts."));
                }
            }
        }
    }
    m.print("All XPaths failed after max retries.");
    // The result here is False, not an empty string.
    return py(false);
}

KESTRUNE_DECLARE(get_element_with_retries,
    "Finds an element with retries.\n"
    "\n"
    "Args:\n"
    "    row: The row element.\n"
    "    xpath: The XPath to locate the element within the row.\n"
    "    max_retries: Maximum number of retries.\n"
    "    delay: Delay in seconds between retries.\n"
    "\n"
    "Returns:\n"
    "    The text of the element if found, otherwise an empty string.",
    (row, required), (xpath, required), (max_retries, 3), (delay, 1));
Obj get_element_with_retries(Module m, Obj row, Obj xpath, Obj max_retries, Obj delay) {
    // attempt runs from 0 to max_retries - 1, so the last failure is the one where attempt equals
    // max_retries - 1.
    for (Obj attempt : iterate(m.global("range")(max_retries))) {
        Caught failed;
        try {
            Obj element = find_by_xpath(m, row, xpath);
            // The lookup does not wait; an element that tests false yields an empty string.
            return truthy(element) ? element.attr("text") : py("");
        } catch (Ordinary& e) {
            failed.take(e);
        }
        if (Except e{failed}) {
            // With max_retries 3, failures at attempts 0 and 1 sleep, and the one at 2 prints and
            // gives an empty string.
            if (attempt < max_retries - 1) {
                m.sleep(delay);
            } else {
                m.print(cat("Failed to locate element with XPath '", xpath, "' after ", max_retries, " attempts."));
                return py("");
            }
        }
    }
    // Reached only when range(max_retries) is empty, and then the result is None.
    return none();
}

}  // namespace kestrune::interaction
