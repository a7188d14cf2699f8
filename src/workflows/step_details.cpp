// The step details map: the panels a step list read, as label and value
// pairs per step name, and the lookup of one value.
#include "../py/module.hpp"
#include "constants.hpp"

namespace kestrune::workflows {
namespace {

using namespace python;

// The text's lines, each stripped, the empty ones left out.
Obj kept_lines(const Obj& text) {
    Obj lines = list();
    for (Obj piece : iterate(text.call("split", "\n"))) {
        Obj line = piece.call("strip");
        if (truthy(line)) append(lines, line);
    }
    return lines;
}

// mapping.get(key, fallback).  An exact dict is read directly (the
// operation its `get` performs, errors included); any other mapping
// through its own `get`.
Obj get(const Obj& mapping, const Obj& key, const Obj& fallback) {
    if (!PyDict_CheckExact(mapping.get())) return mapping.call("get", key, fallback);
    PyObject* v = run_python(PyDict_GetItemWithError, mapping.get(), key.get());  // borrowed; hashes the key
    if (v) return Obj::borrow(v);
    if (PyErr_Occurred()) throw_error();
    return fallback;
}

}  // namespace

KESTRUNE_DECLARE(parse_application_details,
    no_help,
    (data_list, required));
Obj parse_application_details(Module, Obj data_list) {
    Obj details = dict();
    for (Obj record : iterate(data_list)) {
        Obj step_name = record.call("get", kStep);
        Obj text = record.call("get", kValue, py(""));
        Obj lines = kept_lines(text);

        // The first line is a heading; then label, value, label, value ...
        Obj pairs = dict();
        const Py_ssize_t count = len(lines);
        for (Py_ssize_t i = 1; i < count - 1; i += 2) pairs.setitem(lines[i], lines[i + 1]);
        details.setitem(step_name, pairs);
    }
    return details;
}

KESTRUNE_DECLARE(get_step_value,
    "\n"
    "Retrieve value using step name and key\n",
    (data_dict, required), (step_name, required), (key, required));
Obj get_step_value(Module, Obj data_dict, Obj step_name, Obj key) {
    // data_dict.get(step_name, {}).get(key, None)
    return get(get(data_dict, step_name, dict()), key, none());
}

}  // namespace kestrune::workflows
