// Python statements that the C API has no single call for: the `with`
// statement and unpacking a value into a fixed number of names.
#pragma once

#include "obj.hpp"

#include <array>
#include <cstddef>

namespace kestrune::python {

// `a, b, ... = value` for N names, with the interpreter's errors and texts.
template <size_t N> std::array<Obj, N> unpack(const Obj& value) {
    PyObject* it = run_python(PyObject_GetIter, value.get());
    if (!it) {
        PyTypeObject* t = Py_TYPE(value.get());
        if (PyErr_ExceptionMatches(PyExc_TypeError) && t->tp_iter == nullptr &&
            !PySequence_Check(value.get())) {
            PyErr_Format(PyExc_TypeError, "cannot unpack non-iterable %.200s object", t->tp_name);
        }
        throw_error();
    }
    Obj iter = Obj::steal(it);
    std::array<Obj, N> out;
    for (size_t i = 0; i < N; ++i) {
        PyObject* v = run_python(PyIter_Next, it);
        if (!v) {
            if (!PyErr_Occurred())
                PyErr_Format(PyExc_ValueError, "not enough values to unpack (expected %d, got %d)",
                             static_cast<int>(N), static_cast<int>(i));
            throw_error();
        }
        out[i] = Obj::steal(v);
    }
    PyObject* extra = run_python(PyIter_Next, it);
    if (extra) {
        let_go(extra);
        PyErr_Format(PyExc_ValueError, "too many values to unpack (expected %d)", static_cast<int>(N));
        throw_error();
    }
    if (PyErr_Occurred()) throw_error();
    return out;
}

// A special method looked up on the type and bound to the object, as the
// interpreter looks up __enter__ and __exit__; empty when the type has none.
Obj lookup_special(const Obj& o, Lit name);

// The interpreter's error for a context manager that lacks __enter__ (or,
// with `exit_missing`, __exit__), in the wording of the running version.
[[noreturn]] void not_a_context_manager(const Obj& manager, bool exit_missing);

// `with manager as value: body(value)`.  __exit__ gets the exception the
// body raised (its type, itself and its traceback), while it is the
// exception being handled, or three Nones; an exception it does not
// swallow travels on unchanged.  Returns false when
// __exit__ swallowed one, true otherwise.
template <typename F> bool with_block(const Obj& manager, F&& body) {
    Obj enter = lookup_special(manager, "__enter__");
    if (enter.empty()) not_a_context_manager(manager, false);
    Obj exit = lookup_special(manager, "__exit__");
    if (exit.empty()) not_a_context_manager(manager, true);
    Obj value = enter();
    Caught failed;
    try {
        body(value);
    } catch (PyError& e) {
        failed.take(e);
    }
    if (Except e{failed}) {
        Obj exc = e.value();
        Obj type = Obj::borrow(reinterpret_cast<PyObject*>(Py_TYPE(exc.get())));
        PyObject* tb = PyException_GetTraceback(exc.get());
        Obj traceback = tb ? Obj::steal(tb) : none();
        if (truthy(exit(type, exc, traceback))) return false;
        e.raise();
    }
    exit(none(), none(), none());
    return true;
}

}  // namespace kestrune::python
