// Python statements that the C API has no single call for: the `with`
// statement and unpacking a value into a fixed number of names.
#pragma once

#include "obj.hpp"

#include <array>
#include <cstddef>

namespace kestrune::python {

// `a, b, ... = value` for N names, with the interpreter's errors and texts.
template <size_t N> std::array<Obj, N> unpack(const Obj& value) {
    PyObject* it = PyObject_GetIter(value.get());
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
        PyObject* v = PyIter_Next(it);
        if (!v) {
            if (!PyErr_Occurred())
                PyErr_Format(PyExc_ValueError, "not enough values to unpack (expected %d, got %d)",
                             static_cast<int>(N), static_cast<int>(i));
            throw_error();
        }
        out[i] = Obj::steal(v);
    }
    PyObject* extra = PyIter_Next(it);
    if (extra) {
        Py_DECREF(extra);
        PyErr_Format(PyExc_ValueError, "too many values to unpack (expected %d)", static_cast<int>(N));
        throw_error();
    }
    if (PyErr_Occurred()) throw_error();
    return out;
}

// `with manager as value: body(value)`.  __exit__ gets the exception the
// body raised (or three Nones); an exception it does not swallow travels on
// unchanged.  Returns false when __exit__ swallowed one, true otherwise.
template <typename F> bool with_block(const Obj& manager, F&& body) {
    Obj enter = manager.attr("__enter__");
    Obj exit = manager.attr("__exit__");
    Obj value = enter();
    try {
        body(value);
    } catch (const PyError&) {
        Caught e;
        Obj exc = e.value();
        Obj type = Obj::borrow(reinterpret_cast<PyObject*>(Py_TYPE(exc.get())));
        PyObject* tb = PyException_GetTraceback(exc.get());
        Obj traceback = tb ? Obj::steal(tb) : none();
        if (truthy(exit(type, exc, traceback))) return false;
        e.reraise();
    }
    exit(none(), none(), none());
    return true;
}

}  // namespace kestrune::python
