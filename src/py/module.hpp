// The module namespace as the function bodies see it, and the declaration of
// a public function: its name, parameters with defaults and help text,
// written once, right above the body it binds.
#pragma once

#include "obj.hpp"

#include <cstddef>
#include <exception>
#include <iterator>
#include <new>
#include <utility>

namespace kestrune::python {

// Handle on the module: names are looked up in its namespace when they are
// used, then among the module's builtins (its `__builtins__`, as for a def,
// or the builtins it started with when the namespace has none), so a script
// that rebinds a name changes what every body does from then on.  A
// namespace that the collector has cleared reads as an empty one.
class Module {
public:
    explicit Module(PyObject* m) noexcept : m_(m) {}
    PyObject* get() const noexcept { return m_; }

    Obj global(Lit name) const { return global(name.object()); }
    Obj global(const Obj& name) const { return global(name.get()); }
    void set(Lit name, const Obj& value) const;

    // print(...) through whatever `print` the namespace holds now.
    template <typename... A> void print(A&&... a) const { global("print")(std::forward<A>(a)...); }

    // time.sleep(seconds) through the namespace's `time`.
    template <typename T> void sleep(T&& seconds) const { global("time").call("sleep", std::forward<T>(seconds)); }

private:
    Obj global(PyObject* name) const;
    PyObject* m_;
};

// ---- declarations of public functions ---------------------------------------------

// A parameter's default, as the declaration writes it: `required`, `None`,
// True/False, a whole number, a float, a text, or a deployment setting.
struct Required {};
inline constexpr Required required{};
struct NoneValue {};
inline constexpr NoneValue None{};
// Read once at start-up from the environment (through os.environ); the
// fallback when the variable is unset or empty.
struct Setting {
    const char* variable;
    const char* fallback;
};
// setting("KESTRUNE_...", "placeholder"): a default read from the environment.
constexpr Setting setting(const char* variable, const char* fallback) { return Setting{variable, fallback}; }

struct Default {
    enum Kind { Required, None, Bool, Int, Float, Text, Setting } kind = Required;
    long long i = 0;
    double f = 0.0;
    const char* s = nullptr;         // Text: the text; Setting: the variable
    const char* fallback = nullptr;  // Setting: value when the variable is unset or empty

