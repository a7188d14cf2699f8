// The pass scheme of the click primitive, which the hover primitive shares:
// an optional scroll block, an optional wait for loader overlays, passes
// over the candidate XPaths, then passes over the visible texts as
// exact-text matches with growing pauses.  On each candidate found it tries
// the native action and then a page-script fallback.  A PassScheme names
// what one primitive does at each of these places and what it prints.
#pragma once

#include "../py/module.hpp"

namespace kestrune::interaction {

// A line `before + value + after`.
struct Line {
    python::Lit before;
    python::Lit after;
};

struct PassScheme {
    // scroll block: the XPath looked up for a visible text, the script run
    // on the element, the line per text and the failure line (+ the error;
    // `failure_apart`: the error is a second value of print, after a blank)
    python::Obj (*scroll_xpath)(const python::Obj& text);
    python::Lit scroll_script;
    python::Lit scrolled;
    python::Lit scroll_failed;
    bool scroll_failure_apart;

    // the wait of up to 5 s for loader overlays to vanish before the passes
    bool overlay_wait;

    // every candidate: the expected condition waited for, the native action
    // (raises when it fails), the page-script fallback and its lines
    python::Lit condition;
    void (*act)(python::Module m, const python::Obj& driver, const python::Obj& element);
    python::Lit fallback_script;
    python::Lit fallback_done;
    python::Lit fallback_failed;  // + error

    // XPath passes ("Attempt " + number + attempt + XPath + "'")
    python::Lit xpath_attempt;
    Line xpath_done;            // around the XPath
    python::Lit xpath_act_failed;  // + error
    Line xpath_failed;          // around the XPath
    double xpath_pass_pause;  // after each XPath pass, times the passes done; 0: no pause
    python::Lit phase_change;

    // text passes
    python::Lit text_attempt;
    Line text_done;     // around the text
    python::Lit text_act_failed;  // + error
    Line text_timeout;  // around the text
    Line text_error;    // around the text, then the error
    Line final_line;    // around max_retries
};

// "Attempt " + (retry_count + 1) + phase_text + candidate + "'": the line
// before each candidate of a pass, here and in the other primitives.
python::Obj attempt_line(python::Lit phase_text, const python::Obj& retry_count, const python::Obj& candidate);

// Runs the scheme: True at the first candidate acted on, else False.
python::Obj run_passes(python::Module m, const PassScheme& scheme, const python::Obj& driver,
                       const python::Obj& x_paths_input, const python::Obj& text_input_list,
                       const python::Obj& max_retries, const python::Obj& scroll, const python::Obj& timeout);

}  // namespace kestrune::interaction
