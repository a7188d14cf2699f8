#include "module.hpp"

#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace kestrune::python {

// ---- namespace lookups -----------------------------------------------------------

namespace {

// A module's namespace (borrowed): null once the collector has cleared the
// module.  The field PyModule_GetDict reads, which a debug build of the
// interpreter checks is there.
PyObject* namespace_of(PyObject* module) noexcept {
    return *reinterpret_cast<PyObject**>(reinterpret_cast<char*>(module) + Py_TYPE(module)->tp_dictoffset);
}

// The builtins of a call (borrowed): the namespace's `__builtins__` (a
// mapping, or a module whose namespace is used), or, where it has none, the
// builtins the module started with.  Null when they are a module that the
// collector has cleared: nothing is found there.  Builtins other than those
// the module keeps are held in `hold` for the lookup, which may run code of
// the script's that rebinds `__builtins__`.
PyObject* builtins_of(PyObject* module, PyObject* globals, Obj& hold) {
    PyObject* kept = state_of(module)->builtins;
    PyObject* b = globals ? run_python(PyDict_GetItemWithError, globals, Lit("__builtins__").object()) : nullptr;
    if (!b) {
        if (PyErr_Occurred()) throw_error();
        b = kept;
    } else if (b != kept) {
        hold = Obj::borrow(b);
    }
    if (b && PyModule_Check(b)) b = namespace_of(b);
    return b;
}

}  // namespace

Obj Module::global(PyObject* name) const {
    PyObject* globals = namespace_of(m_);
    if (globals) {
        // A lookup may compare the name with a key of the script's (its __eq__).
        PyObject* v = run_python(PyDict_GetItemWithError, globals, name);
        if (v) return Obj::borrow(v);
        if (PyErr_Occurred()) throw_error();
    }
    Obj hold;
    PyObject* builtins = builtins_of(m_, globals, hold);
    if (builtins && PyDict_CheckExact(builtins)) {
        PyObject* v = run_python(PyDict_GetItemWithError, builtins, name);
        if (v) return Obj::borrow(v);
        if (PyErr_Occurred()) throw_error();
    } else if (builtins) {
        // A mapping of another kind: its own lookup, KeyError meaning absent.
        PyObject* v = run_python(PyObject_GetItem, builtins, name);
        if (v) return Obj::steal(v);
        if (!PyErr_ExceptionMatches(PyExc_KeyError)) throw_error();
        clear_error();
    }
    PyErr_Format(PyExc_NameError, "name '%U' is not defined", name);
    throw_error();
}

void Module::set(Lit name, const Obj& value) const {
    // The value it replaces may be let go of here, and run a finaliser.
    if (run_python(PyObject_SetAttr, m_, name.object(), value.get()) < 0) throw_error();
}

// ---- the argument binder -----------------------------------------------------------

