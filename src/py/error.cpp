// PyError: the C++ exception that owns a Python exception.
//
// While a PyError is alive -- from the throw until the handler that takes
// it ends or the function boundary hands it back to the interpreter -- its
// exception is the thread's "exception being handled", the one
// sys.exception() returns and the one that an error raised meanwhile gets as
// its __context__.  That is what an except clause does, and it is done the
// same way: when the error begins, it remembers what the current exception
// state item itself holds (a generator or coroutine that is running has an
// item of its own, and so has a greenlet; an empty item is remembered as
// empty, not as whatever an item further down holds) and puts its own
// exception there; when it ends, it puts back exactly what it remembered,
// whatever Python code it called did to the item meanwhile.
//
// Live errors form a list per thread, newest first, that holds the errors
// of one stretch of the module's own code: while Python code runs, the list
// is set aside with the C++ runtime's own record of the exceptions being
// handled (SetAside, obj.hpp), so that the errors of another greenlet, or of
// a module call nested in Python code, never meet this stretch's.  All of a
// stretch's errors belong to one exception state item, and each ends in the
// stretch where it began.  An error that ends while a newer one is still
// alive (its handler raised anew) hands what it remembered to the newer one,
// so that once both have ended, what was there before the older one is back.
#include "obj.hpp"

#include <cassert>

#if KESTRUNE_FORCED_UNWIND
#include <unistd.h>
#endif

namespace kestrune::python {

size_t live_errors = 0;

namespace {

// Newest live error of this thread's current stretch of code.
thread_local PyError* top = nullptr;

#if defined(__GLIBCXX__)
// The C++ runtime's record of this thread's exceptions (the C++ ABI's
// __cxa_eh_globals, whose two leading fields are the same wherever the
// Itanium ABI is kept): those being handled, newest first, and the number
// thrown and not yet caught.
struct Handling {
    void* caught;
    unsigned int uncaught;
};
Handling* handling() noexcept { return reinterpret_cast<Handling*>(abi::__cxa_get_globals()); }
#endif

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

#if PY_VERSION_HEX >= 0x030B0000
// The item's own value, a new reference (null: nothing is handled there).
void remember(SavedItem& outer) noexcept { outer.value = xnew_ref(current_item()->exc_value); }
void set_handled(PyObject* exc) noexcept {
    run_or_stop([exc] { PyErr_SetHandledException(exc); });
}
void put_back(SavedItem& outer) noexcept {
    PyObject* value = outer.value;
    outer.value = nullptr;
    run_or_stop([value] { PyErr_SetHandledException(value); });
    let_go_x(value);
}
void forget(SavedItem& outer) noexcept {
    let_go_x(outer.value);
    outer.value = nullptr;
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
    PyObject* type = new_ref(reinterpret_cast<PyObject*>(Py_TYPE(exc)));
    PyObject* value = new_ref(exc);
    PyObject* traceback = PyException_GetTraceback(exc);
    run_or_stop([=] { PyErr_SetExcInfo(type, value, traceback); });
}
void put_back(SavedItem& outer) noexcept {
    const SavedItem item = outer;
    outer = SavedItem{};
    run_or_stop([item] { PyErr_SetExcInfo(item.type, item.value, item.traceback); });
}
void forget(SavedItem& outer) noexcept {
    let_go_x(outer.type);
    let_go_x(outer.value);
    let_go_x(outer.traceback);
    outer = SavedItem{};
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

#if KESTRUNE_FORCED_UNWIND
std::atomic<bool> exiting{false};

bool holds_gil_at_exit() noexcept {
#if PY_VERSION_HEX >= 0x030C0000
    return _PyThreadState_UncheckedGet() != nullptr;  // this thread's own state, cleared when it lets the GIL go
#else
    // Threads are ended only once the interpreter finalises.  The current
    // thread state is then the GIL holder's, of whichever thread; this
    // thread's own is the one the GIL-state API keeps for it.  Neither is
    // followed: the holder's may already be freed.
    if (!_Py_IsFinalizing()) return true;
    PyThreadState* current = _PyThreadState_UncheckedGet();
    return current && current == PyGILState_GetThisThreadState();
#endif
}

void stop_thread() noexcept {
    for (;;) pause();
}

namespace {
PyObject* note_exit(PyObject*, PyObject*) {
    exiting.store(true, std::memory_order_relaxed);
    Py_RETURN_NONE;
}
PyMethodDef kNoteExit = {"note_exit", note_exit, METH_NOARGS, nullptr};
bool watching = false;  // done in this process
}  // namespace

void watch_exit() {
    if (watching) return;
    // The interpreter runs its exit functions before it ends any daemon
    // thread (CPython 3.9 to 3.13 alike), so the flag is up in time.
    Obj note = Obj::steal(PyCFunction_New(&kNoteExit, nullptr));
    Obj::steal(PyImport_ImportModule("atexit")).call("register", note);
    // The unwind is driven by the system's libgcc_s, while the module's
    // frames are handled by the unwinder linked into it, which sets up its
    // register table on its first throw: one throw now, so that a thread
    // ended before the module ever threw is unwound too.
    try {
        throw watching;
    } catch (bool) {
    }
    watching = true;
}
#else
void watch_exit() {}
#endif

SetAside::SetAside() noexcept : top_(top) {
    top = nullptr;
#if defined(__GLIBCXX__)
    Handling* h = handling();
    caught_ = h->caught;
    uncaught_ = h->uncaught;
    h->caught = nullptr;
    h->uncaught = 0;
#endif
}

// What the Python code left behind belongs to a greenlet that has set its
// own aside and puts it back when it resumes.
SetAside::~SetAside() {
    top = top_;
#if defined(__GLIBCXX__)
    Handling* h = handling();
    h->caught = caught_;
    h->uncaught = uncaught_;
#endif
}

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
    if (!holds_gil()) return;  // the interpreter is ending this thread: leave Python alone
    if (handled_) pop();
    let_go(exc_);
}

void PyError::push() noexcept {
    remember(outer_);
    below_ = top;
    top = this;
    ++live_errors;
    handled_ = true;
    set_handled(exc_);
}

void PyError::pop() noexcept {
    // Usually the newest; an error that ends while a newer one propagates
    // (the handler it was caught in raised again) is taken out of the middle.
    PyError* newer = nullptr;
    PyError** link = &top;
    while (*link != this) {
        assert(*link && "a live error ends outside the stretch of code it began in");
        newer = *link;
        link = &newer->below_;
    }
    *link = below_;
    --live_errors;
    if (!newer) {
        put_back(outer_);
    } else {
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
