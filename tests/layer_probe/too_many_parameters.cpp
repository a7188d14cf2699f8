// Must not compile: more parameters than a function may have.
#include "py/module.hpp"

using kestrune::python::Module;
using kestrune::python::Obj;

KESTRUNE_DECLARE(thirteen, kestrune::python::no_help,
    (p1, required), (p2, required), (p3, required), (p4, required), (p5, required), (p6, required),
    (p7, required), (p8, required), (p9, required), (p10, required), (p11, required), (p12, required),
    (p13, required));
Obj thirteen(Module, Obj p1, Obj, Obj, Obj, Obj, Obj, Obj, Obj, Obj, Obj, Obj, Obj, Obj) { return p1; }
