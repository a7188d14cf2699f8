// Native loops over the code points of Python texts.  The bodies that use
// them read a text's storage directly (one, two or four bytes a code point)
// and build their results as canonical texts, so a result compares, hashes
// and prints exactly like the one Python's own text operations would give.
#pragma once

#include "obj.hpp"

#include <algorithm>
#include <cstdint>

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

// Copies n code points of any storage width to `out`, which must be at least
// as wide; returns the end of what was written.
template <typename U> U* copy_code_points(PyObject* src, Py_ssize_t start, Py_ssize_t n, U* out) {
    if (n <= 0) return out;
    const void* d = PyUnicode_DATA(src);
    switch (PyUnicode_KIND(src)) {
    case PyUnicode_1BYTE_KIND:
        return std::copy_n(static_cast<const Py_UCS1*>(d) + start, n, out);
    case PyUnicode_2BYTE_KIND:
        return std::copy_n(static_cast<const Py_UCS2*>(d) + start, n, out);
    default:
        return std::copy_n(static_cast<const Py_UCS4*>(d) + start, n, out);
    }
}

// The canonical form of a text just written into storage chosen from the
// widest source it was copied from: the copied slices may all be narrower.
inline Obj canonical(Obj s) {
    const Py_UCS4 declared = PyUnicode_MAX_CHAR_VALUE(s.get());
    if (declared < 128) return s;
    const Py_UCS4 floor = declared < 256 ? 128 : declared < 65536 ? 256 : 65536;
    const bool fits = with_code_units(s.get(), [floor](auto* d, Py_ssize_t n) {
        for (Py_ssize_t i = 0; i < n; ++i)
            if (d[i] >= floor) return true;
        return false;
    });
    if (fits) return s;
    return with_code_units(s.get(), [](auto* d, Py_ssize_t n) { return text_of(d, n); });
}

// Hash of a run of code points, the same whatever their storage width.
class CodePointHash {
public:
    void add(Py_UCS4 ch) { h_ = (h_ ^ ch) * 0x100000001b3ULL; }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 0xcbf29ce484222325ULL;
};

inline uint64_t hash_code_points(PyObject* s) {
    return with_code_units(s, [](auto* d, Py_ssize_t n) {
        CodePointHash h;
        for (Py_ssize_t i = 0; i < n; ++i) h.add(d[i]);
        return h.value();
    });
}

// Whether text s holds exactly the n code points at d.
template <typename T> bool same_code_points(PyObject* s, const T* d, Py_ssize_t n) {
    if (PyUnicode_GET_LENGTH(s) != n) return false;
    if (static_cast<size_t>(PyUnicode_KIND(s)) == sizeof(T))
        return std::equal(d, d + n, static_cast<const T*>(PyUnicode_DATA(s)));
    return with_code_units(s, [d](auto* e, Py_ssize_t m) { return std::equal(d, d + m, e); });
}

}  // namespace kestrune::python