    constexpr Default(python::Required) {}
    constexpr Default(NoneValue) : kind(None) {}
    constexpr Default(bool v) : kind(Bool), i(v ? 1 : 0) {}
    constexpr Default(int v) : kind(Int), i(v) {}
    constexpr Default(double v) : kind(Float), f(v) {}
    constexpr Default(const char* v) : kind(Text), s(v) {}
    constexpr Default(python::Setting v) : kind(Setting), s(v.variable), fallback(v.fallback) {}
};

struct Param {
    const char* name;
    Default dflt;
};

// A parameter whose Python name cannot be a C++ name (`template`):
// (tmpl, Named("template", required)).
struct Named {
    constexpr Named(const char* n, Default d) : name(n), dflt(d) {}
    const char* name;
    Default dflt;
};
constexpr Param param(const char* name, Default d) { return Param{name, d}; }
constexpr Param param(const char*, Named n) { return Param{n.name, n.dflt}; }

constexpr int kMaxParams = 12;

using Body = Obj (*)(Module, PyObject* const*);

// One public function definition.
struct Row {
    const char* name;
    const Param* params;
    int nparams;
    const char* help;  // nullptr: no help text
    Body body;
};

namespace detail {
template <typename Sig, Sig F> struct Adapt;
template <typename... Ps, Obj (*F)(Module, Ps...)> struct Adapt<Obj (*)(Module, Ps...), F> {
    static constexpr size_t arity = sizeof...(Ps);
    static Obj call(Module m, PyObject* const* a) { return call_(m, a, std::index_sequence_for<Ps...>{}); }
    template <size_t... I> static Obj call_(Module m, PyObject* const* a, std::index_sequence<I...>) {
        return F(m, Obj::borrow(a[I])...);
    }
};

template <const auto& Params, auto F> constexpr Row make_row(const char* name, const char* help) {
    constexpr size_t n = std::size(Params);
    static_assert(n <= static_cast<size_t>(kMaxParams), "too many parameters");
    static_assert(Adapt<decltype(F), F>::arity == n, "the body's parameters differ from the declaration");
    return Row{name, Params, static_cast<int>(n), help, &Adapt<decltype(F), F>::call};
}
template <auto F> constexpr Row make_row0(const char* name, const char* help) {
    return Row{name, nullptr, 0, help, &Adapt<decltype(F), F>::call};
}
}  // namespace detail

// ---- the declaration macros ----------------------------------------------------------
//
//     KESTRUNE_DECLARE(extract_text,
//         "Help text, or no_help.",
//         (driver, required), (xpaths, required), (max_retries, 3), (retry_delay, 1), (waittime, 3));
//     Obj extract_text(Module m, Obj driver, Obj xpaths, Obj max_retries, Obj retry_delay, Obj waittime) {
//         ... the body: `m` is the module, each parameter an Obj ...
//     }
//
// The declaration stands right above the body: the Python name, the help
// text and the parameters with their defaults.  It declares the body and
// defines the row `extract_text_row` that the module body list
// (module_body.hpp) places; the body is a plain C++ function of the same
// name, with one Obj per parameter, in order (the compiler checks the
// count).  A parameter the body never reads is marked there with
// [[maybe_unused]] and a few words.  KESTRUNE_DECLARE0 declares a function
// without parameters.

// The help text of a function that has none (its __doc__ is None).
inline constexpr const char* no_help = nullptr;

#define KS_EXPAND(x) x
#define KS_APPLY(M, args) KS_EXPAND(M args)
#define KS_FE_1(M, x) KS_APPLY(M, x)
#define KS_FE_2(M, x, ...) KS_APPLY(M, x) KS_EXPAND(KS_FE_1(M, __VA_ARGS__))
#define KS_FE_3(M, x, ...) KS_APPLY(M, x) KS_EXPAND(KS_FE_2(M, __VA_ARGS__))
#define KS_FE_4(M, x, ...) KS_APPLY(M, x) KS_EXPAND(KS_FE_3(M, __VA_ARGS__))
#define KS_FE_5(M, x, ...) KS_APPLY(M, x) KS_EXPAND(KS_FE_4(M, __VA_ARGS__))
#define KS_FE_6(M, x, ...) KS_APPLY(M, x) KS_EXPAND(KS_FE_5(M, __VA_ARGS__))
#define KS_FE_7(M, x, ...) KS_APPLY(M, x) KS_EXPAND(KS_FE_6(M, __VA_ARGS__))
#define KS_FE_8(M, x, ...) KS_APPLY(M, x) KS_EXPAND(KS_FE_7(M, __VA_ARGS__))
#define KS_FE_9(M, x, ...) KS_APPLY(M, x) KS_EXPAND(KS_FE_8(M, __VA_ARGS__))
#define KS_FE_10(M, x, ...) KS_APPLY(M, x) KS_EXPAND(KS_FE_9(M, __VA_ARGS__))
#define KS_FE_11(M, x, ...) KS_APPLY(M, x) KS_EXPAND(KS_FE_10(M, __VA_ARGS__))
#define KS_FE_12(M, x, ...) KS_APPLY(M, x) KS_EXPAND(KS_FE_11(M, __VA_ARGS__))
#define KS_FE_13(M, x, ...) KS_APPLY(M, x) KS_EXPAND(KS_FE_12(M, __VA_ARGS__))
#define KS_PICK(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, NAME, ...) NAME
#define KS_FOR_EACH(M, ...)                                                                             \
    KS_EXPAND(KS_PICK(__VA_ARGS__, KS_FE_13, KS_FE_12, KS_FE_11, KS_FE_10, KS_FE_9, KS_FE_8, KS_FE_7, \
                      KS_FE_6, KS_FE_5, KS_FE_4, KS_FE_3, KS_FE_2, KS_FE_1)(M, __VA_ARGS__))

#define KS_PARAM_ENTRY(NAME, DEFAULT)        \
    ::kestrune::python::param(#NAME, [] {     \
        using namespace ::kestrune::python; \
        return DEFAULT;                       \
    }()),
#define KS_PARAM_TYPE(NAME, DEFAULT) , ::kestrune::python::Obj

