// Mail, templates and text analysis.
#pragma once

#include "../py/module.hpp"

namespace kestrune::mail {
using python::Module;
using python::Obj;

}  // namespace kestrune::mail
