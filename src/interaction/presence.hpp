// Lookups by XPath that the interaction bodies share: one lookup without
// waiting, a lookup that scrolls to the element, the WebDriver's explicit
// wait for an expected condition, the presence test of the polling waits,
// and the check of their budget's interval.
#pragma once

#include "../py/module.hpp"
#include "constants.hpp"

namespace kestrune::interaction {

// A budget counted in intervals (the elapsed time goes from 0 up by
// `polling_interval` while it is below `maxtrial`) must be used up at some
// point: an interval of zero or less never moves it, and one too small to
// change `maxtrial` when added to it is lost in the rounding of the elapsed
// time long before the budget ends.  Such a call would never end, so it is
// refused before any lookup.  The first comparison is the budget loop's own,
// so a `maxtrial` that cannot be compared fails as the loop would.
inline void require_usable_interval(const python::Obj& polling_interval, const python::Obj& maxtrial) {
    using python::cat;
    using python::repr;
    if (polling_interval <= 0)
        python::raise(PyExc_ValueError,
                      cat("polling_interval must be a positive number of seconds, not ", repr(polling_interval)));
    if (python::py(0) < maxtrial && maxtrial + polling_interval <= maxtrial)
        python::raise(PyExc_ValueError, cat("polling_interval ", repr(polling_interval),
                                            " is too small to count against maxtrial ", repr(maxtrial),
                                            ": the wait would never end"));
}

// `except (NoSuchElementException, StaleElementReferenceException):` -- the
// element is not there, or went away between the lookup and its use.  Any
// other error of a lookup (a session that no longer answers, an invalid
// XPath) is no answer about the page and travels on.
inline bool missing(python::Module m, const python::Except& e) {
    return e.matches(python::tuple(m.global("NoSuchElementException"), m.global("StaleElementReferenceException")));
}

// driver.find_element(By.XPATH, xpath) -- `driver` may be an element too.
template <typename X> python::Obj find_by_xpath(python::Module m, const python::Obj& driver, const X& xpath) {
    return driver.call("find_element", m.global("By").attr("XPATH"), xpath);
}

// The element `xpath` finds, after the page script `script` (a scroll) has
// run on it.
template <typename X>
python::Obj scroll_to(python::Module m, const python::Obj& driver, const X& xpath, python::Lit script) {
    python::Obj element = find_by_xpath(m, driver, xpath);
    driver.call("execute_script", script, element);
    return element;
}

// WebDriverWait(driver, timeout).until(EC.<condition>((By.XPATH, xpath)))
inline python::Obj wait_until(python::Module m, const python::Obj& driver, const python::Obj& timeout,
                              python::Lit condition, const python::Obj& xpath) {
    python::Obj expected = m.global("EC").call(condition, python::tuple(m.global("By").attr("XPATH"), xpath));
    return m.global("WebDriverWait")(driver, timeout).call("until", expected);
}

// Whether `xpath` finds an element now; with `shown`, one that is displayed
// (a hidden element, or one gone stale before it was asked, counts as absent).
template <typename X> bool exists(python::Module m, const python::Obj& driver, const X& xpath, bool shown = false) {
    python::Caught failed;
    try {
        python::Obj element = find_by_xpath(m, driver, xpath);
        return !shown || python::truthy(element.call("is_displayed"));
    } catch (python::PyError& e) {
        failed.take(e);
    }
    if (python::Except e{failed}) {
        if (!missing(m, e)) e.raise();
        return false;
    }
    return false;  // not reached: the try returns or the handler does
}

}  // namespace kestrune::interaction