namespace {

// "'a'", "'a' and 'b'", "'a', 'b', and 'c'" -- the way a def lists missing names.
PyObject* join_names(PyObject* const* names, Py_ssize_t n) {
    Obj out = py("");
    for (Py_ssize_t i = 0; i < n; ++i) {
        Obj r = repr(Obj::borrow(names[i]));
        if (i > 0) {
            if (n == 2) out = out + py(" and ");
            else if (i == n - 1) out = out + py(", and ");
            else out = out + py(", ");
        }
        out = out + r;
    }
    return out.release();
}

[[noreturn]] void missing_arguments(const char* fname, PyObject* const* missing, Py_ssize_t n) {
    Obj names = Obj::steal(join_names(missing, n));
    PyErr_Format(PyExc_TypeError, "%s() missing %zd required positional argument%s: %U", fname, n,
                 n == 1 ? "" : "s", names.get());
    throw_error();
}

[[noreturn]] void too_many_positional(const Row& row, Py_ssize_t ndefaults, Py_ssize_t given) {
    Obj sig;
    bool plural;
    if (ndefaults) {
        plural = true;
        sig = Obj::steal(PyUnicode_FromFormat("from %zd to %d", row.nparams - ndefaults, row.nparams));
    } else {
        plural = row.nparams != 1;
        sig = Obj::steal(PyUnicode_FromFormat("%d", row.nparams));
    }
    PyErr_Format(PyExc_TypeError, "%s() takes %U positional argument%s but %zd %s given", row.name,
                 sig.get(), plural ? "s" : "", given, given == 1 ? "was" : "were");
    throw_error();
}

// "f() got an unexpected keyword argument 'k'", to which CPython 3.13 and
// later add ". Did you mean 'p'?" when a parameter's name is close to the
// keyword.  The interpreter's own suggestion routine chooses the name
// (`suggest`, kept since start-up); where it cannot run, the sentence ends
// after the keyword, as the interpreter's does when its search fails.
void unexpected_keyword(PyObject* suggest, const char* fname, PyObject* const* names, int n, PyObject* key) {
#if PY_VERSION_HEX >= 0x030D0000
    PyObject* suggestion = nullptr;
    if (n > 0 && suggest) {
        PyObject* candidates = PyList_New(n);
        if (candidates) {
            for (int j = 0; j < n; ++j) PyList_SET_ITEM(candidates, j, Py_NewRef(names[j]));
            PyObject* const args[] = {candidates, key};
            suggestion = run_python(PyObject_Vectorcall, suggest, args, size_t{2}, static_cast<PyObject*>(nullptr));
            Py_DECREF(candidates);
        }
        if (suggestion == Py_None) Py_CLEAR(suggestion);
        if (!suggestion && PyErr_Occurred()) {
            // An interrupt or exit request that came meanwhile goes on to the caller.
            if (!PyErr_ExceptionMatches(PyExc_Exception)) return;
            clear_error();
        }
    }
    if (suggestion) {
        PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument '%S'. Did you mean '%S'?", fname,
                     key, suggestion);
        Py_DECREF(suggestion);
        return;
    }
#else
    (void)suggest;
    (void)names;
    (void)n;
#endif
    PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument '%S'", fname, key);
}

// The parameter a keyword names, as a def finds it: the same object first,
// then equality through the keyword's own __eq__.  -1: none; -2: __eq__ raised.
int find_param(PyObject* const* names, int n, PyObject* key) {
    for (int j = 0; j < n; ++j)
        if (names[j] == key) return j;
    if (PyUnicode_CheckExact(key)) {  // str's own equality: no user code runs
        for (int j = 0; j < n; ++j)
            if (PyUnicode_Compare(key, names[j]) == 0) return j;
        return -1;
    }
    for (int j = 0; j < n; ++j) {
        const int eq = PyObject_RichCompareBool(key, names[j], Py_EQ);
        if (eq > 0) return j;
        if (eq < 0) return -2;
    }
    return -1;
}

}  // namespace

PyObject* make_suggest() {
#if PY_VERSION_HEX >= 0x030D0000
    PyObject* suggestions = PyImport_ImportModule("_suggestions");
    PyObject* suggest = suggestions ? PyObject_GetAttrString(suggestions, "_generate_suggestions") : nullptr;
    let_go_x(suggestions);
    if (suggest) return suggest;
    // An interpreter without the routine: the sentence ends after the keyword.
    if (!PyErr_ExceptionMatches(PyExc_ImportError) && !PyErr_ExceptionMatches(PyExc_AttributeError)) throw_error();
    clear_error();
#endif
    return nullptr;
}

