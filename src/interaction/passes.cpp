#include "passes.hpp"

#include "constants.hpp"
#include "presence.hpp"
#include "xpath_text.hpp"

namespace kestrune::interaction {

using namespace python;

Obj attempt_line(Lit phase_text, const Obj& retry_count, const Obj& candidate) {
    return cat(kAttempt, retry_count + 1, phase_text, candidate, kQuote);
}

namespace {

Obj around(const Line& line, const Obj& value) { return cat(line.before, value, line.after); }

// The native action, then the page-script fallback, on the element a wait
// returned: true when one of them went through, false when both raised
// (the candidate has failed, and the caller prints nothing more for it).
bool act_on(Module m, const PassScheme& s, const Obj& driver, const Obj& element, const Line& done,
            const Obj& candidate, Lit act_failed) {
    try {
        s.act(m, driver, element);
        m.print(around(done, candidate));
        return true;
    } catch (Ordinary& action_error) {
        m.print(cat(act_failed, action_error.value()));
        try {
            driver.call("execute_script", s.fallback_script, element);
            m.print(s.fallback_done);
            return true;
        } catch (Ordinary& script_error) {
            m.print(cat(s.fallback_failed, script_error.value()));
            return false;
        }
    }
}

// Scrolls to each visible text in turn; the first error ends the walk.
void scroll_block(Module m, const PassScheme& s, const Obj& driver, const Obj& text_input_list) {
    try {
        for (Obj text : iterate(text_input_list)) {
            scroll_to(m, driver, s.scroll_xpath(text), s.scroll_script);
            m.print(cat(s.scrolled, text));
        }
    } catch (Ordinary& e) {
        if (s.scroll_failure_apart) m.print(s.scroll_failed, e.value());
        else m.print(cat(s.scroll_failed, e.value()));
    }
}

// Gives loader overlays up to 5 seconds to vanish; whatever the outcome,
// the passes follow.  Only ordinary errors are let go: an interrupt or an
// exit request stops the run.
void overlay_wait(Module m, const Obj& driver) {
    try {
        Obj gone = m.global("EC").call("invisibility_of_element_located",
                                       tuple(m.global("By").attr("CSS_SELECTOR"), ".loading, .overlay, .spinner"));
        m.global("WebDriverWait")(driver, kOverlayWaitSeconds).call("until", gone);
    } catch (Ordinary&) {
    }
}

}  // namespace

Obj run_passes(Module m, const PassScheme& s, const Obj& driver, const Obj& x_paths_input,
               const Obj& text_input_list, const Obj& max_retries, const Obj& scroll, const Obj& timeout) {
    Obj retry_count = py(0);
    if (truthy(scroll)) scroll_block(m, s, driver, text_input_list);
    if (s.overlay_wait) overlay_wait(m, driver);

    while (retry_count < max_retries) {
        for (Obj xpath : iterate(x_paths_input)) {
            try {
                m.print(attempt_line(s.xpath_attempt, retry_count, xpath));
                Obj element = wait_until(m, driver, timeout, s.condition, xpath);
                if (act_on(m, s, driver, element, s.xpath_done, xpath, s.xpath_act_failed)) return py(true);
            } catch (Ordinary&) {
                m.print(around(s.xpath_failed, xpath));
            }
        }
        retry_count = retry_count + 1;
        if (s.xpath_pass_pause != 0) m.sleep(py(s.xpath_pass_pause) * retry_count);
    }

    m.print(s.phase_change);
    retry_count = py(0);
    while (retry_count < max_retries) {
        for (Obj text : iterate(text_input_list)) {
            try {
                m.print(attempt_line(s.text_attempt, retry_count, text));
                try {
                    Obj element = wait_until(m, driver, timeout, s.condition, exact_text_xpath(text));
                    if (act_on(m, s, driver, element, s.text_done, text, s.text_act_failed)) return py(true);
                } catch (PyError& e) {
                    if (!e.matches(m.global("TimeoutException"))) throw;
                    m.print(around(s.text_timeout, text));
                }
            } catch (Ordinary& e) {
                m.print(cat(s.text_error.before, text, s.text_error.after, e.value()));
            }
        }
        retry_count = retry_count + 1;
        m.sleep(retry_count);
    }

    m.print(around(s.final_line, max_retries));
    return py(false);
}

}  // namespace kestrune::interaction
