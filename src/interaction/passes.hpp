// What the click and hover primitives share: the line before each
// candidate, the scroll block's walk over the visible texts, and the
// page-script fallback of an action that raised.
#pragma once

#include "../py/module.hpp"

namespace kestrune::interaction {

// "Attempt " + (retry_count + 1) + phase_text + candidate + "'": the line
// before each candidate of a pass, here and in the other primitives.
python::Obj attempt_line(python::Lit phase_text, const python::Obj& retry_count, const python::Obj& candidate);

// The scroll block: for each visible text in turn, runs `script` on the
// element `xpath_of(text)` finds and prints `scrolled` + text.  The first
// error ends the walk and reaches the caller, which prints it.
void scroll_to_texts(python::Module m, const python::Obj& driver, const python::Obj& texts,
                     python::Obj (*xpath_of)(const python::Obj& text), python::Lit script, python::Lit scrolled);

// The fallback of a native action that raised, called in its handler: runs
// `script` on the element, then prints `done`; when the script raises too,
// prints `failed` + its error.  True when the script went through.
bool script_fallback(python::Module m, const python::Obj& driver, const python::Obj& element, python::Lit script,
                     python::Lit done, python::Lit failed);

}  // namespace kestrune::interaction
