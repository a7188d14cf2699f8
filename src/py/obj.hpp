// Owning references to Python objects, the Python error as a C++ exception,
// and the small set of operations the function bodies are written with.
//
// Every failing C API call throws PyError, which takes the pending Python
// exception over.  A body handles it as an `except` clause does, in three
// steps: the catch block only takes the error out, and the handler runs
// after the catch has ended, in the `if` that makes the error the exception
// being handled:
//
//     Caught failed;
//     try {
//         ...
//     } catch (Ordinary& e) {                  // except Exception:
//         failed.take(e);
//     }
//     if (Except e{failed}) {
//         ...                                  //     the handler
//     }
//
// A named class is matched in the handler, where Python matches it:
//
//     } catch (PyError& e) {                   // except TimeoutException:
//         missed.take(e);
//     }
//     if (Except e{missed}) {
//         if (!e.matches(m.global("TimeoutException"))) e.raise();
//         ...
//     }
//
// So no Python code ever runs while the C++ runtime records a caught
// exception: code that the module does not call (a finaliser that a
// collection runs, a greenlet switch inside it) finds nothing of the
// module's in the middle of a catch.  The shipped build reads nothing of
// that record; the test command's build (KESTRUNE_CHECK_CATCHES, below)
// asks std::current_exception() at each call into Python made through
// run_python or run_or_stop, and stops the process if a catch is running.
// `return`, `break` and `continue` in a handler mean what they mean in
// Python's.
//
// `e.raise()` re-raises the very same exception object; at the function
// boundary it goes back into the interpreter unchanged.  While the handler
// runs, its error is the exception being handled (sys.exception()), so an
// error raised there gets it as its __context__, as in Python.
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
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace kestrune::python {

class Obj;

// ---- the rule: no Python code inside a catch ---------------------------------------------
//
// A build made with KESTRUNE_CHECK_CATCHES (the test command's) checks it at
// each call into Python made through run_python or run_or_stop: a handler
// written inside its catch stops the process with a fatal error that names
// the rule.  Other builds check nothing.
#if KESTRUNE_CHECK_CATCHES
[[noreturn]] void python_inside_a_catch() noexcept;
inline void entering_python() noexcept {
    if (std::current_exception()) python_inside_a_catch();
}
#else
inline void entering_python() noexcept {}
#endif

// fn(args...): a C API call that may run Python code.
template <typename R, typename... P, typename... A> R run_python(R (*fn)(P...), A... args) {
    entering_python();
    return fn(args...);
}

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

// Readies what the layer reads of the interpreter, and the unwinder linked
// into the module for threads that the interpreter ends at exit
// (error.cpp).  Once a process; start-up calls it.
void ready_exceptions();

#if KESTRUNE_FORCED_UNWIND
// Waits for good: the process ends around the thread.
[[noreturn]] void stop_thread() noexcept;
#endif

// Runs f, which may run a finaliser, in a frame that cannot pass an unwind
// on (a destructor, a noexcept function): if the interpreter ends the
// thread inside it, the thread stops there.
template <typename F> void run_or_stop(F&& f) noexcept {
    entering_python();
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

// PyErr_Clear(): letting go of the pending exception may run its finaliser,
// in this frame, which cannot pass an unwind on.
inline void clear_error() noexcept {
    run_or_stop([] { PyErr_Clear(); });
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

// ---- the Python error as a C++ exception -----------------------------------------

// Throws the pending Python error: an Ordinary when it is an Exception, a
// plain PyError otherwise.
[[noreturn]] void throw_error();

// A Python exception on its way out of a function: it owns the exception
// object and changes nothing of the thread's state, so that a finaliser run
// on its way (a value let go of as it leaves) sees the caller's handled
// exception, as in Python.  A catch takes it over with Caught::take.
class PyError {
public:
    PyError(PyError&& other) noexcept : exc_(other.exc_) { other.exc_ = nullptr; }
    // A copy shares the exception (a throw may copy the thrown object).
    PyError(const PyError& other) noexcept : exc_(other.exc_) { Py_XINCREF(exc_); }
    PyError& operator=(const PyError&) = delete;
    ~PyError() { let_go_x(exc_); }

protected:
    // Takes over `exc`, a normalised exception instance (a new reference).
    explicit PyError(PyObject* exc) noexcept : exc_(exc) {}

private:
    friend class Caught;
    friend void throw_error();
    friend class Except;
    [[noreturn]] static void throw_new(PyObject* exc);

    PyObject* exc_;  // normalised instance, traceback attached; null once taken
};

// An error that `except Exception:` catches: the type is chosen when the
// exception is taken from the error indicator, so `catch (Ordinary& e)` lets
// interrupts and exit requests (KeyboardInterrupt, SystemExit, GeneratorExit)
// pass by construction.
class Ordinary final : public PyError {
    using PyError::PyError;
    friend class PyError;
};

// The error a catch took out, held for the handler that follows the catch.
class Caught {
public:
    Caught() noexcept = default;
    Caught(const Caught&) = delete;
    Caught& operator=(const Caught&) = delete;
    ~Caught() { let_go_x(exc_); }

    // In the catch block, which does nothing else: takes the error over.
    // Runs no Python code.  The handler that follows each catch empties it.
    void take(PyError& e) noexcept {
        exc_ = e.exc_;
        e.exc_ = nullptr;
    }
    explicit operator bool() const noexcept { return exc_ != nullptr; }

    // At a function boundary: hands the error back to the interpreter as
    // the pending exception.  Runs no Python code: nothing is pending there
    // to be let go of (a thrown error was taken out of the indicator, and a
    // finaliser leaves the indicator as it found it).
    void restore() noexcept;

private:
    friend class Except;
    PyObject* exc_ = nullptr;
};

// What one exception state item holds (null pointers: nothing is handled
// there), as a set of new references.
struct SavedItem {
#if PY_VERSION_HEX >= 0x030B0000
    PyObject* value = nullptr;
#else
    PyObject *type = nullptr, *value = nullptr, *traceback = nullptr;
#endif
};

// `except ...:` -- the handler of the error that a catch took out, declared
// in the condition of the `if` that holds the handler (see the top of this
// file); false when the catch took nothing.  For the life of the `if` the
// error is the exception being handled, kept where Python keeps it: in the
// thread's current exception state item (a generator or coroutine that is
// running has an item of its own, and so has a greenlet, which greenlet
// swaps).  At its start it remembers what that item itself holds (an empty
// item is remembered as empty, not as whatever an item further down holds)
// and at its end puts exactly that back, also when a new error leaves the
// handler, whatever Python code it called did to the item meanwhile.
class Except {
public:
    explicit Except(Caught& caught) noexcept;
    ~Except();
    Except(const Except&) = delete;
    Except& operator=(const Except&) = delete;
    explicit operator bool() const noexcept { return exc_ != nullptr; }

    // `except cls:` -- cls is an exception class or a tuple of them; any
    // other value raises Python's TypeError, as the except clause does.
    bool matches(PyObject* cls) const;
    bool matches(const Obj& cls) const;
    // The exception object (`except ... as e`).
    Obj value() const;
    // `raise`: the same exception object again.
    [[noreturn]] void raise() const;

private:
    PyObject* exc_;  // borrowed: the item, or a nested handler's remembered item, holds it
    SavedItem outer_;
};

// Raises `type(message)` as a C++ throw.
[[noreturn]] void raise(PyObject* type, const char* message);
[[noreturn]] void raise(PyObject* type, const Obj& message);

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
    clear_error();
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