PyObject* bind_and_run(const Row& row, size_t slot_index, PyObject* module, PyObject* const* args,
                       Py_ssize_t nargs_f, PyObject* kwnames) {
    const Py_ssize_t nargs = PyVectorcall_NARGS(static_cast<size_t>(nargs_f));
    const int n = row.nparams;
    State* state = state_of(module);
    const size_t at = slot_index * static_cast<size_t>(kMaxParams);
    PyObject* const* defaults = state->defaults + at;
    PyObject* const* names = state->names + at;

    PyObject* slot[kMaxParams] = {};
    const Py_ssize_t npos = nargs < n ? nargs : n;
    for (Py_ssize_t i = 0; i < npos; ++i) slot[i] = args[i];

    if (kwnames) {
        const Py_ssize_t nkw = PyTuple_GET_SIZE(kwnames);
        for (Py_ssize_t k = 0; k < nkw; ++k) {
            PyObject* key = PyTuple_GET_ITEM(kwnames, k);
            if (!PyUnicode_Check(key)) {
                PyErr_Format(PyExc_TypeError, "%s() keywords must be strings", row.name);
                return nullptr;
            }
            const int j = find_param(names, n, key);
            if (j == -2) return nullptr;
            if (j < 0) {
                unexpected_keyword(state->suggest, row.name, names, n, key);
                return nullptr;
            }
            if (slot[j]) {
                PyErr_Format(PyExc_TypeError, "%s() got multiple values for argument '%S'", row.name, key);
                return nullptr;
            }
            slot[j] = args[nargs + k];
        }
    }

    Py_ssize_t ndefaults = 0;
    for (int j = 0; j < n; ++j)
        if (defaults[j]) ++ndefaults;

    if (nargs > n) return guarded([&]() -> Obj { too_many_positional(row, ndefaults, nargs); });
    if (nargs < n) {
        PyObject* missing[kMaxParams];
        Py_ssize_t nmissing = 0;
        for (Py_ssize_t i = nargs; i < n - ndefaults; ++i)
            if (!slot[i]) missing[nmissing++] = names[i];
        if (nmissing) return guarded([&]() -> Obj { missing_arguments(row.name, missing, nmissing); });
        for (int j = 0; j < n; ++j)
            if (!slot[j]) slot[j] = defaults[j];
    }
    return guarded([&] { return row.body(Module(module), slot); });
}

void detail::CppFailure::keep(const char* what) noexcept {
    std::strncpy(text_, what, sizeof text_ - 1);
    text_[sizeof text_ - 1] = '\0';
}

// Making the error may start a collection, which runs finalisers.
void detail::CppFailure::raise() const noexcept {
    run_or_stop([this] {
        if (memory_) PyErr_NoMemory();
        else PyErr_SetString(PyExc_SystemError, text_);
    });
}

// ---- per-process tables ---------------------------------------------------------------

void make_names(const Row& row, PyObject** out) {
    for (int j = 0; j < row.nparams; ++j) {
        Py_CLEAR(out[j]);
        out[j] = PyUnicode_InternFromString(row.params[j].name);
        if (!out[j]) throw_error();
    }
}

namespace {

Obj setting_value(const Default& d) {
    // Read through os.environ so a script's own changes before the import count.
    Obj os = Obj::steal(PyImport_ImportModule("os"));
    Obj v = os.attr("environ").call("get", py(d.s));
    if (v.is_none() || !truthy(v)) return py(d.fallback);
    return v;
}

Obj make_default(const Default& d) {
    switch (d.kind) {
        case Default::None: return none();
        case Default::Bool: return py(d.i != 0);
        case Default::Int: return py(d.i);
        case Default::Float: return py(d.f);
        case Default::Text: return py(d.s);
        case Default::Setting: return setting_value(d);
        case Default::Required: break;
    }
    return Obj();  // not reached: required parameters have no default object
}

}  // namespace

void make_defaults(const Row& row, PyObject** out) {
    for (int j = 0; j < row.nparams; ++j) {
        Py_CLEAR(out[j]);
        if (row.params[j].dflt.kind != Default::Required) out[j] = make_default(row.params[j].dflt).release();
    }
}

const char* make_doc(const Row& row, PyObject* const* defaults) {
    std::string doc = row.name;
    doc += "($module";
    for (int j = 0; j < row.nparams; ++j) {
        doc += ", ";
        doc += row.params[j].name;
        if (defaults[j]) {
            doc += "=";
            doc += utf8(repr(Obj::borrow(defaults[j])));
        }
    }
    doc += ")\n--\n\n";
    if (row.help) doc += row.help;
    // Method definitions point at their docstring for as long as a function
    // object may live; identical texts are shared across start-ups.
    static std::map<std::string, std::unique_ptr<char[]>> kept;
    auto it = kept.find(doc);
    if (it == kept.end()) {
        std::unique_ptr<char[]> buf(new char[doc.size() + 1]);
        std::memcpy(buf.get(), doc.c_str(), doc.size() + 1);
        it = kept.emplace(doc, std::move(buf)).first;
    }
    return it->second.get();
}


}  // namespace kestrune::python
