#include "xpath_text.hpp"

#include "constants.hpp"

#include <cstring>

namespace kestrune::interaction {
namespace {

using namespace python;

bool holds(const Obj& text, Py_UCS4 ch) {
    return PyUnicode_FindChar(text.get(), ch, 0, PyUnicode_GET_LENGTH(text.get()), 1) >= 0;
}

// The characters of a and b, joined.
Obj join(const Obj& a, const Obj& b) { return Obj::steal(PyUnicode_Concat(a.get(), b.get())); }

// The template piece without the single quote at its end (before) or start (after).
Obj without_quote(Lit piece, bool at_end) {
    const char* s = piece.c_str();
    const size_t n = std::strlen(s);
    if (n == 0) raise(PyExc_SystemError, "XPath template piece without its quote");
    return at_end ? py(std::string_view(s, n - 1)) : py(std::string_view(s + 1, n - 1));
}

// concat('a', "'", 'b', ...) for a text holding both kinds of quote.
Obj concat_literal(const Obj& text) {
    Obj parts = Obj::steal(PyUnicode_Split(text.get(), py("'").get(), -1));
    Obj quoted = list();
    for (Obj part : iterate(parts)) append(quoted, join(join(py("'"), part), py("'")));
    Obj args = Obj::steal(PyUnicode_Join(py(", \"'\", ").get(), quoted.get()));
    return join(join(py("concat("), args), py(")"));
}

}  // namespace

Obj xpath_with_text(Lit before, const Obj& text, Lit after) {
    if (!PyUnicode_Check(text.get()) || !holds(text, '\'')) return (py(before) + text) + after;
    Obj literal = holds(text, '"') ? concat_literal(text) : join(join(py("\""), text), py("\""));
    return join(join(without_quote(before, true), literal), without_quote(after, false));
}

Obj exact_text_xpath(const Obj& text) { return xpath_with_text(kExactTextBefore, text, kExactTextAfter); }

}  // namespace kestrune::interaction
