/*
 * Backs the lookups of with_block. lookup_special searches only the type, never the instance
 * dictionary, and binds any descriptor it finds to the object. not_a_context_manager raises the
 * error text of the running interpreter version and never returns.
 */
#include "statements.hpp"

namespace kestrune::python {

Obj lookup_special(const Obj& o, Lit name) {
    PyTypeObject* type = Py_TYPE(o.get());
    PyObject* found = _PyType_Lookup(type, name.object());  // borrowed
    if (!found) {
        // A null result with no error set means the type lacks the name, so an empty Obj is
        // returned.
        if (PyErr_Occurred()) throw_error();
        return Obj();
    }
    descrgetfunc bind = Py_TYPE(found)->tp_descr_get;
    if (!bind) return Obj::borrow(found);
    return Obj::steal(run_python(bind, found, o.get(), reinterpret_cast<PyObject*>(type)));
}

void not_a_context_manager(const Obj& manager, bool exit_missing) {
#if PY_VERSION_HEX >= 0x030B0000
    PyErr_Format(PyExc_TypeError,
                 exit_missing ? "'%.200s' object does not support the context manager protocol (missed __exit__ method)"
                      : "'%.200s' object does not support the context manager protocol",
                 Py_TYPE(manager.get())->tp_name);
#else
    (void)manager;
    PyErr_SetString(PyExc_AttributeError, exit_missing ? "__exit__" : "__enter__");
#endif
    throw_error();
}

}  // namespace kestrune::python
