// Candidate lists of the portal procedures, built from their fixed tables.
#pragma once

#include "../py/obj.hpp"

#include <cstddef>

namespace kestrune::workflows {

// A new list holding the texts of a fixed table, in order: each call gets
// its own list, so a callee that changes it changes no later call.
template <size_t N> python::Obj texts(const python::Lit (&items)[N]) {
    python::Obj out = python::list();
    for (python::Lit item : items) python::append(out, python::py(item));
    return out;
}

}  // namespace kestrune::workflows
