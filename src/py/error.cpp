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
// Beneath a stretch's errors the list may hold errors left behind by code
// that Python code the module did not call interrupted: code waiting beneath
// this stretch, or in a greenlet that such Python code switched away from.
// They stay in place for it, and end when it ends them.
#include "obj.hpp"

#include <cstdint>
#include <cstring>

#if KESTRUNE_FORCED_UNWIND
#include <unistd.h>
#endif

namespace kestrune::python {

size_t live_errors = 0;

namespace {

// Newest live error of this thread's current stretch of code.
thread_local PyError* top = nullptr;

#if defined(__GLIBCXX__)
// One exception being handled: the C++ ABI's __cxa_exception, as far as
// the field that links it to the one handled before it (nextException).
struct Caught {
    void* type;
    void (*destroy)(void*);
    void (*unexpected)();
    void (*terminate)();
    Caught* next;
};

// The C++ runtime's record of this thread's exceptions being handled,
// newest first: the leading field of the C++ ABI's __cxa_eh_globals, the
// same wherever the Itanium ABI is kept.  The number thrown and not yet
// caught, which follows it, is left alone: only std::uncaught_exceptions()
// reads it, and the module never calls that.
struct Handling {
    Caught* caught;
};
Handling* handling() noexcept { return reinterpret_cast<Handling*>(abi::__cxa_get_globals()); }

// How far a thrown object lies from the runtime's record of it, the same
// for every type: measured at start-up (ready_exceptions), before any error
// can be alive.
std::ptrdiff_t object_offset = 0;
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
#endif
#if defined(__GLIBCXX__)
    // One throw.  The unwind of a thread that the interpreter ends at exit
    // is driven by the system's libgcc_s, while the module's frames are
    // handled by the unwinder linked into it, which sets up its register
    // table on its first throw: done now, a thread ended before the module
    // ever threw is unwound too.  And the runtime's record of the exception
    // being handled tells where it keeps a thrown object beside it.
    try {
        throw ready;
    } catch (bool& thrown) {
        object_offset = reinterpret_cast<char*>(&thrown) - reinterpret_cast<char*>(handling()->caught);
    }
#endif
    ready = true;
}

// Where those left behind begin: the link to the first of them in this
// thread's list, and the link to the runtime's record of it; each link is
// the end of its list when there are none.
struct SetAside::Boundary {
    PyError** list;
#if defined(__GLIBCXX__)
    Caught** record;
#endif
};

SetAside::Boundary SetAside::boundary() noexcept {
    Boundary b{&top};
    while (*b.list && !(*b.list)->left_behind_) b.list = &(*b.list)->below_;
#if defined(__GLIBCXX__)
    b.record = &handling()->caught;
    while (*b.record && !records_one_of(*b.record, *b.list)) b.record = &(*b.record)->next;
#endif
    return b;
}

#if defined(__GLIBCXX__)
// Whether `c` is the runtime's record of one of the errors from `first` down.
bool SetAside::records_one_of(const void* c, const PyError* first) noexcept {
    const char* object = static_cast<const char*>(c) + object_offset;
    for (const PyError* e = first; e; e = e->below_)
        if (reinterpret_cast<const char*>(e) == object) return true;
    return false;
}
#endif

// This stretch's errors lie above those left behind, in the list and in
// the runtime's record alike: only they are taken.
SetAside::SetAside() noexcept {
    Boundary b = boundary();
    PyError* first_left = *b.list;
    *b.list = nullptr;
    top_ = top;  // null when the first is left behind
    top = first_left;
#if defined(__GLIBCXX__)
    Handling* h = handling();
    Caught* first_record = *b.record;
    *b.record = nullptr;
    caught_ = h->caught;
    h->caught = first_record;
#endif
}

void SetAside::leave_behind() noexcept {
    // Those beneath the first one marked are marked already.
    for (PyError* e = top; e && !e->left_behind_; e = e->below_) e->left_behind_ = true;
}

// Only the runtime's record is cut: once it records them no longer, no
// catch's end ends them, and they stay alive, and listed, for good.
void SetAside::drop_left_behind() noexcept {
#if defined(__GLIBCXX__)
    *boundary().record = nullptr;
#endif
}

// Put back on top of what is there: what this left in place, else nothing,
// unless a greenlet switched to this one from Python code that set nothing
// aside.  What is there stays beneath, marked as left behind, for the code
// it belongs to (obj.hpp).  On a thread that the interpreter ends at exit it
// is the same: the stretch that ran has been unwound, and each of its
// errors left the list and the runtime's record as it ended.
SetAside::~SetAside() {
    leave_behind();
    if (top_) {
        PyError* last = top_;
        while (last->below_) last = last->below_;
        last->below_ = top;
        top = top_;
    }
#if defined(__GLIBCXX__)
    Handling* h = handling();
    if (caught_) {
        Caught* last = static_cast<Caught*>(caught_);
        while (last->next) last = last->next;
        last->next = h->caught;
        h->caught = static_cast<Caught*>(caught_);
    }
#endif
}

namespace detail {
void run_stopping_apart(void (*fn)(void*), void* f) noexcept {
    SetAside aside;
#if KESTRUNE_FORCED_UNWIND
    try {
        LeftBehindDropped dropped;
        fn(f);
    } catch (abi::__forced_unwind&) {
        stop_thread();
    }
#else
    fn(f);
#endif
}
}  // namespace detail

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
    if (!may_touch_python()) {
        // The interpreter is ending this thread: Python is left alone, but
        // the list, plain C++, is kept whole for the frames still to go.
        if (handled_) unlink();
        return;
    }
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

// Takes this error out of its thread's list, which is all it touches, and
// gives the newest error still alive above it, or null.  It is there: the
// runtime ends an error only where a catch that it records the error in
// ends, and the list is set aside and put back at the same boundary as that
// record, so the error that the runtime ends is in the list in place.
PyError* PyError::unlink() noexcept {
    // Usually the newest; an error that ends while a newer one propagates
    // (the handler it was caught in raised again) is taken out of the middle.
    PyError* newer = nullptr;
    PyError** link = &top;
    while (*link != this) {
        newer = *link;
        link = &newer->below_;
    }
    *link = below_;
    return newer;
}

void PyError::pop() noexcept {
    PyError* newer = unlink();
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
