// Module start-up: the module body run in order -- imports, attributes and
// the public functions.  Multi-phase initialisation: a failing import leaves
// the importer's own error and no half-built module behind.
#include "registry.hpp"

#include <array>
#include <utility>

namespace kestrune {
namespace {

using namespace python;

// `import module` or `from module import member`, with the interpreter's own
// errors.
Obj import_item(PyObject* globals, const Item& item) {
    Obj modname = py(item.module);
    if (item.kind == Item::Import) return Obj::steal(PyImport_Import(modname.get()));
    Obj member = py(item.member);
    Obj fromlist = list(member);
    Obj mod = Obj::steal(PyImport_ImportModuleLevelObject(modname.get(), globals, nullptr, fromlist.get(), 0));
    PyObject* v = PyObject_GetAttr(mod.get(), member.get());
    if (v) return Obj::steal(v);
    if (!PyErr_ExceptionMatches(PyExc_AttributeError)) throw_error();
    clear_error();
    // A submodule that is loaded but not yet an attribute of its package.
    Obj full = cat(modname, ".", member);
    PyObject* sub = PyImport_GetModule(full.get());
    if (sub) return Obj::steal(sub);
    if (PyErr_Occurred()) throw_error();
    Obj path = Obj::steal(PyModule_GetFilenameObject(mod.get()));
    Obj msg = cat("cannot import name ", repr(member), " from ", repr(modname), " (", path, ")");
    PyErr_SetImportError(msg.get(), modname.get(), path.get());
    throw_error();
}

// ---- the password list ------------------------------------------------------------------

// SecretList.__repr__: each item shown as the same mask, so that printing,
// formatting or repr() of the list shows how many values it holds and none
// of them.
PyObject* secret_list_repr(PyObject*, PyObject* self) {
    return guarded([self] { return repr(list("********") * len(Obj::borrow(self))); });
}

PyMethodDef kSecretListRepr = {"__repr__", secret_list_repr, METH_O, nullptr};

// ---- functions ------------------------------------------------------------------------

using FastFunction = PyObject* (*)(PyObject*, PyObject* const*, Py_ssize_t, PyObject*);

template <size_t I>
PyObject* trampoline(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return bind_and_run(*kModuleBody[I].row, I, self, args, nargs, kwnames);
}

template <size_t... I>
constexpr std::array<FastFunction, sizeof...(I)> make_trampolines(std::index_sequence<I...>) {
    return {{(kModuleBody[I].kind == Item::Function ? &trampoline<I> : nullptr)...}};
}

constexpr auto kTrampolines = make_trampolines(std::make_index_sequence<kBodySize>{});
constexpr size_t kSlots = kBodySize * static_cast<size_t>(kMaxParams);

// Lets go of the state when the module itself is freed, and no function of
// it is left to call.  Until then the state stays whole: the collector sees
// none of it (there is no traverse or clear function), so it clears none of
// it while a function may still be called (module.hpp).  The names and
// defaults are texts and numbers, which hold nothing; the password list
// class, the builtins, re.sub and the suggestion routine lead back to the
// module only where a script hangs it on one of them, and that keeps the
// module until the process ends.
void free_state(void* mp) {
    State* s = state_of(static_cast<PyObject*>(mp));
    if (!s) return;
    // Called by the interpreter, this frame cannot pass an unwind on.
    auto drop = [](PyObject*& o) {
        PyObject* old = o;
        o = nullptr;
        let_go_x(old);
    };
    if (s->defaults)
        for (size_t i = 0; i < kSlots; ++i) drop(s->defaults[i]);
    if (s->names)
        for (size_t i = 0; i < kSlots; ++i) drop(s->names[i]);
    drop(s->secret_list);
    drop(s->builtins);
    drop(s->stock_re_sub);
    drop(s->suggest);
    delete[] s->defaults;
    delete[] s->names;
    delete[] s->methods;
    s->defaults = nullptr;
    s->names = nullptr;
    s->methods = nullptr;
}

// def name(...): parameter names, defaults and docstring made once, then the
// function object bound under its name.
void define(Module mod, State* s, PyObject* modname, size_t i) {
    const Row& row = *kModuleBody[i].row;
    PyObject** names = s->names + i * static_cast<size_t>(kMaxParams);
    PyObject** defaults = s->defaults + i * static_cast<size_t>(kMaxParams);
    make_names(row, names);
    make_defaults(row, defaults);
    PyMethodDef& def = s->methods[i];
    def.ml_name = row.name;
    def.ml_meth = reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)(void)>(kTrampolines[i]));
    def.ml_flags = METH_FASTCALL | METH_KEYWORDS;
    def.ml_doc = make_doc(row, defaults);
    Obj f = Obj::steal(PyCFunction_NewEx(&def, mod.get(), modname));
    if (PyObject_SetAttrString(mod.get(), row.name, f.get()) < 0) throw_error();
}

