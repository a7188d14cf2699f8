// PyError: the C++ exception that owns a Python exception.
//
// While a PyError is alive -- from the throw until the handler that takes
// it ends or the function boundary hands it back to the interpreter -- its
// exception is the thread's "exception being handled", the one
// sys.exception() returns and the one that an error raised meanwhile gets as
// its __context__.  That is what an except clause does, and it is done the
// same way: when the error begins, it remembers what the current exception
// state item itself holds (a generator or coroutine that is running has an
// item of its own; an empty item is remembered as empty, not as whatever an
// item further down holds) and puts its own exception there; when it ends,
// it puts back exactly what it remembered, whatever Python code it called
// did to the item meanwhile.
//
// Live errors form a list per thread, newest first.  An error that ends
// while a newer one is still alive (its handler raised anew) hands what it
// remembered to the newer one, so that once both have ended, what was there
// before the older one is back.
#include "obj.hpp"

namespace kestrune::python {
namespace {

// Newest live error of this thread.
thread_local PyError* top = nullptr;

// The current exception state item of the running thread.
_PyErr_StackItem* current_item() noexcept { return PyThreadState_Get()->exc_info; }

PyObject* new_ref(PyObject* o) noexcept {
    Py_INCREF(o);
    return o;
}
PyObject* xnew_ref(PyObject* o) noexcept {
    Py_XINCREF(o);
    return o;
}

#if PY_VERSION_HEX >= 0x030B0000
// The item's own value, a new reference (null: nothing is handled there).
void remember(SavedItem& outer) noexcept { outer.value = xnew_ref(current_item()->exc_value); }
void set_handled(PyObject* exc) noexcept { Py_XSETREF(current_item()->exc_value, new_ref(exc)); }
void put_back(SavedItem& outer) noexcept {
    Py_XSETREF(current_item()->exc_value, outer.value);
    outer.value = nullptr;
}
void forget(SavedItem& outer) noexcept { Py_CLEAR(outer.value); }
#else
void remember(SavedItem& outer) noexcept {
    _PyErr_StackItem* item = current_item();
    outer.type = xnew_ref(item->exc_type);
    outer.value = xnew_ref(item->exc_value);
    outer.traceback = xnew_ref(item->exc_traceback);
}
// Puts the three new references in at once, then lets the old ones go (a
// finaliser that runs then sees a whole item).
void replace_item(PyObject* type, PyObject* value, PyObject* traceback) noexcept {
    _PyErr_StackItem* item = current_item();
    PyObject *old_type = item->exc_type, *old_value = item->exc_value, *old_traceback = item->exc_traceback;
    item->exc_type = type;
    item->exc_value = value;
    item->exc_traceback = traceback;
    Py_XDECREF(old_type);
    Py_XDECREF(old_value);
    Py_XDECREF(old_traceback);
}
void set_handled(PyObject* exc) noexcept {
    replace_item(new_ref(reinterpret_cast<PyObject*>(Py_TYPE(exc))), new_ref(exc), PyException_GetTraceback(exc));
}
void put_back(SavedItem& outer) noexcept {
    replace_item(outer.type, outer.value, outer.traceback);
    outer = SavedItem{};
}
void forget(SavedItem& outer) noexcept {
    Py_CLEAR(outer.type);
    Py_CLEAR(outer.value);
    Py_CLEAR(outer.traceback);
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
    remember(outer_);
    below_ = top;
    top = this;
    handled_ = true;
    set_handled(exc_);
}

void PyError::pop() noexcept {
    // Usually the newest; an error that ends while a newer one propagates
    // (the handler it was caught in raised again) is taken out of the middle.
    PyError* newer = nullptr;
    PyError* at = top;
    while (at && at != this) {
        newer = at;
        at = at->below_;
    }
    if (!at) {  // not listed: nothing of this thread to put back
        forget(outer_);
    } else if (!newer) {
        top = below_;
        put_back(outer_);
    } else {
        newer->below_ = below_;
        forget(newer->outer_);
        newer->outer_ = outer_;
        outer_ = SavedItem{};
    }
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
