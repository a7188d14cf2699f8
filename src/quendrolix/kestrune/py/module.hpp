// The module namespace as the function bodies see it, and the function table
// from which the public functions are made.
#pragma once

#include "fixed.hpp"
#include "obj.hpp"

#include <cstddef>
#include <utility>

namespace kestrune::python {

// Handle on the module: names are looked up in its namespace when they are
// used, then among the builtins, so a script that rebinds a name changes what
// every body does from then on.
class Module {
public:
    explicit Module(PyObject* m) noexcept : m_(m) {}
    PyObject* get() const noexcept { return m_; }

    Obj global(const char* name) const;
    Obj global(const Obj& name) const;
    void set(const char* name, const Obj& value) const;

    // print(...) through whatever `print` the namespace holds now.
    template <typename... A> void print(A&&... a) const { global(fixed("print"))(std::forward<A>(a)...); }

    // time.sleep(seconds) through the namespace's `time`.
    template <typename T> void sleep(T&& seconds) const {
        global(fixed("time")).call(fixed("sleep"), std::forward<T>(seconds));
    }

private:
    PyObject* m_;
};

// ---- function table ------------------------------------------------------------

// A default value, described at compile time and made once per start-up.
struct Default {
    enum Kind { Required, None, Bool, Int, Float, Text, Setting } kind = Required;
    long long i = 0;
    double f = 0.0;
    const char* s = nullptr;  // Text: the text; Setting: the environment variable
    const char* fallback = nullptr;  // Setting: value when the variable is unset or empty
};
constexpr Default required() { return Default{}; }
constexpr Default d_none() { return Default{Default::None}; }
constexpr Default d_bool(bool v) { return Default{Default::Bool, v ? 1 : 0}; }
constexpr Default d_int(long long v) { return Default{Default::Int, v}; }
constexpr Default d_float(double v) { return Default{Default::Float, 0, v}; }
constexpr Default d_text(const char* v) { return Default{Default::Text, 0, 0.0, v}; }
constexpr Default d_setting(const char* var, const char* fallback) {
    return Default{Default::Setting, 0, 0.0, var, fallback};
}

struct Param {
    const char* name;
    Default dflt;
};

constexpr int kMaxParams = 12;

using Body = Obj (*)(Module, PyObject* const*);

struct Row {
    const char* name;
    const Param* params;
    int nparams;
    const char* help;  // nullptr: no help text
    Body body;
    int arity;  // parameters the body takes; checked against nparams at start-up
};

namespace detail {
template <typename Sig, Sig F> struct Adapt;
template <typename... Ps, Obj (*F)(Module, Ps...)> struct Adapt<Obj (*)(Module, Ps...), F> {
    static constexpr int arity = static_cast<int>(sizeof...(Ps));
    static Obj call(Module m, PyObject* const* a) { return call_(m, a, std::index_sequence_for<Ps...>{}); }
    template <size_t... I> static Obj call_(Module m, PyObject* const* a, std::index_sequence<I...>) {
        return F(m, Obj::borrow(a[I])...);
    }
};
}  // namespace detail

// Turns `Obj f(Module, Obj a, Obj b, ...)` into a table body.
template <auto F> constexpr Body body_of = &detail::Adapt<decltype(F), F>::call;
template <auto F> constexpr int arity_of = detail::Adapt<decltype(F), F>::arity;

// Per-module data the functions need at call time: each row's parameter
// names (interned) and defaults, kMaxParams slots per row.
struct State {
    PyObject** names;
    PyObject** defaults;  // nullptr where a parameter is required
    int rows;
};

// Binds a call's arguments like a Python def would, raising its TypeError
// texts, then runs the row's body.  `row_index` selects the row of `table`.
PyObject* dispatch(const Row* table, int row_index, PyObject* module, PyObject* const* args,
                   Py_ssize_t nargs, PyObject* kwnames) noexcept;

// Makes the interned parameter names of one row into `out`.
void make_names(const Row& row, PyObject** out);

// The docstring "name($module, a, b=3)\n--\n\n" + help, kept for the process.
const char* make_doc(const Row& row, PyObject* const* defaults);

// Makes the default objects of one row into `out` (nullptr for required ones).
void make_defaults(const Row& row, PyObject** out);

// Runs a body, turning C++ failures into a Python error.
template <typename F> PyObject* guarded(F&& f) noexcept {
    try {
        return f().release();
    } catch (const PyError&) {
        return nullptr;
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
        return nullptr;
    } catch (const std::exception& e) {
        PyErr_SetString(PyExc_SystemError, e.what());
        return nullptr;
    } catch (...) {
        PyErr_SetString(PyExc_SystemError, "unexpected C++ exception");
        return nullptr;
    }
}

}  // namespace kestrune::python
