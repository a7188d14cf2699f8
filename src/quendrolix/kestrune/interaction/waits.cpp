// Polling waits: cheap lookups pass after pass within a counted budget, and
// the two waits that hand the waiting to the WebDriver's explicit wait.
#include "../help_texts.hpp"
#include "../py/module.hpp"
#include "constants.hpp"
#include "presence.hpp"

namespace kestrune::interaction {
namespace {

using namespace python;

// Whether `xpath` finds an element that is shown now.
bool displayed(Module m, const Obj& driver, const Obj& xpath) {
    try {
        return truthy(find_by_xpath(m, driver, xpath).call("is_displayed"));
    } catch (PyError& e) {
        // Only an error that `missing` accepts counts as "not shown". Any other Python error is
        // rethrown to the waiting loop.
        if (!missing(m, e)) throw;
        return false;
    }
}

// One pass over the candidates: at the first that `hit` accepts, prints
// `line` + its XPath and answers true; the candidates after it are not
// looked up in this pass.
template <typename Hit> bool pass_hits(Module m, const Obj& xpaths, Lit line, Hit hit) {
    for (Obj xpath : iterate(xpaths)) {
        if (!hit(xpath)) continue;
        m.print(cat(line, xpath));
        return true;
    }
    // An empty candidate list never hits. The loops below treat that the same as a pass in which
    // nothing was found.
    return false;
}

// raise cls(message)
[[noreturn]] void raise_new(const Obj& cls, const Obj& message) {
    Obj exc = cls(message);
    // A callable that returns something other than an exception instance is reported as TypeError
    // instead.
    if (!PyExceptionInstance_Check(exc.get())) raise(PyExc_TypeError, kNotAnException);
    // The type set is the instance's own class, so a `cls` that returns a subclass instance raises
    // that subclass.
    PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(exc.get())), exc.get());
    throw_error();
}

}  // namespace

KESTRUNE_FUNCTION(wait_for_page_to_load, help::wait_for_page_to_load,
                  (driver, required), (loading_xpath, required), (timeout, 20)) {
    // Finding the element, reading its text and the explicit wait share one try. An error that
    // `ordinary()` accepts prints the error line instead of the loaded line, and None is returned
    // either way, so the result never tells whether the page loaded.
    try {
        Obj loading_text = find_by_xpath(m, driver, loading_xpath).attr("text");
        // Text without the loading word skips the wait and counts as loaded at once.
        if (contains(loading_text, py(kLoadingWord))) {
            m.print(kWaitingForPage);
            Obj locator = tuple(m.global("By").attr("XPATH"), loading_xpath);
            // until_not returns as soon as the loading word is no longer in the element's text, or
            // fails after `timeout` seconds.
            m.global("WebDriverWait")(driver, timeout)
                .call("until_not", m.global("EC").call("text_to_be_present_in_element", locator, kLoadingWord));
        }
        m.print(kPageLoaded);
    } catch (PyError& e) {
        if (!e.ordinary()) throw;
        m.print(kPageLoadError);
    }
    return none();
}

KESTRUNE_FUNCTION(wait_for_element_to_appear, help::wait_for_element_to_appear,
                  (driver, required), (x_paths_list, required), (max_retries, 20), (polling_interval, 1), (consecutive_exists, 3), (scroll, false), (timeout, 10)) {
    Py_ssize_t retry_count = 0;
    Py_ssize_t exists_count = 0;

    // Only the first candidate is scrolled to. A failure there is printed and the waiting still
    // starts.
    if (truthy(scroll)) {
        try {
            if (truthy(x_paths_list)) {
                Obj xpath = x_paths_list[py(0)];
                Obj element = find_by_xpath(m, driver, xpath);
                driver.call("execute_script", kScrollTopScript, element);
                m.print(cat(kScrolledTo, xpath));
            }
        } catch (PyError& e) {
            if (!e.ordinary()) throw;
            m.print(kScrollFailed);
        }
    }

    while (py(retry_count) < max_retries) {
        // An element seen by one candidate of the pass is not undone by
        // another candidate that finds nothing: the run is reset only by a
        // pass in which no lookup found anything.
        bool pass_found = false;
        bool pass_missed = false;
        for (Obj xpath : iterate(x_paths_list)) {
            try {
                // find_elements returns an empty list when nothing matches, so an absent element
                // takes the else branch, not the catch.
                Obj elements = driver.call("find_elements", m.global("By").attr("XPATH"), xpath);
                if (truthy(elements)) {
                    pass_found = true;
                    // This counts per candidate, not per pass. With three candidates that all
                    // match and consecutive_exists 3, the first pass already returns true.
                    ++exists_count;
                    m.print(cat(kFoundCount, exists_count, kSlash, consecutive_exists, kWithXpath));
                    if (py(exists_count) >= consecutive_exists) {
                        m.print(cat(kConfirmedFor, consecutive_exists, kConsecutiveChecks));
                        return py(true);
                    }
                } else {
                    pass_missed = true;
                    // The number shown is the 1-based pass number, the same for every candidate
                    // that misses in the pass.
                    m.print(cat(kNotFoundWaiting, retry_count + 1, kSlash, max_retries, kCloseParen));
                }
            } catch (PyError& e) {
                if (!e.ordinary()) throw;
                m.print(kErrorFinding);
            }
        }
        // A pass in which every lookup raised sets neither flag, so the run of finds survives it.
        if (pass_missed && !pass_found) exists_count = 0;
        ++retry_count;
        // The sleep follows every pass, including the last, so false comes only after max_retries
        // sleeps.
        m.sleep(polling_interval);
    }
    m.print(cat(kNotFoundAfter, max_retries, kAttemptsEnd));
    return py(false);
}

