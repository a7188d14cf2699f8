// PyError: the C++ exception that owns a Python exception.
//
// While a PyError is alive -- from the throw until the handler that takes
// it ends or the function boundary hands it back to the interpreter -- its
// exception is the thread's "exception being handled", the one
// sys.exception() returns and the one that an error raised meanwhile gets as
// its __context__.  Live errors form a stack per thread; when one ends, the
// newest one still alive becomes the handled exception again, and when none
// is left, whatever was handled before the first one (for example by the
// caller's own except clause) is put back.
#include "obj.hpp"

namespace kestrune::python {
namespace {

// Newest live error of this thread, and the handled exception found when
// the stack was empty.
thread_local PyError* top = nullptr;

#if PY_VERSION_HEX >= 0x030B0000
thread_local PyObject* outer = nullptr;

void save_outer() noexcept {
    PyObject* e = PyErr_GetHandledException();
    if (e == Py_None) Py_CLEAR(e);
    outer = e;
}
void set_handled(PyObject* exc) noexcept { PyErr_SetHandledException(exc); }
void restore_outer() noexcept {
    PyErr_SetHandledException(outer);
    Py_CLEAR(outer);
}
#else
thread_local PyObject* outer_type = nullptr;
thread_local PyObject* outer_value = nullptr;
thread_local PyObject* outer_tb = nullptr;

void save_outer() noexcept { PyErr_GetExcInfo(&outer_type, &outer_value, &outer_tb); }
void set_handled(PyObject* exc) noexcept {
    PyObject* type = reinterpret_cast<PyObject*>(Py_TYPE(exc));
    Py_INCREF(type);
    Py_INCREF(exc);
    PyErr_SetExcInfo(type, exc, PyException_GetTraceback(exc));
}
void restore_outer() noexcept {
    PyErr_SetExcInfo(outer_type, outer_value, outer_tb);  // steals all three
    outer_type = outer_value = outer_tb = nullptr;
}
#endif

// The pending exception as one normalised instance with its traceback.
PyObject* fetch() noexcept {
#if PY_VERSION_HEX >= 0x030C0000
    PyObject* exc = PyErr_GetRaisedException();
#else
    PyObject *type = nullptr, *exc = nullptr, *tb = nullptr;
    PyErr_Fetch(&type, &exc, &tb);
    if (type) {
        PyErr_NormalizeException(&type, &exc, &tb);
        if (tb && exc) PyException_SetTraceback(exc, tb);
    }
    Py_XDECREF(type);
    Py_XDECREF(tb);
#endif
    if (!exc) {
        PyErr_SetString(PyExc_SystemError, "error thrown without a Python exception set");
        return fetch();
    }
    return exc;
}

bool exception_class(PyObject* cls) { return PyExceptionClass_Check(cls); }

}  // namespace

PyError::PyError(PyObject* exc) noexcept : exc_(exc) {
    push();
}

void throw_error() {
    PyObject* exc = fetch();
    if (PyErr_GivenExceptionMatches(exc, PyExc_Exception)) throw Ordinary(exc);
    throw PyError(exc);
}

PyError::PyError(const PyError& other) noexcept : exc_(other.exc_) {
    Py_INCREF(exc_);
}

PyError::~PyError() {
    if (handled_) pop();
    Py_DECREF(exc_);
}

void PyError::push() noexcept {
    if (!top) save_outer();
    below_ = top;
    top = this;
    handled_ = true;
    set_handled(exc_);
}

void PyError::pop() noexcept {
    // Usually the newest; an error that ends while a newer one propagates
    // (the handler it was caught in raised again) is taken out of the middle.
    PyError** at = &top;
    while (*at && *at != this) at = &(*at)->below_;
    if (*at) *at = below_;
    if (top) set_handled(top->exc_);
    else restore_outer();
}

bool PyError::matches(PyObject* cls) const {
    bool valid = true;
    if (PyTuple_Check(cls)) {
        for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(cls); ++i)
            if (!exception_class(PyTuple_GET_ITEM(cls, i))) valid = false;
    } else {
        valid = exception_class(cls);
    }
    if (!valid) raise(PyExc_TypeError, "catching classes that do not inherit from BaseException is not allowed");
    return PyErr_GivenExceptionMatches(exc_, cls) != 0;
}

bool PyError::matches(const Obj& cls) const { return matches(cls.get()); }

Obj PyError::value() const { return Obj::borrow(exc_); }

void PyError::restore() const noexcept {
    Py_INCREF(exc_);
#if PY_VERSION_HEX >= 0x030C0000
    PyErr_SetRaisedException(exc_);
#else
    PyObject* type = reinterpret_cast<PyObject*>(Py_TYPE(exc_));
    Py_INCREF(type);
    PyErr_Restore(type, exc_, PyException_GetTraceback(exc_));
#endif
}

void raise(PyObject* type, const char* message) {
    PyErr_SetString(type, message);
    throw_error();
}

void raise(PyObject* type, const Obj& message) {
    PyErr_SetObject(type, message.get());
    throw_error();
}

void Obj::empty_use() {
    raise(PyExc_SystemError, "kestrune: an empty object reference was used (a value read before it was set)");
}

}  // namespace kestrune::python
