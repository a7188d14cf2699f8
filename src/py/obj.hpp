// Owning references to Python objects, the Python error as a C++ exception,
// and the small set of operations the function bodies are written with.
//
// Every failing C API call throws PyError, which takes the pending Python
// exception over.  A body catches it like an `except` clause:
//
//     try {
//         ...
//     } catch (PyError& e) {                       // except TimeoutException:
//         if (!e.matches(m.global("TimeoutException"))) throw;
//         ...
//     }
//
// and `except Exception as e:` is `catch (Ordinary& e)`.
//
// `throw;` re-raises the very same exception object; at the function
// boundary it goes back into the interpreter unchanged.  While a PyError is
// alive it is the exception "being handled" (sys.exception()), so an error
// raised inside a handler gets it as its __context__, as in Python.
//
// Names and fixed texts are written as plain literals: x.attr("group"),
// x.call("strip"), kw("timeout", 3), py("text").  Each literal becomes one
// interned Python text, made on first use and kept (names.cpp).
#pragma once

// A standard header before Python.h, so that the checks below see the C
// library's and the C++ runtime's own macros whatever Python.h includes.
#include <cstdlib>

// At exit glibc ends a thread by unwinding its stack (abi::__forced_unwind,
// see below), and only libstdc++ names that unwind, so that the layer can
// let it through its frames.  Built with another C++ runtime on glibc, the
// layer would swallow it and the process would abort at exit.
#if defined(__GLIBC__) && !defined(__GLIBCXX__)
#error "kestrune on glibc needs libstdc++ (g++, or clang with -stdlib=libstdc++): a thread that the interpreter ends at exit is unwound, and only libstdc++ names that unwind (abi::__forced_unwind) so that it can pass through the module's frames"
#endif

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#if defined(__GLIBCXX__)
#include <cxxabi.h>
#endif

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace kestrune::python {

class Obj;

// Throws the pending Python error: an Ordinary when it is an Exception, a
// plain PyError otherwise.
[[noreturn]] void throw_error();

// ---- the Python error as a C++ exception -----------------------------------------

// What one exception state item holds (null pointers: nothing is handled
// there), as a set of new references.
struct SavedItem {
#if PY_VERSION_HEX >= 0x030B0000
    PyObject* value = nullptr;
#else
    PyObject *type = nullptr, *value = nullptr, *traceback = nullptr;
#endif
};

class PyError {
public:
    // Copies share the exception; only the thrown object itself counts as
    // the exception being handled.
    PyError(const PyError& other) noexcept;
    PyError& operator=(const PyError&) = delete;
    ~PyError();

    // `except cls:` -- cls is an exception class or a tuple of them; any
    // other value raises Python's TypeError, as the except clause does.
    bool matches(PyObject* cls) const;
    bool matches(const Obj& cls) const;

    // The exception object (`except ... as e`).
    Obj value() const;
    // Puts the exception back into the error indicator (function boundary).
    void restore() const noexcept;

protected:
    // Takes over `exc`, a normalised exception instance (a new reference).
    explicit PyError(PyObject* exc) noexcept;

private:
    friend void throw_error();
    friend class SetAside;
    void push() noexcept;
    PyError* unlink() noexcept;
    void pop() noexcept;

    PyObject* exc_;         // normalised instance, traceback attached
    PyError* below_ = nullptr;  // next older live error of this thread
    bool left_behind_ = false;  // of code waiting beneath this stretch or in another greenlet (SetAside)
    // What the thread's current exception state item itself held when this
    // error began to be handled, put back when it ends.
    SavedItem outer_;
    bool handled_ = false;  // this object is in its thread's list of live errors
};

// An error that `except Exception:` catches: the type is chosen when the
// exception is taken from the error indicator, so `catch (Ordinary& e)` lets
// interrupts and exit requests (KeyboardInterrupt, SystemExit, GeneratorExit)
// pass by construction.
class Ordinary final : public PyError {
    using PyError::PyError;
    friend void throw_error();
};

// Raises `type(message)` as a C++ throw.
[[noreturn]] void raise(PyObject* type, const char* message);
[[noreturn]] void raise(PyObject* type, const Obj& message);

// ---- threads the interpreter ends at exit ---------------------------------------------
//
// At exit CPython 3.9 to 3.13 ends a daemon thread that wakes inside Python
// code (from a sleep, a socket read, a switch of the GIL) with pthread_exit,
// which glibc carries out as an unwind of the thread's stack
// (abi::__forced_unwind).  It passes through the module's frames on a
// thread that holds no GIL, while the interpreter is being torn down: no
// catch-all of the layer may end it, and the destructors on its way leave
// Python objects alone.  Where it starts inside a destructor (a finaliser
// that letting go of a value ran), which cannot pass it on, the thread
// stops there for good, as newer CPython releases stop such threads.
#if defined(__GLIBC__)
#define KESTRUNE_FORCED_UNWIND 1
#else
#define KESTRUNE_FORCED_UNWIND 0
#endif

#if KESTRUNE_FORCED_UNWIND
// The thread state that finalizes the interpreter, null until it does, read
// where the interpreter keeps it (its runtime state; found by start-up,
// error.cpp).  Until found, it points at a value that is not null.
extern void* const* finalizing;
// Whether this thread holds the GIL while the interpreter finalizes, asked
// of the interpreter's thread states (error.cpp).
bool holds_gil_while_finalizing() noexcept;
#endif

// Whether this thread may touch Python objects: false only on a thread that
// the interpreter is ending at exit, which holds no GIL.  Read from the
// interpreter's own state, so that it holds however the script ends and
// whenever the module was imported.
inline bool may_touch_python() noexcept {
#if KESTRUNE_FORCED_UNWIND
    // Threads are ended only once the interpreter finalizes; until then a
    // thread that runs the module's code holds the GIL.
    return !__atomic_load_n(finalizing, __ATOMIC_RELAXED) || holds_gil_while_finalizing();
#else
    return true;  // no thread is unwound here without the GIL
#endif
}

// Readies what the layer reads of the interpreter and of the C++ runtime:
// where the interpreter keeps its finalizing state, the unwinder linked
// into the module for threads that the interpreter ends at exit, and where
// the runtime keeps a thrown object (error.cpp).  Once a process; start-up
// calls it.
void ready_exceptions();

// ---- stretches of the module's own code ---------------------------------------------------
//
// Python code that a handler calls may switch greenlets (greenlet, gevent's
// patched sleep and sockets), and the other greenlet may run handlers of the
// module before it switches back.  The C++ runtime keeps the exceptions
// being handled per thread, not per greenlet, and so does the list of live
// errors (error.cpp).  So each call into Python from the module starts a
// stretch of its own: this stretch's live errors and the runtime's record of
// them are set aside, and put back when the call returns.  And each call into
// the module from Python starts one in which nothing that is already in the
// list is its own.  Each stretch of the module's own code handles only its
// own errors.
//
// Python code can also run where the module does not call it: a finaliser
// that a garbage collection runs at an allocation of the module's own code
// (CPython 3.9 to 3.11).  This stretch's errors are then still in place, in
// the list and in the runtime's record, when that code calls the module or
// switches to a greenlet that puts its own back: they stay beneath, marked
// as left behind, and calls into Python leave them in place, so that they
// are there for this stretch when the code returns or a greenlet switches
// back to it.

// Live errors of all threads, changed under the GIL: while there are none,
// there is nothing to set aside.
extern size_t live_errors;

// This stretch's errors, and the runtime's record of them, set aside for
// the life of the object; those left behind stay in place.
class SetAside {
public:
    SetAside() noexcept;
    ~SetAside();
    SetAside(const SetAside&) = delete;
    SetAside& operator=(const SetAside&) = delete;

    // Marks every error in this thread's list as left behind (own_stretch).
    static void leave_behind() noexcept;

    // The interpreter is ending this thread, and the C++ runtime takes the
    // unwind in only while it records no exception being handled: the
    // errors left behind are dropped from the runtime's record (this thread
    // never ends them).
    static void drop_left_behind() noexcept;

private:
    struct Boundary;
    static Boundary boundary() noexcept;
    static bool records_one_of(const void* caught, const PyError* first) noexcept;

    PyError* top_;
    void* caught_ = nullptr;
};

// fn(args...): a C API call that may run Python code.  The arguments are
// worked out before anything is set aside, and the caller throws for a
// failure after it is put back.
template <typename R, typename... P, typename... A> R run_python(R (*fn)(P...), A... args) {
    if (!live_errors) return fn(args...);
    SetAside aside;
    return fn(args...);
}

// A call into the module from Python: f() runs as a stretch of its own.
// Nothing in the list is its own then: what is there belongs to code that
// the module did not call into Python, waiting beneath this call (a
// finaliser that a collection ran inside a handler) or in another greenlet,
// and it stays in place for that code, marked as left behind.
template <typename F> auto own_stretch(F&& f) -> decltype(f()) {
    if (live_errors) SetAside::leave_behind();
    return f();
}

// Declared at the start of the try block of a catch that takes in the
// unwind of a thread that the interpreter ends at exit: its end, as the
// unwind passes it, comes before the catch.  While no error is alive it
// costs a load.
struct LeftBehindDropped {
    LeftBehindDropped() noexcept = default;
    LeftBehindDropped(const LeftBehindDropped&) = delete;
    LeftBehindDropped& operator=(const LeftBehindDropped&) = delete;
    ~LeftBehindDropped() {
        if (live_errors && !may_touch_python()) SetAside::drop_left_behind();
    }
};

#if KESTRUNE_FORCED_UNWIND
// Waits for good: the process ends around the thread.
[[noreturn]] void stop_thread() noexcept;
#endif

namespace detail {
// f() in a frame that stops the thread if the interpreter ends it inside.
template <typename F> void run_stopping(F& f) noexcept {
#if KESTRUNE_FORCED_UNWIND
    try {
        f();
    } catch (abi::__forced_unwind&) {
        stop_thread();
    }
#else
    f();
#endif
}
// The same with this stretch's errors set aside, and those left behind
// dropped before the unwind is taken in (error.cpp).
void run_stopping_apart(void (*fn)(void*), void* f) noexcept;
}  // namespace detail

// Runs f, which may run a finaliser, in a frame that cannot pass an unwind
// on (a destructor, a noexcept function): if the interpreter ends the
// thread inside it, the thread stops there.  Its Python code runs with this
// stretch's errors set aside, as any Python code that the module calls.
// While no error is alive, there is nothing to set aside or drop.
template <typename F> void run_or_stop(F&& f) noexcept {
    using Fn = std::remove_reference_t<F>;
    if (live_errors) return detail::run_stopping_apart([](void* g) { (*static_cast<Fn*>(g))(); }, &f);
    detail::run_stopping(f);
}

// Py_DECREF, for a destructor or a noexcept function.  Only the last
// reference runs code: a finaliser.
inline void let_go(PyObject* o) noexcept {
    if (!may_touch_python()) return;  // the interpreter is ending this thread: leave the object alone
    if (Py_REFCNT(o) != 1) {
        Py_DECREF(o);
        return;
    }
    run_or_stop([o] { Py_DECREF(o); });
}
inline void let_go_x(PyObject* o) noexcept {
    if (o) let_go(o);
}

// ---- literals ----------------------------------------------------------------------

// A text literal or a constant char array of static storage.  Each distinct
// literal is made into one interned Python text on first use and kept for
// the life of the process.
class Lit {
public:
    template <size_t N> constexpr Lit(const char (&s)[N]) noexcept : s_(s) {}
    constexpr const char* c_str() const noexcept { return s_; }
    // The kept text (borrowed; raises on a failed first conversion).
    PyObject* object() const;

private:
    const char* s_;
};

// ---- owning reference --------------------------------------------------------------

class Obj {
public:
    // An empty reference.  Using it raises SystemError; only assignment,
    // destruction and `empty()` are allowed on it.
    Obj() noexcept = default;
    Obj(const Obj& o) noexcept : p_(o.p_) { Py_XINCREF(p_); }
    Obj(Obj&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    Obj& operator=(const Obj& o) noexcept {
        Py_XINCREF(o.p_);
        PyObject* old = p_;
        p_ = o.p_;
        let_go_x(old);
        return *this;
    }
    Obj& operator=(Obj&& o) noexcept {
        if (this != &o) {
            PyObject* old = p_;
            p_ = o.p_;
            o.p_ = nullptr;
            let_go_x(old);
        }
        return *this;
    }
    ~Obj() { let_go_x(p_); }

    // Takes over a new reference; a null pointer means a Python error is set.
    static Obj steal(PyObject* p) {
        if (!p) throw_error();
        Obj o;
        o.p_ = p;
        return o;
    }
    static Obj borrow(PyObject* p) {
        if (!p) throw_error();
        Py_INCREF(p);
        Obj o;
        o.p_ = p;
        return o;
    }

    // The object, for the C API; raises SystemError on an empty reference.
    PyObject* get() const {
        if (!p_) empty_use();
        return p_;
    }
    PyObject* release() {
        PyObject* p = get();
        p_ = nullptr;
        return p;
    }
    bool empty() const noexcept { return p_ == nullptr; }

    // `a is b`, `a is None`
    bool is(const Obj& o) const { return get() == o.get(); }
    bool is_none() const { return get() == Py_None; }

    Obj attr(Lit name) const { return steal(run_python(PyObject_GetAttr, get(), name.object())); }
    Obj attr(const Obj& name) const { return steal(run_python(PyObject_GetAttr, get(), name.get())); }
    // hasattr(): only AttributeError means "no".
    bool hasattr(Lit name) const;
    void setattr(Lit name, const Obj& v) const {
        if (run_python(PyObject_SetAttr, get(), name.object(), v.get()) < 0) throw_error();
    }

    Obj operator[](const Obj& key) const { return steal(run_python(PyObject_GetItem, get(), key.get())); }
    Obj operator[](Lit key) const { return steal(run_python(PyObject_GetItem, get(), key.object())); }
    Obj operator[](Py_ssize_t i) const;
    void setitem(const Obj& key, const Obj& v) const {
        if (run_python(PyObject_SetItem, get(), key.get(), v.get()) < 0) throw_error();
    }
    void setitem(Lit key, const Obj& v) const {
        if (run_python(PyObject_SetItem, get(), key.object(), v.get()) < 0) throw_error();
    }

    // self(args...) and self.method(args...); keywords as kw("name", value),
    // after the positional arguments.
    template <typename... A> Obj operator()(A&&... a) const;
    template <typename... A> Obj call(Lit method, A&&... a) const;
    template <typename... A> Obj call(const Obj& method, A&&... a) const;

private:
    [[noreturn]] static void empty_use();

    PyObject* p_ = nullptr;
};

inline bool Obj::hasattr(Lit name) const {
    PyObject* v = run_python(PyObject_GetAttr, get(), name.object());
    if (v) {
        let_go(v);
        return true;
    }
    if (!PyErr_ExceptionMatches(PyExc_AttributeError)) throw_error();
    PyErr_Clear();
    return false;
}

// ---- conversions -------------------------------------------------------------------

inline Obj none() { return Obj::borrow(Py_None); }
inline Obj py(bool v) { return Obj::borrow(v ? Py_True : Py_False); }
inline Obj py(int v) { return Obj::steal(PyLong_FromLongLong(v)); }
inline Obj py(long v) { return Obj::steal(PyLong_FromLongLong(v)); }
inline Obj py(long long v) { return Obj::steal(PyLong_FromLongLong(v)); }
inline Obj py(double v) { return Obj::steal(PyFloat_FromDouble(v)); }
// A literal: its kept text.
template <size_t N> Obj py(const char (&s)[N]) { return Obj::borrow(Lit(s).object()); }
inline Obj py(Lit s) { return Obj::borrow(s.object()); }
// A text behind a pointer (not a literal): a new object each time.  A
// template, so that a literal still picks the kept text above and a pointer
// never turns into True.
template <typename T, std::enable_if_t<std::is_same_v<T, const char*> || std::is_same_v<T, char*>, int> = 0>
Obj py(T s) {
    return Obj::steal(PyUnicode_FromString(s));
}
// Any other text: a new object each time.
inline Obj py(std::string_view s) {
    return Obj::steal(PyUnicode_FromStringAndSize(s.data(), static_cast<Py_ssize_t>(s.size())));
}
inline Obj py(const std::string& s) { return py(std::string_view(s)); }
inline const Obj& py(const Obj& o) { return o; }
inline Obj py(Obj&& o) { return std::move(o); }

// UTF-8 copy of a Python text (raises TypeError through the C API for non-texts).
inline std::string utf8(const Obj& o) {
    Py_ssize_t n = 0;
    const char* s = PyUnicode_AsUTF8AndSize(o.get(), &n);
    if (!s) throw_error();
    return std::string(s, static_cast<size_t>(n));
}

// ---- Python semantics --------------------------------------------------------------

inline bool truthy(const Obj& o) {
    int r = run_python(PyObject_IsTrue, o.get());
    if (r < 0) throw_error();
    return r == 1;
}
inline Obj str(const Obj& o) { return Obj::steal(run_python(PyObject_Str, o.get())); }
inline Obj repr(const Obj& o) { return Obj::steal(run_python(PyObject_Repr, o.get())); }
// format(o, "") -- what an f-string makes of `{o}`.
inline Obj format(const Obj& o) { return Obj::steal(run_python(PyObject_Format, o.get(), nullptr)); }
inline Py_ssize_t len(const Obj& o) {
    Py_ssize_t n = run_python(PyObject_Length, o.get());
    if (n < 0) throw_error();
    return n;
}
inline bool isinstance(const Obj& o, const Obj& cls) {
    int r = run_python(PyObject_IsInstance, o.get(), cls.get());
    if (r < 0) throw_error();
    return r == 1;
}
// `item in container`: identity, then equality, as the containers test.
inline bool contains(const Obj& container, const Obj& item) {
    int r = run_python(PySequence_Contains, container.get(), item.get());
    if (r < 0) throw_error();
    return r == 1;
}

// `a <op> b` and then bool() of the result, exactly as the Python operators.
inline bool compare(const Obj& a, const Obj& b, int op) {
    return truthy(Obj::steal(run_python(PyObject_RichCompare, a.get(), b.get(), op)));
}
template <typename T> bool operator<(const Obj& a, const T& b) { return compare(a, py(b), Py_LT); }
template <typename T> bool operator<=(const Obj& a, const T& b) { return compare(a, py(b), Py_LE); }
template <typename T> bool operator>(const Obj& a, const T& b) { return compare(a, py(b), Py_GT); }
template <typename T> bool operator>=(const Obj& a, const T& b) { return compare(a, py(b), Py_GE); }
template <typename T> bool operator==(const Obj& a, const T& b) { return compare(a, py(b), Py_EQ); }
template <typename T> bool operator!=(const Obj& a, const T& b) { return compare(a, py(b), Py_NE); }

namespace detail {
// `a <op> b` through the number protocol's `op`.
template <typename T> Obj number(PyObject* (*op)(PyObject*, PyObject*), const Obj& a, const T& b) {
    return Obj::steal(run_python(op, a.get(), py(b).get()));
}
}  // namespace detail

template <typename T> Obj operator+(const Obj& a, const T& b) { return detail::number(PyNumber_Add, a, b); }
template <typename T> Obj operator-(const Obj& a, const T& b) { return detail::number(PyNumber_Subtract, a, b); }
template <typename T> Obj operator*(const Obj& a, const T& b) { return detail::number(PyNumber_Multiply, a, b); }
// a / b (true division) and a | b
template <typename T> Obj operator/(const Obj& a, const T& b) { return detail::number(PyNumber_TrueDivide, a, b); }
template <typename T> Obj operator|(const Obj& a, const T& b) { return detail::number(PyNumber_Or, a, b); }
// a // b
template <typename T> Obj floor_div(const Obj& a, const T& b) { return detail::number(PyNumber_FloorDivide, a, b); }

inline Obj Obj::operator[](Py_ssize_t i) const { return steal(run_python(PySequence_GetItem, get(), i)); }

// ---- calls -------------------------------------------------------------------------

// A keyword argument: f(a, kw("timeout", 3)).
struct Kw {
    PyObject* name;  // a kept literal text
    Obj value;
};
template <typename T> Kw kw(Lit name, T&& v) { return Kw{name.object(), Obj(py(std::forward<T>(v)))}; }

namespace detail {
template <typename T> constexpr bool is_kw = std::is_same_v<std::decay_t<T>, Kw>;

// True when no positional argument follows a keyword argument.
template <typename... A> constexpr bool keywords_last() {
    bool seen_kw = false, ok = true;
    ((seen_kw = seen_kw || is_kw<A>, ok = ok && (is_kw<A> || !seen_kw)), ...);
    return ok;
}

template <typename T> Obj arg_value(T&& v) {
    if constexpr (is_kw<T>) return std::move(v.value);
    else return Obj(py(std::forward<T>(v)));
}

// Calls callable(args...) or, with `self`, the method `name` of self, with
// the argument vector on the stack.
template <typename... A> Obj vectorcall(PyObject* callable, PyObject* self, PyObject* name, A&&... a) {
    static_assert(keywords_last<A...>(), "keyword arguments must follow the positional ones");
    constexpr size_t n = sizeof...(A);
    constexpr size_t nkw = (size_t{0} + ... + size_t{is_kw<A>});
    PyObject* kwnames_in[nkw + 1] = {nullptr};
    size_t k = 0;
    [[maybe_unused]] auto take_name = [&](const auto& x) {
        if constexpr (is_kw<decltype(x)>) kwnames_in[k++] = x.name;
    };
    (take_name(a), ...);
    // held[0] stays empty: slot 0 is free for PY_VECTORCALL_ARGUMENTS_OFFSET.
    const Obj held[n + 1] = {Obj(), arg_value(std::forward<A>(a))...};
    PyObject* slots[n + 2] = {};
    size_t at = 1;
    if (self) slots[at++] = self;
    for (size_t i = 1; i <= n; ++i) slots[at++] = held[i].get();
    Obj kwnames;
    if constexpr (nkw > 0) {
        kwnames = Obj::steal(PyTuple_New(static_cast<Py_ssize_t>(nkw)));
        for (size_t j = 0; j < nkw; ++j) {
            Py_INCREF(kwnames_in[j]);
            PyTuple_SET_ITEM(kwnames.get(), static_cast<Py_ssize_t>(j), kwnames_in[j]);
        }
    }
    PyObject* names = nkw > 0 ? kwnames.get() : nullptr;
    const size_t npos = (self ? 1 : 0) + n - nkw;
    const size_t nargsf = npos | PY_VECTORCALL_ARGUMENTS_OFFSET;
    if (self) return Obj::steal(run_python(PyObject_VectorcallMethod, name, slots + 1, nargsf, names));
    return Obj::steal(run_python(PyObject_Vectorcall, callable, slots + 1, nargsf, names));
}
}  // namespace detail

template <typename... A> Obj Obj::operator()(A&&... a) const {
    if constexpr (sizeof...(A) == 0) return steal(run_python(PyObject_CallNoArgs, get()));
    else return detail::vectorcall(get(), nullptr, nullptr, std::forward<A>(a)...);
}

template <typename... A> Obj Obj::call(Lit method, A&&... a) const {
    return detail::vectorcall(nullptr, get(), method.object(), std::forward<A>(a)...);
}

template <typename... A> Obj Obj::call(const Obj& method, A&&... a) const {
    return detail::vectorcall(nullptr, get(), method.get(), std::forward<A>(a)...);
}

// ---- containers --------------------------------------------------------------------

template <typename... A> Obj tuple(A&&... a) {
    Obj t = Obj::steal(PyTuple_New(sizeof...(A)));
    Py_ssize_t i = 0;
    ((PyTuple_SET_ITEM(t.get(), i++, Obj(py(std::forward<A>(a))).release())), ...);
    return t;
}
template <typename... A> Obj list(A&&... a) {
    Obj l = Obj::steal(PyList_New(sizeof...(A)));
    Py_ssize_t i = 0;
    ((PyList_SET_ITEM(l.get(), i++, Obj(py(std::forward<A>(a))).release())), ...);
    return l;
}
inline Obj dict() { return Obj::steal(PyDict_New()); }
// l.append(v): the list's own append for anything but an exact list.
inline void append(const Obj& l, const Obj& v) {
    if (PyList_CheckExact(l.get())) {
        if (PyList_Append(l.get(), v.get()) < 0) throw_error();
    } else {
        l.call("append", v);
    }
}

// Range-for over any iterable: for (Obj x : iterate(seq)) ...
class Iterate {
public:
    explicit Iterate(const Obj& iterable) : it_(Obj::steal(run_python(PyObject_GetIter, iterable.get()))) {}
    class iterator {
    public:
        explicit iterator(PyObject* it) : it_(it) { advance(); }
        iterator() = default;
        const Obj& operator*() const { return cur_; }
        iterator& operator++() {
            advance();
            return *this;
        }
        bool operator!=(const iterator& o) const { return cur_.empty() != o.cur_.empty(); }

    private:
        void advance() {
            PyObject* n = run_python(PyIter_Next, it_);
            if (!n && PyErr_Occurred()) throw_error();
            cur_ = n ? Obj::steal(n) : Obj();
        }
        PyObject* it_ = nullptr;
        Obj cur_;
    };
    iterator begin() const { return iterator(it_.get()); }
    iterator end() const { return iterator(); }

private:
    Obj it_;
};
inline Iterate iterate(const Obj& iterable) { return Iterate(iterable); }

// ---- text --------------------------------------------------------------------------

namespace detail {
template <size_t N> Obj cat_piece(const char (&s)[N]) { return py(s); }
inline Obj cat_piece(Lit s) { return py(s); }
inline Obj cat_piece(std::string_view s) { return py(s); }
inline Obj cat_piece(const Obj& o) { return format(o); }
template <typename T, typename = std::enable_if_t<std::is_arithmetic_v<T>>> Obj cat_piece(T v) {
    return format(py(v));
}
}  // namespace detail

// f"{a}{b}...": literals as they stand, every value formatted as an
// f-string formats it (format(value, "")).
template <typename... A> Obj cat(const A&... a) {
    Obj pieces = Obj::steal(PyTuple_New(sizeof...(A)));
    Py_ssize_t i = 0;
    ((PyTuple_SET_ITEM(pieces.get(), i++, detail::cat_piece(a).release())), ...);
    return Obj::steal(PyUnicode_Join(Lit("").object(), pieces.get()));
}

}  // namespace kestrune::python
