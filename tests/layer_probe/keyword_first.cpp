// Must not compile: a keyword argument before a positional one.
#include "py/obj.hpp"

kestrune::python::Obj call(const kestrune::python::Obj& f) {
    using namespace kestrune::python;
    return f(kw("timeout", 3), 1);
}