KESTRUNE_FUNCTION(check_element_existance, help::check_element_existance,
                  (driver, required), (xpaths, required), (maxtrial, 20), (polling_interval, 1), (mode, "keep"), (min_found, 1)) {
    require_usable_interval(polling_interval, maxtrial);
    Obj elapsed_time = py(0);
    Py_ssize_t found_count = 0;
    // elapsed_time sums intervals, not clock time, and the lookups' own duration is not counted.
    // With maxtrial 20 and interval 3, passes run at 0, 3, 6, 9, 12, 15 and 18, seven in all.
    while (elapsed_time < maxtrial) {
        if (pass_hits(m, xpaths, kElementExistsAt, [&](const Obj& xpath) { return exists(m, driver, xpath); })) {
            if (mode == kStop) return py(true);
            // A pass adds at most one, because pass_hits stops at the first candidate found.
            ++found_count;
        }
        m.sleep(polling_interval);
        elapsed_time = elapsed_time + polling_interval;
    }
    // Keep mode always uses the whole budget, even after min_found is reached. A mode matching
    // neither name never returns true.
    if (mode == kKeep && py(found_count) >= min_found) {
        m.print(cat(kFoundTimes, found_count, kTimesDuringChecks));
        return py(true);
    }
    m.print(kNotFoundEnough);
    return py(false);
}

KESTRUNE_FUNCTION(check_element_disapearing, help::check_element_disapearing,
                  (driver, required), (xpaths, required), (maxtrial, 20), (polling_interval, 1), (consecutive_not_exists, 3), (mode, "keep")) {
    require_usable_interval(polling_interval, maxtrial);
    Obj elapsed_time = py(0);
    Py_ssize_t not_exists_count = 0;
    while (elapsed_time < maxtrial) {
        if (pass_hits(m, xpaths, kStillExists, [&](const Obj& xpath) { return exists(m, driver, xpath); })) {
            // Any pass with a hit restarts the run of empty passes from zero.
            not_exists_count = 0;
        } else {
            ++not_exists_count;
            m.print(cat(kElementNotFoundCount, not_exists_count, kSlash, consecutive_not_exists, kCloseParen));
            // Stop mode answers at the first empty pass, whatever the count.
            if (mode == kStop) {
                m.print(kDisappearedStop);
                return py(true);
            }
            // With consecutive_not_exists 3 and interval 1, empty passes at 0, 1 and 2 return true
            // on the third pass, without its sleep.
            if (mode == kKeep && py(not_exists_count) >= consecutive_not_exists) {
                m.print(cat(kDisappearedFor, consecutive_not_exists, kConsecutiveChecks));
                return py(true);
            }
        }
        m.sleep(polling_interval);
        elapsed_time = elapsed_time + polling_interval;
    }
    m.print(kTimeoutStillExists);
    return py(false);
}

KESTRUNE_FUNCTION(wait_for_loading_elements, nullptr,
                  (driver, required), (xpaths, required), (maxtrial, 20), (polling_interval, 1), (consecutive_not_exists, 3)) {
    require_usable_interval(polling_interval, maxtrial);
    m.print(kCheckingLoaders);
    Obj elapsed_time = py(0);
    Py_ssize_t not_exists_count = 0;
    while (elapsed_time < maxtrial) {
        // A loader that exists but is hidden counts as gone here, unlike
        // check_element_disapearing, which uses `exists`.
        if (pass_hits(m, xpaths, kLoaderDetected, [&](const Obj& xpath) { return displayed(m, driver, xpath); })) {
            not_exists_count = 0;
        } else {
            ++not_exists_count;
            m.print(cat(kNoLoadersCount, not_exists_count, kSlash, consecutive_not_exists, kCloseParen));
            if (py(not_exists_count) >= consecutive_not_exists) {
                m.print(kLoadersGone);
                return py(true);
            }
        }
        m.sleep(polling_interval);
        elapsed_time = elapsed_time + polling_interval;
    }
    m.print(kLoaderTimeout);
    return py(false);
}

KESTRUNE_FUNCTION(wait_for_element, help::wait_for_element,
                  (driver, required), (by, required), (value, required), (retries, 3), (delay, 2)) {
    Obj wait = m.global("WebDriverWait")(driver, kElementWait);
    // With retries 0 the body never runs and the TimeoutException below is raised at once.
    for (Obj attempt : iterate(m.global("range")(retries))) {
        try {
            // until returns the condition's value, which for presence_of_element_located is the
            // element; it goes straight to the caller.
            return wait.call("until", m.global("EC").call("presence_of_element_located", tuple(by, value)));
        } catch (PyError& e) {
            // Only a timeout is retried; any other error ends the call at once.
            if (!e.matches(m.global("TimeoutException"))) throw;
            m.print(cat(kAttempt, attempt + 1, kElementNotFoundValue, value, kRetryingIn, delay, kSecondsEllipsis));
            // The delay also follows the last timed-out attempt, so a failure costs retries times
            // (wait plus delay).
            m.sleep(delay);
        }
    }
    // Reached only after every attempt timed out. The caller gets a new TimeoutException naming
    // the attempt count and the locator value.
    raise_new(m.global("TimeoutException"), cat(kElementNotFoundAfter, retries, kAttemptsColon, value));
}

}  // namespace kestrune::interaction
