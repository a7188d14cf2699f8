#include "passes.hpp"

#include "constants.hpp"
#include "presence.hpp"

namespace kestrune::interaction {

using namespace python;

Obj attempt_line(Lit phase_text, const Obj& retry_count, const Obj& candidate) {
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
    try {
        driver.call("execute_script", script, element);
        m.print(done);
        return true;
    } catch (Ordinary& script_error) {
        m.print(cat(failed, script_error.value()));
        return false;
    }
}

}  // namespace kestrune::interaction
