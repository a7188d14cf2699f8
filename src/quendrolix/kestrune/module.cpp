// Module start-up: imports, module attributes and the public functions, bound
// in the order of the module body.  Multi-phase initialisation: a failing
// import leaves the importer's own error and no half-built module behind.
#include "constants.hpp"
#include "registry.hpp"

#include <array>
#include <cstring>
#include <new>
#include <utility>

namespace kestrune {
namespace {

using namespace python;

// ---- imports ------------------------------------------------------------------------

struct Import {
    // Dotted module path handed to the import machinery; `as` is the module attribute the result
    // is bound under, so the row with `as` "pd" binds pandas as `pd`.
    const char* module;
    const char* name;  // nullptr: the module itself
    const char* as;
};

// tkinter and lxml are not imported: nothing reads them, and they would tie
// the module to a Tk installation and one more package.
constexpr Import kImports[] = {
    {"os", nullptr, "os"},
    {"time", nullptr, "time"},
    {"base64", nullptr, "base64"},
    {"warnings", nullptr, "warnings"},
    {"tempfile", nullptr, "tempfile"},
    {"datetime", "datetime", "datetime"},
    {"io", "StringIO", "StringIO"},
    {"re", nullptr, "re"},
    {"pandas", nullptr, "pd"},
    {"numpy", nullptr, "np"},
    {"requests", nullptr, "requests"},
    {"difflib", "SequenceMatcher", "SequenceMatcher"},
    {"PIL", "Image", "Image"},
    {"mss", nullptr, "mss"},
    {"shutil", nullptr, "shutil"},
    {"pyautogui", nullptr, "pyautogui"},
    {"selenium", "webdriver", "webdriver"},
    {"selenium.webdriver.common.by", "By", "By"},
    {"selenium.webdriver.common.keys", "Keys", "Keys"},
    {"selenium.webdriver.support.ui", "WebDriverWait", "WebDriverWait"},
    {"selenium.webdriver.support", "expected_conditions", "EC"},
    {"selenium.webdriver.common.alert", "Alert", "Alert"},
    {"selenium.common.exceptions", "TimeoutException", "TimeoutException"},
    {"selenium.common.exceptions", "UnexpectedAlertPresentException", "UnexpectedAlertPresentException"},
    {"selenium.common.exceptions", "NoSuchElementException", "NoSuchElementException"},
    {"selenium.common.exceptions", "ElementNotInteractableException", "ElementNotInteractableException"},
    {"selenium.common.exceptions", "ElementClickInterceptedException", "ElementClickInterceptedException"},
    {"selenium.webdriver.chrome.service", "Service", "ChromeService"},
    {"selenium.webdriver.chrome.options", "Options", "ChromeOptions"},
    {"webdriver_manager.chrome", "ChromeDriverManager", "ChromeDriverManager"},
    {"selenium.webdriver.firefox.service", "Service", "FirefoxService"},
    {"selenium.webdriver.firefox.options", "Options", "FirefoxOptions"},
    {"selenium.webdriver.edge.service", "Service", "EdgeService"},
    {"selenium.webdriver.edge.options", "Options", "EdgeOptions"},
    {"webdriver_manager.microsoft", "EdgeChromiumDriverManager", "EdgeChromiumDriverManager"},
    {"selenium.webdriver.common.action_chains", "ActionChains", "ActionChains"},
    {"google.oauth2.credentials", "Credentials", "Credentials"},
    {"google_auth_oauthlib.flow", "InstalledAppFlow", "InstalledAppFlow"},
    {"googleapiclient.discovery", "build", "build"},
    {"googleapiclient.errors", "HttpError", "HttpError"},
    {"webdriver_manager.firefox", "GeckoDriverManager", "GeckoDriverManager"},
};

// `import module` or `from module import name`, with the interpreter's own
// errors.
Obj import_one(PyObject* globals, const Import& imp) {
    Obj modname = py(imp.module);
    // A row without a name is a plain `import module`, and every such row in kImports names a
    // top-level module.
    if (!imp.name) return Obj::steal(PyImport_Import(modname.get()));
    Obj fromlist = list(imp.name);
    // A non-empty fromlist makes the call return the named module itself rather than its top-level
    // package, so `selenium.webdriver.common.by` yields that submodule, whose attribute is read
    // next; level 0 means an absolute import.
    Obj mod = Obj::steal(PyImport_ImportModuleLevelObject(modname.get(), globals, nullptr, fromlist.get(), 0));
    PyObject* v = PyObject_GetAttrString(mod.get(), imp.name);
    if (v) return Obj::steal(v);
    // Only AttributeError leads on to the fallbacks; any other failure of the attribute read
    // propagates unchanged.
    if (!PyErr_ExceptionMatches(PyExc_AttributeError)) throw_error();
    PyErr_Clear();
    // A submodule that is loaded but not yet an attribute of its package.
    Obj full = cat(imp.module, ".", imp.name);
    // Returns a new reference from sys.modules or NULL; NULL with no error set only means the
    // submodule is absent.
    PyObject* sub = PyImport_GetModule(full.get());
    if (sub) return Obj::steal(sub);
    if (PyErr_Occurred()) throw_error();
    // The module's file path goes into both the message and the ImportError's `path`, in the form
    // of the interpreter's own `from ... import` failure.
    Obj path = Obj::steal(PyModule_GetFilenameObject(mod.get()));
    Obj msg = cat("cannot import name ", repr(py(imp.name)), " from ", repr(modname), " (", path, ")");
    PyErr_SetImportError(msg.get(), modname.get(), path.get());
    throw_error();
}

// ---- functions ------------------------------------------------------------------------

using FastFunction = PyObject* (*)(PyObject*, PyObject* const*, Py_ssize_t, PyObject*);

// One instantiation per row index, so each function object gets its own C entry point that already
// knows its row; `self` is the module, as passed to PyCFunction_NewEx in register_row.
template <int I>
PyObject* trampoline(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return dispatch(kRows, I, self, args, nargs, kwnames);
}

// Expands 0..N-1 into an array of trampoline pointers, where element i dispatches row i.
template <int... I>
constexpr std::array<FastFunction, sizeof...(I)> make_trampolines(std::integer_sequence<int, I...>) {
    return {{&trampoline<I>...}};
}

// Lives in the module's state block, which the interpreter allocates from m_size and zero-fills,
// so every pointer is null until start() sets it.
struct ModuleState {
    State state;            // what the functions read at call time
    PyMethodDef* methods;   // kRowCount entries; the function objects point here
};

ModuleState* module_state(PyObject* m) { return static_cast<ModuleState*>(PyModule_GetState(m)); }

// The null checks cover a module whose start() never ran or stopped before the arrays existed;
// required parameters leave null default slots, which Py_VISIT skips.
int traverse(PyObject* m, visitproc visit, void* arg) {
    ModuleState* s = module_state(m);
    if (s && s->state.defaults)
        for (int i = 0; i < kRowCount * kMaxParams; ++i) Py_VISIT(s->state.defaults[i]);
    if (s && s->state.names)
        for (int i = 0; i < kRowCount * kMaxParams; ++i) Py_VISIT(s->state.names[i]);
    return 0;
}

// Drops the references but keeps the arrays; Py_CLEAR nulls each slot, so a second call or the
// later free_state releases nothing twice.
int clear(PyObject* m) {
    ModuleState* s = module_state(m);
    if (s && s->state.defaults)
        for (int i = 0; i < kRowCount * kMaxParams; ++i) Py_CLEAR(s->state.defaults[i]);
    if (s && s->state.names)
        for (int i = 0; i < kRowCount * kMaxParams; ++i) Py_CLEAR(s->state.names[i]);
    return 0;
}

// Releases the objects through clear() before their arrays are deleted, then nulls the pointers so
// a repeated call does nothing.
void free_state(void* mp) {
    auto* m = static_cast<PyObject*>(mp);
    clear(m);
    ModuleState* s = module_state(m);
    if (!s) return;
    delete[] s->state.defaults;
    delete[] s->state.names;
    delete[] s->methods;
    s->state.defaults = nullptr;
    s->state.names = nullptr;
    s->methods = nullptr;
}

// The definition is written into the state-owned array because the function object keeps pointing
// at it for its whole life.
void register_row(PyObject* m, ModuleState* s, PyObject* modname, int i) {
    static constexpr auto tramps = make_trampolines(std::make_integer_sequence<int, kRowCount>{});
    PyMethodDef& def = s->methods[i];
    def.ml_name = kRows[i].name;
    // The cast passes through a generic function pointer type; the flags tell the interpreter that
    // the real signature is the FastFunction vectorcall form.
    def.ml_meth = reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)(void)>(tramps[i]));
    def.ml_flags = METH_FASTCALL | METH_KEYWORDS;
    // The docstring reads this row's defaults, so they must already exist; start() makes all of
    // them before any row is registered.
    def.ml_doc = make_doc(kRows[i], s->state.defaults + static_cast<ptrdiff_t>(i) * kMaxParams);
    Module(m).set(kRows[i].name, Obj::steal(PyCFunction_NewEx(&def, m, modname)));
}

