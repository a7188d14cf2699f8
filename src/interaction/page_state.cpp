// The page as a whole: the open alert, the document's ready state and the
// absolute paths of all elements of the document in focus.
#include "../py/module.hpp"
#include "constants.hpp"

namespace kestrune::interaction {
namespace {

using namespace python;

}  // namespace

KESTRUNE_DECLARE(Click_ok_popup,
    no_help,
    (driver, required));
Obj Click_ok_popup(Module m, Obj driver) {
    Obj alert = m.global("Alert")(driver);
    alert.call("accept");
    return none();
}

KESTRUNE_DECLARE(dismiss_alerts,
    "Dismisses any unexpected alerts.",
    (driver, required));
Obj dismiss_alerts(Module m, Obj driver) {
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

KESTRUNE_DECLARE(page_is_completed,
    no_help,
    (driver, required));
Obj page_is_completed(Module, Obj driver) {
    Obj state = driver.call("execute_script", kReadyStateScript);
    return Obj::steal(PyObject_RichCompare(state.get(), py(kReadyStateComplete).get(), Py_EQ));
}

KESTRUNE_DECLARE(get_all_xpaths,
    no_help,
    (driver, required));
Obj get_all_xpaths(Module, Obj driver) {
    Obj xpaths = driver.call("execute_script", kElementPathsScript);
    return xpaths;
}

}  // namespace kestrune::interaction
