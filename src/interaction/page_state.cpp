// The page as a whole: the open alert, the document's ready state and the
// absolute paths of all elements of the document in focus.
#include "../help_texts.hpp"
#include "../py/module.hpp"
#include "constants.hpp"

namespace kestrune::interaction {
namespace {

using namespace python;

}  // namespace

KESTRUNE_FUNCTION(Click_ok_popup, nullptr,
                  (driver, required)) {
    Obj alert = m.global("Alert")(driver);
    alert.call("accept");
    return none();
}

KESTRUNE_FUNCTION(dismiss_alerts, help::dismiss_alerts,
                  (driver, required)) {
    try {
        m.global("WebDriverWait")(driver, kAlertWait).call("until", m.global("EC").call("alert_is_present"));
        Obj alert = driver.attr("switch_to").attr("alert");
        alert.call("dismiss");
        m.print(kAlertDismissed);
    } catch (PyError& e) {
        if (!e.matches(m.global("TimeoutException"))) throw;
    }
    return none();
}

KESTRUNE_FUNCTION(page_is_completed, nullptr,
                  (driver, required)) {
    Obj state = driver.call("execute_script", kReadyStateScript);
    return Obj::steal(PyObject_RichCompare(state.get(), py(kReadyStateComplete).get(), Py_EQ));
}

KESTRUNE_FUNCTION(get_all_xpaths, nullptr,
                  (driver, required)) {
    Obj xpaths = driver.call("execute_script", kElementPathsScript);
    return xpaths;
}

}  // namespace kestrune::interaction