void start(PyObject* m) {
    State* s = state_of(m);
    Obj modname = Obj::steal(PyModule_GetNameObject(m));
    PyObject* globals = PyModule_GetDict(m);
    Module mod(m);

    s->defaults = new PyObject*[kSlots]();
    s->names = new PyObject*[kSlots]();
    s->methods = new PyMethodDef[kBodySize + 1]();

    // class SecretList(list): a list in every other respect; the typing
    // primitive types its items and never prints them, and its text shows
    // them masked.
    Obj body = dict();
    body.setitem("__module__", modname);
    body.setitem("__slots__", tuple());
    body.setitem("__doc__", py("A list whose items are typed but never printed."));
    Obj repr_function = Obj::steal(PyCFunction_New(&kSecretListRepr, nullptr));
    body.setitem("__repr__", Obj::steal(PyInstanceMethod_New(repr_function.get())));
    Obj type = Obj::borrow(reinterpret_cast<PyObject*>(&PyType_Type));
    Obj secret_list = type("SecretList", tuple(Obj::borrow(reinterpret_cast<PyObject*>(&PyList_Type))), body);
    s->secret_list = secret_list.release();

    ready_exceptions();

    // The module's builtins, as a def in a Python module has them; those it
    // starts with are kept for a call whose namespace has none.
    PyObject* builtins = PyDict_GetItemWithError(globals, Lit("__builtins__").object());
    if (!builtins) {
        if (PyErr_Occurred()) throw_error();
        mod.set("__builtins__", Obj::steal(PyImport_ImportModule("builtins")));
        builtins = PyDict_GetItemWithError(globals, Lit("__builtins__").object());
    }
    s->builtins = Obj::borrow(builtins).release();

    // re.sub as the re module defines it (a function whose globals are that
    // module's namespace), for which the text clean-up has a native stand-in.
    Obj re = Obj::steal(PyImport_ImportModule("re"));
    Obj sub = re.attr("sub");
    if (PyModule_Check(re.get()) && PyFunction_Check(sub.get()) &&
        PyFunction_GetGlobals(sub.get()) == PyModule_GetDict(re.get()))
        s->stock_re_sub = sub.release();

    s->suggest = make_suggest();

    for (size_t i = 0; i < kBodySize; ++i) {
        const Item& item = kModuleBody[i];
        switch (item.kind) {
            case Item::Import:
            case Item::ImportFrom: {
                Obj value = import_item(globals, item);
                if (PyObject_SetAttrString(m, item.name, value.get()) < 0) throw_error();
                break;
            }
            case Item::EmptyList:
                if (PyObject_SetAttrString(m, item.name, list().get()) < 0) throw_error();
                break;
            case Item::Integer:
                if (PyObject_SetAttrString(m, item.name, py(item.value).get()) < 0) throw_error();
                break;
            case Item::TextList:
                if (PyObject_SetAttrString(m, item.name, list(py(item.member)).get()) < 0) throw_error();
                break;
            case Item::Function:
                define(mod, s, modname.get(), i);
                break;
        }
    }
}

int exec_module(PyObject* m) {
    PyObject* done = guarded([m] {
        start(m);
        return none();
    });
    if (!done) return -1;
    Py_DECREF(done);
    return 0;
}

PyModuleDef_Slot kSlotsTable[] = {
    {Py_mod_exec, reinterpret_cast<void*>(&exec_module)},
#if PY_VERSION_HEX >= 0x030C0000
    // The kept texts of literals are shared by the whole process.
    {Py_mod_multiple_interpreters, Py_MOD_MULTIPLE_INTERPRETERS_NOT_SUPPORTED},
#endif
    {0, nullptr},
};

PyModuleDef kModuleDef = {
    PyModuleDef_HEAD_INIT,
    "kestrune",
    nullptr,  // no module docstring
    sizeof(State),
    nullptr,  // functions are defined by start-up, in order
    kSlotsTable,
    nullptr,  // no traverse or clear function: see free_state
    nullptr,
    free_state,
};

}  // namespace
}  // namespace kestrune

PyMODINIT_FUNC PyInit_kestrune(void) { return PyModuleDef_Init(&kestrune::kModuleDef); }
