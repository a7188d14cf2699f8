// Polling waits: cheap lookups pass after pass within a counted budget, and
// the two waits that hand the waiting to the WebDriver's explicit wait.
#include "../py/module.hpp"
#include "constants.hpp"
#include "presence.hpp"

namespace kestrune::interaction {
namespace {

using namespace python;


// Both mode values are compared exactly with the `mode` argument. Any other value makes
// check_element_existance return False once its budget is spent, and makes
// check_element_disapearing run until its timeout.
constexpr const char kStop[] = "stop";
constexpr const char kKeep[] = "keep";

// Matched as a case-sensitive substring of the indicator's text, both in the first read and in the
// explicit wait's condition.
constexpr const char kLoadingWord[] = "Loading";

// Seconds that each attempt of wait_for_element waits, whatever `delay` is. The worst case is
// therefore about retries × (20 + delay) seconds.
constexpr int kElementWait = 20;

// One pass over the candidates: at the first that `hit` accepts, prints
// `line` + its XPath and answers true; the candidates after it are not
// looked up in this pass.
template <typename Hit> bool pass_hits(Module m, const Obj& xpaths, Lit line, Hit hit) {
    // Candidates are tried in list order, so an earlier XPath hides the later ones in that pass.
    // An empty list never hits, so the absence waits count every pass over it as clear.
    for (Obj xpath : iterate(xpaths)) {
        if (!hit(xpath)) continue;
        m.print(cat(line, xpath));
        return true;
    }
    return false;
}

// The waits for elements to go away: pass after pass within the budget.  A
// pass in which a candidate is there (with `shown`: displayed) prints its
// line and starts the count of clear passes again; a clear pass counts,
// prints the count and asks `ends` whether the wait ends with True.
struct AbsenceWait {
    // Passed on as the last argument of exists() for every lookup in the wait.
    bool shown;
    Lit present;      // + XPath
    Lit clear_count;  // + count "/" + consecutive_not_exists ")"
    Lit timeout;
};

template <typename Ends>
Obj wait_for_absence(Module m, const AbsenceWait& w, const Obj& driver, const Obj& xpaths, const Obj& maxtrial,
                     const Obj& polling_interval, const Obj& consecutive_not_exists, Ends ends) {
    // The budget adds up polling intervals, not wall-clock time, so the lookups' own duration is
    // not counted. With maxtrial 20 and interval 1 there are at most 20 passes.
    Obj elapsed_time = py(0);
    Py_ssize_t not_exists_count = 0;
    while (elapsed_time < maxtrial) {
        if (pass_hits(m, xpaths, w.present, [&](const Obj& xpath) { return exists(m, driver, xpath, w.shown); })) {
            // Any sighting restarts the run, so `consecutive_not_exists` counts clear passes in an
            // unbroken row.
            not_exists_count = 0;
        } else {
            ++not_exists_count;
            m.print(cat(w.clear_count, not_exists_count, "/", consecutive_not_exists, ")"));
            // `ends` is asked right after the count rises, and a True answer returns before the
            // sleep. A wait that succeeds therefore spends no final interval.
            if (ends(not_exists_count)) return py(true);
        }
        m.sleep(polling_interval);
        elapsed_time = elapsed_time + polling_interval;
    }
    // Reached only when the budget runs out before `ends` has answered True.
    m.print(w.timeout);
    return py(false);
}

// raise cls(message)
[[noreturn]] void raise_new(const Obj& cls, const Obj& message) {
    Obj exc = cls(message);
    // The interpreter's text for `raise` of something that is no exception.
    if (!PyExceptionInstance_Check(exc.get())) raise(PyExc_TypeError, "exceptions must derive from BaseException");
    // Raised with the instance's own type, as a Python `raise` of an instance would be.
    raise(reinterpret_cast<PyObject*>(Py_TYPE(exc.get())), exc);
}

}  // namespace

KESTRUNE_DECLARE(wait_for_page_to_load,
    "Waits until the text of the loading indicator no longer contains \"Loading\".\n"
    "\n"
    "Args:\n"
    "    driver: The WebDriver instance.\n"
    "    loading_xpath: XPath of the loading indicator.\n"
    "    timeout: Maximum time in seconds to wait.\n"
    "\n"
    "Returns:\n"
    "    None",
    (driver, required), (loading_xpath, required), (timeout, 20));
Obj wait_for_page_to_load(Module m, Obj driver, Obj loading_xpath, Obj timeout) {
    Caught failed;
    try {
        // The text is read once. If it already lacks the loading word, no explicit wait happens at
        // all.
        Obj loading_text = find_by_xpath(m, driver, loading_xpath).attr("text");
        if (contains(loading_text, py(kLoadingWord))) {
            m.print("Waiting for the page to load...");
            // The (By.XPATH, xpath) locator that the expected condition takes.
            Obj locator = tuple(m.global("By").attr("XPATH"), loading_xpath);
            // Blocks until the indicator's text stops containing the loading word, or raises
            // TimeoutException after `timeout` seconds.
            m.global("WebDriverWait")(driver, timeout)
                .call("until_not", m.global("EC").call("text_to_be_present_in_element", locator, kLoadingWord));
        }
        m.print("Page has loaded.");
    } catch (Ordinary& e) {
        failed.take(e);
    }
    // A failed lookup or a timed-out wait both land here. Only the fixed line is printed, without
    // the error, and "Page has loaded." is skipped.
    if (Except e{failed}) {
        m.print("An error occurred while waiting for the page to load:");
    }
    // None in every outcome, so a caller cannot tell a load from a timeout.
    return none();
}

KESTRUNE_DECLARE(wait_for_element_to_appear,
    "Waits until an element is found on several consecutive checks.\n"
    "\n"
    "Args:\n"
    "    driver: The WebDriver instance.\n"
    "    x_paths_list: List of XPaths to check.\n"
    "    max_retries: Number of passes over the XPaths.\n"
    "    polling_interval: Time in seconds to wait after each pass.\n"
    "    consecutive_exists: Number of consecutive checks with the element found needed to confirm it exists.\n"
    "    scroll: Whether to scroll to the element first.\n"
    "    timeout: Maximum wait time in seconds for explicit waits.\n"
    "\n"
    "Returns:\n"
    "    True if the element is confirmed to exist, False otherwise.",
    (driver, required), (x_paths_list, required), (max_retries, 20), (polling_interval, 1),
    (consecutive_exists, 3), (scroll, false), (timeout, 10));
Obj wait_for_element_to_appear(Module m, Obj driver, Obj x_paths_list, Obj max_retries, Obj polling_interval,
                               Obj consecutive_exists, Obj scroll,
                               [[maybe_unused]] Obj timeout /* accepted, never read: each check is one lookup */) {
    // `retry_count` counts passes. `exists_count` counts every successful lookup, so two
    // candidates found in one pass add two. Example: with consecutive_exists 3 and two present
    // XPaths, pass 1 reaches 2 and the first lookup of pass 2 reaches 3, returning True.
    Py_ssize_t retry_count = 0;
    Py_ssize_t exists_count = 0;

    // Only the first XPath is scrolled to. A failure is printed and the wait goes on.
    if (truthy(scroll)) {
        Caught failed;
        try {
            if (truthy(x_paths_list)) {
                Obj xpath = x_paths_list[py(0)];
                scroll_to(m, driver, xpath, kScrollTopScript);
                m.print(cat("Scrolled to element with XPath: ", xpath));
            }
        } catch (Ordinary& e) {
            failed.take(e);
        }
        if (Except e{failed}) {
            m.print("Failed to scroll to element");
        }
    }

    while (py(retry_count) < max_retries) {
        // An element seen by one candidate of the pass is not undone by
        // another candidate that finds nothing: the run is reset only by a
        // pass in which no lookup found anything.
        bool pass_found = false;
        bool pass_missed = false;
        for (Obj xpath : iterate(x_paths_list)) {
            Caught failed;
            try {
                Obj elements = driver.call("find_elements", m.global("By").attr("XPATH"), xpath);
                if (truthy(elements)) {
                    pass_found = true;
                    ++exists_count;
                    m.print(cat("Element found (", exists_count, "/", consecutive_exists, ") with XPath"));
                    // Checked after each increment, so the function can return partway through a
                    // pass.
                    if (py(exists_count) >= consecutive_exists) {
                        m.print(cat("Element confirmed existing for ", consecutive_exists, kConsecutiveChecks));
                        return py(true);
                    }
                } else {
                    pass_missed = true;
                    // The retry shown is numbered from 1 and is the same for every missed
                    // candidate of a pass.
                    m.print(cat("Element not found. Waiting... (Retry ", retry_count + 1, "/", max_retries, ")"));
                }
            } catch (Ordinary& e) {
                failed.take(e);
            }
            // A lookup that raises counts as neither found nor missed. A pass in which every
            // lookup raises leaves `exists_count` as it was.
            if (Except e{failed}) {
                m.print("Error finding element with XPath");
            }
        }
        // A mixed pass keeps the count, and an all-error pass keeps it too. Only a pass with
        // misses and no finds resets it.
        if (pass_missed && !pass_found) exists_count = 0;
        ++retry_count;
        // The sleep follows every pass, the last included, so a failure takes at least max_retries
        // × polling_interval.
        m.sleep(polling_interval);
    }
    m.print(cat("Timeout reached. Element not found after ", max_retries, " attempts."));
    return py(false);
}

KESTRUNE_DECLARE(check_element_existance,
    "Checks whether an element exists on the page.\n"
    "\n"
    "Args:\n"
    "    driver: The WebDriver instance.\n"
    "    xpaths: List of XPaths to check.\n"
    "    maxtrial: Maximum time in seconds to keep checking.\n"
    "    polling_interval: Time in seconds to wait between checks.\n"
    "    mode: \"stop\" or \"keep\".\n"
    "        \"stop\": return True as soon as the element is found.\n"
    "        \"keep\": keep checking for the whole time and return True if the element was found\n"
    "        at least min_found times.\n"
    "    min_found: Number of checks with the element found needed in \"keep\" mode.\n"
    "\n"
    "Returns:\n"
    "    True if the element exists, False otherwise.",
    (driver, required), (xpaths, required), (maxtrial, 20), (polling_interval, 1), (mode, "keep"),
    (min_found, 1));
Obj check_element_existance(Module m, Obj driver, Obj xpaths, Obj maxtrial, Obj polling_interval, Obj mode,
                            Obj min_found) {
    require_usable_interval(polling_interval, maxtrial);
    Obj elapsed_time = py(0);
    Py_ssize_t found_count = 0;
    // At most one hit is counted per pass, because pass_hits stops at the first candidate found.
    while (elapsed_time < maxtrial) {
        if (pass_hits(m, xpaths, "✅ Element exists at: ", [&](const Obj& xpath) { return exists(m, driver, xpath); })) {
            // In "keep" mode the loop always runs the whole budget, even once `min_found` is
            // reached. With maxtrial 20, interval 1 and min_found 1, an element found on the first
            // pass still costs 20 intervals.
            if (mode == kStop) return py(true);
            ++found_count;
        }
        m.sleep(polling_interval);
        elapsed_time = elapsed_time + polling_interval;
    }
    // Counted hits need not be consecutive. Any mode other than "keep" that got this far returns
    // False.
    if (mode == kKeep && py(found_count) >= min_found) {
        m.print(cat("✅ Element was found ", found_count, " times during checks."));
        return py(true);
    }
    m.print("⏳ Timeout reached. Element not found enough times.");
    return py(false);
}

KESTRUNE_DECLARE(check_element_disapearing,
    "Checks whether an element disappears from the page.\n"
    "\n"
    "Args:\n"
    "    driver: The WebDriver instance.\n"
    "    xpaths: List of XPaths to check.\n"
    "    maxtrial: Maximum time in seconds to keep checking.\n"
    "    polling_interval: Time in seconds to wait between checks.\n"
    "    consecutive_not_exists: Number of consecutive checks without the element needed to confirm\n"
    "        it has disappeared.\n"
    "    mode: \"stop\" or \"keep\".\n"
    "        \"stop\": return True as soon as the element is not found.\n"
    "        \"keep\": return True once the element is not found for consecutive_not_exists consecutive checks.\n"
    "\n"
    "Returns:\n"
    "    True if the element disappeared, False otherwise.",
    (driver, required), (xpaths, required), (maxtrial, 20), (polling_interval, 1), (consecutive_not_exists, 3),
    (mode, "keep"));
Obj check_element_disapearing(Module m, Obj driver, Obj xpaths, Obj maxtrial, Obj polling_interval,
                              Obj consecutive_not_exists, Obj mode) {
    require_usable_interval(polling_interval, maxtrial);
    // "stop" ends on the first clear pass. "keep" needs `consecutive_not_exists` clear passes in a
    // row.
    auto ends = [&](Py_ssize_t not_exists_count) {
        if (mode == kStop) {
            m.print("✅ Element disappeared (stop mode).");
            return true;
        }
        if (mode == kKeep && py(not_exists_count) >= consecutive_not_exists) {
            m.print(cat("✅ Element disappeared for ", consecutive_not_exists, kConsecutiveChecks));
            return true;
        }
        return false;
    };
    // Any matching element counts as still there, whether displayed or not.
    constexpr AbsenceWait kDisappearing = {/*shown*/ false, "❌ Element still exists at: ", "Element not found (", "⏳ Timeout reached. Element still exists."};
    return wait_for_absence(m, kDisappearing, driver, xpaths, maxtrial, polling_interval, consecutive_not_exists, ends);
}

KESTRUNE_DECLARE(wait_for_loading_elements,
    no_help,
    (driver, required), (xpaths, required), (maxtrial, 20), (polling_interval, 1), (consecutive_not_exists, 3));
Obj wait_for_loading_elements(Module m, Obj driver, Obj xpaths, Obj maxtrial, Obj polling_interval,
                              Obj consecutive_not_exists) {
    require_usable_interval(polling_interval, maxtrial);
    m.print("🔍 Checking loaders...");
    auto ends = [&](Py_ssize_t not_exists_count) {
        // There is no mode here, so every wait needs the full run of clear passes.
        if (py(not_exists_count) < consecutive_not_exists) return false;
        m.print("✅ All loaders disappeared");
        return true;
    };
    // A loader that is hidden counts as gone.
    constexpr AbsenceWait kLoaders = {/*shown*/ true, "🔄 Loader detected for xpath: ", "✅ No loaders found (", "⚠️ Timeout: Loader still exists"};
    return wait_for_absence(m, kLoaders, driver, xpaths, maxtrial, polling_interval, consecutive_not_exists, ends);
}

KESTRUNE_DECLARE(wait_for_element,
    "Attempts to find an element multiple times.",
    (driver, required), (by, required), (value, required), (retries, 3), (delay, 2));
Obj wait_for_element(Module m, Obj driver, Obj by, Obj value, Obj retries, Obj delay) {
    // One explicit wait object serves every attempt.
    Obj wait = m.global("WebDriverWait")(driver, kElementWait);
    // With retries 0 the loop is skipped and the TimeoutException is raised at once.
    for (Obj attempt : iterate(m.global("range")(retries))) {
        Caught missed;
        try {
            // The first attempt that succeeds returns whatever `until` returns for the condition
            // named by kPresentCondition.
            return wait.call("until", m.global("EC").call(kPresentCondition, tuple(by, value)));
        } catch (PyError& e) {
            missed.take(e);
        }
        if (Except e{missed}) {
            // Only timeouts are retried. Any other error propagates from the first attempt that
            // hits it.
            if (!e.matches(m.global("TimeoutException"))) e.raise();
            m.print(cat("Attempt ", attempt + 1, " - Element not found: ", value, ". Retrying in ", delay, " seconds..."));
            // The delay is also slept after the last failed attempt, before the final exception.
            m.sleep(delay);
        }
    }
    // The exception is built from TimeoutException and this message, then raised as that type.
    raise_new(m.global("TimeoutException"), cat("Element not found after ", retries, " attempts: ", value));
}

}  // namespace kestrune::interaction
