// The Python error as a value: PyError carries an exception on its way
// out of a function, Caught holds it from its catch to its handler, and
// Except is the handler, which makes it the exception being handled for
// as long as the handler runs, as an except clause does (obj.hpp).
#include "obj.hpp"

#include <cstdint>
#include <cstring>

#if KESTRUNE_FORCED_UNWIND
#include <unistd.h>
#endif

namespace kestrune::python {

namespace {

// The current exception state item of the running thread.  This is the one
// place that reads the thread state's fields: the public getters
// (PyErr_GetHandledException, PyErr_GetExcInfo, sys.exception()) walk down
// the chain of items to the first that holds something, so an item that
// handles nothing -- a generator's, started inside its caller's except
// clause -- would read as the caller's exception.  Writing goes through the
// public setters, which write the current item.
_PyErr_StackItem* current_item() noexcept { return PyThreadState_Get()->exc_info; }

PyObject* xnew_ref(PyObject* o) noexcept {
    Py_XINCREF(o);
    return o;
}

// Making an exception the handled one runs no Python code: what the item
// held is remembered first, so letting go of it there frees nothing.
// Putting back may free the exception that was handled, and run its
// finaliser.
#if PY_VERSION_HEX >= 0x030B0000
// The item's own value, a new reference (null: nothing is handled there).
void remember(SavedItem& outer) noexcept { outer.value = xnew_ref(current_item()->exc_value); }
void set_handled(PyObject* exc) noexcept { PyErr_SetHandledException(exc); }
void put_back(SavedItem& outer) noexcept {
    PyObject* value = outer.value;
    outer.value = nullptr;
    run_or_stop([value] { PyErr_SetHandledException(value); });
    let_go_x(value);
}
#else
PyObject* new_ref(PyObject* o) noexcept {
    Py_INCREF(o);
    return o;
}
void remember(SavedItem& outer) noexcept {
    _PyErr_StackItem* item = current_item();
    outer.type = xnew_ref(item->exc_type);
    outer.value = xnew_ref(item->exc_value);
    outer.traceback = xnew_ref(item->exc_traceback);
}
// PyErr_SetExcInfo takes the three references, puts them in at once, then
// lets the old ones go (a finaliser that runs then sees a whole item).
void set_handled(PyObject* exc) noexcept {
    PyErr_SetExcInfo(new_ref(reinterpret_cast<PyObject*>(Py_TYPE(exc))), new_ref(exc),
                     PyException_GetTraceback(exc));
}
void put_back(SavedItem& outer) noexcept {
    const SavedItem item = outer;
    outer = SavedItem{};
    run_or_stop([item] { PyErr_SetExcInfo(item.type, item.value, item.traceback); });
}
#endif

// The pending exception as one normalised instance with its traceback.
PyObject* fetch() {
#if PY_VERSION_HEX >= 0x030C0000
    PyObject* exc = PyErr_GetRaisedException();
#else
    PyObject *type = nullptr, *exc = nullptr, *tb = nullptr;
    PyErr_Fetch(&type, &exc, &tb);
    if (type) {
        run_python(PyErr_NormalizeException, &type, &exc, &tb);  // may call the exception's class
        if (tb && exc) PyException_SetTraceback(exc, tb);
    }
    let_go_x(type);
    let_go_x(tb);
#endif
    if (!exc) {
        PyErr_SetString(PyExc_SystemError, "error thrown without a Python exception set");
        return fetch();
    }
    return exc;
}

bool exception_class(PyObject* cls) { return PyExceptionClass_Check(cls); }

}  // namespace

#if KESTRUNE_FORCED_UNWIND
// The interpreter's runtime state, which CPython exports; its layout is the
// interpreter's own and differs between versions.  Weak: an interpreter
// that does not export it leaves it null, and the module still loads.
extern "C" __attribute__((weak, visibility("default"))) char _PyRuntime[];

namespace {

const void* const not_found = &not_found;

// The interpreter's finalizing state in its runtime state, checked against
// the flags that precede it, which the interpreter has set by the time it
// imports a module; null where they do not read as expected.
void* const* locate_finalizing() noexcept {
    if (!_PyRuntime) return nullptr;
    // The flags: CPython 3.9 and 3.10 have four (preinitializing,
    // preinitialized, core_initialized, initialized), later ones five
    // (`_initialized` first), then `_finalizing`, a pointer.
    constexpr size_t nflags = PY_VERSION_HEX >= 0x030B0000 ? 5 : 4;
    constexpr size_t flags_size = (nflags * sizeof(int) + alignof(void*) - 1) / alignof(void*) * alignof(void*);
#if PY_VERSION_HEX >= 0x030D0000
    // CPython 3.13 opens its runtime state with a table, for debuggers, of
    // where its fields are.
    struct Table {
        char cookie[8];
        uint64_t version;
        uint64_t free_threaded;
        uint64_t runtime_size;
        uint64_t finalizing;
    } table;
    std::memcpy(&table, _PyRuntime, sizeof table);
    if (std::memcmp(table.cookie, "xdebugpy", 8) != 0 || table.version >> 16 != PY_VERSION_HEX >> 16 ||
        table.free_threaded || table.finalizing < flags_size || table.finalizing >= table.runtime_size)
        return nullptr;
    const size_t at = static_cast<size_t>(table.finalizing);
#else
    const size_t at = flags_size;
#endif
    int flags[nflags];
    std::memcpy(flags, _PyRuntime + at - flags_size, sizeof flags);
    const int* f = flags + (nflags - 4);  // preinitializing, preinitialized, core_initialized, initialized
    if ((nflags == 5 && flags[0] != 1) || f[0] != 0 || f[1] != 1 || f[2] != 1 || (f[3] != 0 && f[3] != 1))
        return nullptr;
    void* const* field = reinterpret_cast<void* const*>(_PyRuntime + at);
    if (__atomic_load_n(field, __ATOMIC_RELAXED)) return nullptr;
    return field;
}

}  // namespace

void* const* finalizing = const_cast<void* const*>(&not_found);

bool holds_gil_while_finalizing() noexcept {
#if PY_VERSION_HEX >= 0x030D0000
    return PyThreadState_GetUnchecked() != nullptr;  // this thread's own state, cleared when it lets the GIL go
#elif PY_VERSION_HEX >= 0x030C0000
    return _PyThreadState_UncheckedGet() != nullptr;
#else
    if (!_Py_IsFinalizing()) return true;
    // The current thread state is the GIL holder's, of whichever thread;
    // this thread's own is the one the GIL-state API keeps for it.  Neither
    // is followed: the holder's may already be freed.
    PyThreadState* current = _PyThreadState_UncheckedGet();
    return current && current == PyGILState_GetThisThreadState();
#endif
}

void stop_thread() noexcept {
    for (;;) pause();
}
#endif

void ready_exceptions() {
    static bool ready = false;  // done in this process
    if (ready) return;
#if KESTRUNE_FORCED_UNWIND
    if (void* const* field = locate_finalizing()) finalizing = field;
    // One throw.  The unwind of a thread that the interpreter ends at exit
    // is driven by the system's libgcc_s, while the module's frames are
    // handled by the unwinder linked into it, which sets up its register
    // table on its first throw: done now, a thread ended before the module
    // ever threw is unwound too.
    try {
        throw ready;
    } catch (bool&) {
    }
#endif
    ready = true;
}

#if KESTRUNE_CHECK_CATCHES
void python_inside_a_catch() noexcept {
    Py_FatalError("kestrune: Python code called inside a C++ catch block (a handler runs after its catch has ended)");
}
#endif

// ---- errors as values -------------------------------------------------------------------

void PyError::throw_new(PyObject* exc) {
    if (PyErr_GivenExceptionMatches(exc, PyExc_Exception)) throw Ordinary(exc);
    throw PyError(exc);
}

void throw_error() { PyError::throw_new(fetch()); }

void Caught::restore() noexcept {
    PyObject* exc = exc_;
    exc_ = nullptr;
#if PY_VERSION_HEX >= 0x030C0000
    PyErr_SetRaisedException(exc);
#else
    PyObject* type = reinterpret_cast<PyObject*>(Py_TYPE(exc));
    Py_INCREF(type);
    PyErr_Restore(type, exc, PyException_GetTraceback(exc));
#endif
}

// The handler holds no reference of its own: the item holds the error for
// it, as it does for an except clause, and a handler nested in this one
// keeps it among what it remembered.  So an error whose handler a thread
// that the interpreter ends at exit was running is let go of with the
// thread's state at the interpreter's teardown, as Python's is.
Except::Except(Caught& caught) noexcept : exc_(caught.exc_) {
    if (!exc_) return;
    caught.exc_ = nullptr;
    remember(outer_);
    set_handled(exc_);
    Py_DECREF(exc_);  // the item's reference remains
}

Except::~Except() {
    // On a thread that the interpreter ends at exit, Python is left alone.
    if (exc_ && may_touch_python()) put_back(outer_);
}

bool Except::matches(PyObject* cls) const {
    bool valid = true;
    if (PyTuple_Check(cls)) {
        for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(cls); ++i)
            if (!exception_class(PyTuple_GET_ITEM(cls, i))) valid = false;
    } else {
        valid = exception_class(cls);
    }
    if (!valid) python::raise(PyExc_TypeError, "catching classes that do not inherit from BaseException is not allowed");
    return PyErr_GivenExceptionMatches(exc_, cls) != 0;
}

bool Except::matches(const Obj& cls) const { return matches(cls.get()); }

Obj Except::value() const { return Obj::borrow(exc_); }

void Except::raise() const {
    Py_INCREF(exc_);
    PyError::throw_new(exc_);
}

// Setting the error may call its class (to chain it to the one being
// handled, or on CPython 3.12 and later always).
void raise(PyObject* type, const char* message) {
    run_python(PyErr_SetString, type, message);
    throw_error();
}

void raise(PyObject* type, const Obj& message) {
    run_python(PyErr_SetObject, type, message.get());
    throw_error();
}

void Obj::empty_use() {
    raise(PyExc_SystemError, "kestrune: an empty object reference was used (a value read before it was set)");
}

}  // namespace kestrune::python
