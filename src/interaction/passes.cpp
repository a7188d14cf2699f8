/*
 * Each helper prints through the module and acts on the page only through the driver, keeping no
 * state between calls.
 */
#include "passes.hpp"

#include "constants.hpp"
#include "presence.hpp"

namespace kestrune::interaction {

using namespace python;

Obj attempt_line(Lit phase_text, const Obj& retry_count, const Obj& candidate) {
    // For retry_count 0 and the phase text " to input data using XPath: '", the line reads
    // "Attempt 1 to input data using XPath: '//a'", the final quote closing the one the phase text
    // opened.
    return cat("Attempt ", retry_count + 1, phase_text, candidate, "'");
}

void scroll_to_texts(Module m, const Obj& driver, const Obj& texts, Obj (*xpath_of)(const Obj& text), Lit script,
                     Lit scrolled) {
    for (Obj text : iterate(texts)) {
        scroll_to(m, driver, xpath_of(text), script);
        m.print(cat(scrolled, text));
    }
}

bool script_fallback(Module m, const Obj& driver, const Obj& element, Lit script, Lit done, Lit failed) {
    Caught script_failed;
    try {
        driver.call("execute_script", script, element);
        m.print(done);
        return true;
    } catch (Ordinary& e) {
        script_failed.take(e);
    }
    if (Except script_error{script_failed}) {
        m.print(cat(failed, script_error.value()));
        return false;
    }
    return false;  // not reached: the try returns or the handler does
}

}  // namespace kestrune::interaction