void register_rows(PyObject* m, ModuleState* s, PyObject* modname, int first, int last) {
    for (int i = first; i <= last; ++i) register_row(m, s, modname, i);
}

void start(PyObject* m) {
    ModuleState* s = module_state(m);
    Obj modname = Obj::steal(PyModule_GetNameObject(m));
    PyObject* globals = PyModule_GetDict(m);
    Module mod(m);

    // Parameter lists and defaults, made once and shared by every call.
    s->state.rows = kRowCount;
    // The () value-initialises every slot to null, so traverse and clear can run on partly filled
    // arrays and required parameters stay null.
    s->state.defaults = new PyObject*[kRowCount * kMaxParams]();
    s->state.names = new PyObject*[kRowCount * kMaxParams]();
    // One extra zeroed entry past the rows, the sentinel layout of a method table.
    s->methods = new PyMethodDef[kRowCount + 1]();
    for (int i = 0; i < kRowCount; ++i) {
        // Rows without a body skip the check. Otherwise a body of two Obj parameters has arity 2,
        // and a row listing three params stops start-up here with SystemError.
        if (kRows[i].body && kRows[i].arity != kRows[i].nparams) {
            PyErr_Format(PyExc_SystemError, "%s: body takes %d parameters, table has %d", kRows[i].name,
                         kRows[i].arity, kRows[i].nparams);
            throw_error();
        }
        make_names(kRows[i], s->state.names + static_cast<ptrdiff_t>(i) * kMaxParams);
        make_defaults(kRows[i], s->state.defaults + static_cast<ptrdiff_t>(i) * kMaxParams);
    }

    // Imports run in table order; the first failure keeps its own error and stops start-up,
    // leaving later names unbound.
    for (const Import& imp : kImports) {
        mod.set(imp.as, import_one(globals, imp));
    }

    mod.set("error_records", list());
    // Functions and attributes are bound interleaved in these index ranges, following the order of
    // the module body; the five counters start at 0.
    register_rows(m, s, modname.get(), 0, 9);
    for (const char* name : {"first_column_match", "second_column_match", "third_column_match",
                             "fourth_column_match", "fifth_column_match"})
        mod.set(name, py(0));
    register_rows(m, s, modname.get(), 10, 49);
    mod.set("SCOPES", list(kGmailReadonlyScope));
    register_rows(m, s, modname.get(), 50, kRowCount - 1);
}

// A PyError leaves the indicator set by the failing call, and -1 makes the import raise it;
// bad_alloc is turned into MemoryError first.
int exec_module(PyObject* m) {
    try {
        start(m);
        return 0;
    } catch (const PyError&) {
        return -1;
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
        return -1;
    }
}

PyModuleDef_Slot kSlots[] = {
    {Py_mod_exec, reinterpret_cast<void*>(&exec_module)},
    {0, nullptr},
};

// m_methods is null, so the interpreter adds no functions itself; m_size reserves one zeroed
// ModuleState per module object.
PyModuleDef kModuleDef = {
    PyModuleDef_HEAD_INIT,
    "kestrune",
    nullptr,  // no module docstring
    sizeof(ModuleState),
    nullptr,  // functions are added by start-up, in order
    kSlots,
    traverse,
    clear,
    free_state,
};

}  // namespace
}  // namespace kestrune

// Multi-phase initialisation: returns the definition, and the interpreter creates the module and
// runs exec_module from kSlots.
PyMODINIT_FUNC PyInit_kestrune(void) { return PyModuleDef_Init(&kestrune::kModuleDef); }