#define KESTRUNE_DECLARE(NAME, HELP, ...)                                                                \
    ::kestrune::python::Obj NAME(::kestrune::python::Module KS_FOR_EACH(KS_PARAM_TYPE, __VA_ARGS__));    \
    constexpr ::kestrune::python::Param NAME##_params[] = {KS_FOR_EACH(KS_PARAM_ENTRY, __VA_ARGS__)};    \
    extern const ::kestrune::python::Row NAME##_row =                                                  \
        ::kestrune::python::detail::make_row<NAME##_params, &NAME>(#NAME, HELP)

#define KESTRUNE_DECLARE0(NAME, HELP)                  \
    ::kestrune::python::Obj NAME(::kestrune::python::Module); \
    extern const ::kestrune::python::Row NAME##_row = ::kestrune::python::detail::make_row0<&NAME>(#NAME, HELP)

// ---- binding calls ---------------------------------------------------------------------

// The module's state (its PyModuleDef's m_size is sizeof(State)): what the
// functions read at call time -- each function's parameter names (interned)
// and defaults, kMaxParams slots per body item -- the method definitions
// the function objects point at, one per body item, and the objects the
// bodies share that are not in the namespace.  All of it stays until the
// module is freed: a function may be called after the collector has cleared
// its module (from a weak reference's callback, or a finaliser at teardown),
// and then it runs as a def would, whose code and builtins outlive its
// emptied namespace.  Only the namespace goes with the clear.
struct State {
    PyObject** names;
    PyObject** defaults;   // nullptr where a parameter is required
    PyMethodDef* methods;
    PyObject* secret_list;  // the list class whose items are typed but never printed
    // The builtins the module started with, which a call uses when its
    // namespace has no `__builtins__`, as a def keeps those it was made with.
    PyObject* builtins;
    // re.sub as the re module defines it, for which the text clean-up has a
    // native stand-in; nullptr when something else stood in its place at
    // start-up.
    PyObject* stock_re_sub;
    // The interpreter's routine that finds the parameter a misspelt keyword
    // is close to (CPython 3.13 and later; nullptr before).
    PyObject* suggest;
};

inline State* state_of(PyObject* module) { return static_cast<State*>(PyModule_GetState(module)); }

// Binds a call's arguments like a Python def would, raising its TypeError
// texts, then runs the body.  `slot` selects the function's row of the
// state arrays.  Nothing leaves it but the unwind of a thread that the
// interpreter ends at exit (obj.hpp).
PyObject* bind_and_run(const Row& row, size_t slot, PyObject* module, PyObject* const* args, Py_ssize_t nargs,
                       PyObject* kwnames);

// Makes the interned parameter names of a row into `out`.
void make_names(const Row& row, PyObject** out);

// Makes the default objects of a row into `out` (nullptr for required ones).
void make_defaults(const Row& row, PyObject** out);

// The interpreter's routine that names the parameter a misspelt keyword is
// close to, a new reference (CPython 3.13 and later; nullptr before).
PyObject* make_suggest();

// The docstring "name($module, a, b=3)\n--\n\n" + help, kept for the process.
const char* make_doc(const Row& row, PyObject* const* defaults);

namespace detail {
// What a C++ failure other than a Python error (out of memory, a standard
// library error) becomes: the Python error its catch chose, set once the
// catch has ended.
class CppFailure {
public:
    void out_of_memory() noexcept { memory_ = true; }
    void keep(const char* what) noexcept;  // SystemError(what)
    void raise() const noexcept;

private:
    bool memory_ = false;
    // Set by keep() only, which every path to raise() takes first; not
    // filled on the way in, which every call takes.
    char text_[256];
};
}  // namespace detail

// Runs a body called from Python: a failure becomes the Python error the
// caller sees, and the result null.  The unwind of a thread that the
// interpreter ends at exit goes on through.
template <typename F> PyObject* guarded(F&& f) {
    Caught failed;
    detail::CppFailure other;
    try {
        return f().release();
    } catch (PyError& e) {
        failed.take(e);
    } catch (const std::bad_alloc&) {
        other.out_of_memory();
    } catch (const std::exception& e) {
        other.keep(e.what());
#if KESTRUNE_FORCED_UNWIND
    } catch (abi::__forced_unwind&) {
        throw;
#endif
    } catch (...) {
        other.keep("unexpected C++ exception");
    }
    if (failed) failed.restore();
    else other.raise();
    return nullptr;
}

}  // namespace kestrune::python
