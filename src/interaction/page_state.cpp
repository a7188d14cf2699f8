// The page as a whole: the open alert, the document's ready state and the
// absolute paths of all elements of the document in focus.
#include "../py/module.hpp"
#include "constants.hpp"

namespace kestrune::interaction {
namespace {

using namespace python;

// Seconds the alert wait allows before it gives up with a TimeoutException, the one outcome
// dismiss_alerts treats as "no alert".
constexpr int kAlertWait = 3;

}  // namespace

KESTRUNE_DECLARE(Click_ok_popup,
    no_help,
    (driver, required));
// Nothing here catches errors, so a failure to build or accept the alert reaches the caller.
Obj Click_ok_popup(Module m, Obj driver) {
    Obj alert = m.global("Alert")(driver);
    alert.call("accept");
    return none();
}

KESTRUNE_DECLARE(dismiss_alerts,
    "Dismisses any unexpected alerts.",
    (driver, required));
Obj dismiss_alerts(Module m, Obj driver) {
    Caught missed;
    try {
        // The explicit wait blocks up to kAlertWait seconds; only after it sees an alert does the
        // switch below run.
        m.global("WebDriverWait")(driver, kAlertWait).call("until", m.global("EC").call("alert_is_present"));
        Obj alert = driver.attr("switch_to").attr("alert");
        alert.call("dismiss");
        m.print("Unexpected alert dismissed.");
    } catch (PyError& e) {
        missed.take(e);
    }
    // A TimeoutException means no alert came and is swallowed; any other error, including one from
    // dismiss or print, is raised again.
    if (Except e{missed}) {
        if (!e.matches(m.global("TimeoutException"))) e.raise();
    }
    return none();
}

KESTRUNE_DECLARE(page_is_completed,
    no_help,
    (driver, required));
Obj page_is_completed(Module, Obj driver) {
    Obj state = driver.call("execute_script", "return document.readyState");
    // Python's == between readyState and "complete", so "loading" and "interactive" both give a
    // false result.
    return Obj::steal(run_python(PyObject_RichCompare, state.get(), py("complete").get(), Py_EQ));
}

KESTRUNE_DECLARE(get_all_xpaths,
    no_help,
    (driver, required));
// The script counts earlier element siblings with the same tag and adds a 1-based index only when
// there is at least one: the third of three sibling divs gets "/div[3]", the first gets plain
// "/div". The walk stops at the document node, so each path starts at "/html".
Obj get_all_xpaths(Module, Obj driver) {
    // Absolute path of every element of the document in focus, in document order.
    Obj xpaths = driver.call("execute_script", "\n"
        "        let elements = document.querySelectorAll('*');\n"
        "        let paths = [];\n"
        "        elements.forEach((el) => {\n"
        "            let path = '';\n"
        "            for (; el && el.nodeType === 1; el = el.parentNode) {\n"
        "                let index = 0;\n"
        "                for (let sibling = el.previousSibling; sibling; sibling = sibling.previousSibling) {\n"
        "                    if (sibling.nodeType === 1 && sibling.tagName === el.tagName) {\n"
        "                        index++;\n"
        "                    }\n"
        "                }\n"
        "                let tagName = el.tagName.toLowerCase();\n"
        "                path = '/' + tagName + (index ? '[' + (index + 1) + ']' : '') + path;\n"
        "            }\n"
        "            paths.push(path);\n"
        "        });\n"
        "        return paths;\n"
        "    ");
    // The script's array, as the driver converts it, goes back unchanged.
    return xpaths;
}

}  // namespace kestrune::interaction
