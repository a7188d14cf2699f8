// Native loops over the code points of Python texts.  The bodies that use
// them read a text's storage directly (one, two or four bytes a code point)
// and build their results as canonical texts, so a result compares, hashes
// and prints exactly like the one Python's own text operations would give.
#pragma once

#include "obj.hpp"

#include <vector>

namespace kestrune::python {

// Makes sure the text's compact representation exists (only older
// interpreters can hold texts without one).
inline void ready(PyObject* s) {
#if PY_VERSION_HEX < 0x030C0000
    if (PyUnicode_READY(s) < 0) throw_error();
#else
    (void)s;
#endif
}

// True when `iter(o)` yields the code points of a text one by one, as str
// does: a str, or a subclass that does not bring its own iteration.
inline bool iterates_as_str(PyObject* o) {
    return PyUnicode_Check(o) && Py_TYPE(o)->tp_iter == PyUnicode_Type.tp_iter;
}

// Calls f(data, n) with `data` typed by the text's storage: const Py_UCS1*,
// const Py_UCS2* or const Py_UCS4*.
template <typename F> decltype(auto) with_code_units(PyObject* s, F&& f) {
    ready(s);
    const void* d = PyUnicode_DATA(s);
    const Py_ssize_t n = PyUnicode_GET_LENGTH(s);
    switch (PyUnicode_KIND(s)) {
    case PyUnicode_1BYTE_KIND:
        return f(static_cast<const Py_UCS1*>(d), n);
    case PyUnicode_2BYTE_KIND:
        return f(static_cast<const Py_UCS2*>(d), n);
    default:
        return f(static_cast<const Py_UCS4*>(d), n);
    }
}

// The canonical text of n code units of storage width sizeof(T).
template <typename T> Obj text_of(const T* data, Py_ssize_t n) {
    constexpr int kind = sizeof(T) == 1 ? PyUnicode_1BYTE_KIND
                         : sizeof(T) == 2 ? PyUnicode_2BYTE_KIND
                                          : PyUnicode_4BYTE_KIND;
    return Obj::steal(PyUnicode_FromKindAndData(kind, data, n));
}

// Python's whitespace (str.isspace, str.strip() and `\s` of `re` on texts).
inline bool is_space(Py_UCS4 c) { return Py_UNICODE_ISSPACE(c) != 0; }

// A text assembled from slices of other texts.
class Pieces {
public:
    // Adds text[start:start + n]; returns false when the total length would
    // no longer fit a Py_ssize_t.
    bool add(PyObject* text, Py_ssize_t start, Py_ssize_t n) {
        if (n <= 0) return true;
        if (n > PY_SSIZE_T_MAX - total_) return false;
        ready(text);
        total_ += n;
        Py_UCS4 top = PyUnicode_MAX_CHAR_VALUE(text);
        if (top > bound_) bound_ = top;
        parts_.push_back(Part{text, start, n});
        return true;
    }
    bool add(PyObject* text) { return add(text, 0, PyUnicode_GET_LENGTH(text)); }

    // The concatenation; the texts added must still be alive.
    Obj join() const {
        Obj out = Obj::steal(PyUnicode_New(total_, bound_));
        Py_ssize_t at = 0;
        for (const Part& p : parts_) {
            if (PyUnicode_CopyCharacters(out.get(), at, p.text, p.start, p.n) < 0) throw_error();
            at += p.n;
        }
        if (bound_ < 128) return out;
        // The storage width was chosen from the widest source; the slices
        // taken may all be narrower.
        return with_code_units(out.get(), [](auto* d, Py_ssize_t n) { return text_of(d, n); });
    }

private:
    struct Part {
        PyObject* text;
        Py_ssize_t start;
        Py_ssize_t n;
    };
    std::vector<Part> parts_;
    Py_ssize_t total_ = 0;
    Py_UCS4 bound_ = 0;
};

}  // namespace kestrune::python
