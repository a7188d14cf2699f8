// Visible texts inside XPath expressions.
#pragma once

#include "../py/obj.hpp"

namespace kestrune::interaction {

// `before + text + after` for an XPath template whose text stands between
// single quotes ("//*[text()='" + text + "']"), with the text made a proper
// XPath string literal: a text without a single quote stands exactly as the
// template has it; one with a single quote but no double quote goes between
// double quotes; one with both becomes concat('...', "'", '...').  So a text
// from a step sheet or an e-mail can never change what the expression
// selects.  A value that is no text is added with Python's `+`, as the
// template would, with the interpreter's error.
python::Obj xpath_with_text(python::Lit before, const python::Obj& text, python::Lit after);

// "//*[text()='" + text + "']": any element with an own text node equal to the text.
python::Obj exact_text_xpath(const python::Obj& text);

}  // namespace kestrune::interaction
