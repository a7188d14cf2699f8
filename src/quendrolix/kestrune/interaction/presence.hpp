// Presence tests of the polling waits and the error recovery: one lookup by
// XPath, no explicit wait, and the budget's interval check.
#pragma once

#include "../py/module.hpp"
#include "constants.hpp"

namespace kestrune::interaction {

// A budget counted in intervals is never used up by an interval of zero or
// less: such a call would never end, so it is refused before any lookup.
inline void require_positive_interval(const python::Obj& polling_interval) {
    if (polling_interval <= 0) {
        PyErr_Format(PyExc_ValueError, kIntervalNotPositive, polling_interval.get());
        python::throw_error();
    }
}

// `except (NoSuchElementException, StaleElementReferenceException):` -- the
// element is not there, or went away between the lookup and its use.  Any
// other error of a lookup (a session that no longer answers, an invalid
// XPath) is no answer about the page and travels on.
inline bool missing(python::Module m, const python::PyError& e) {
    return e.matches(python::tuple(m.global("NoSuchElementException"), m.global("StaleElementReferenceException")));
}

// driver.find_element(By.XPATH, xpath)
template <typename X> python::Obj find_by_xpath(python::Module m, const python::Obj& driver, const X& xpath) {
    return driver.call("find_element", m.global("By").attr("XPATH"), xpath);
}

// Whether `xpath` finds an element now.
template <typename X> bool exists(python::Module m, const python::Obj& driver, const X& xpath) {
    try {
        find_by_xpath(m, driver, xpath);
        return true;
    } catch (python::PyError& e) {
        if (!missing(m, e)) throw;
        return false;
    }
}

}  // namespace kestrune::interaction
