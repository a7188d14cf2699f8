// Fixed texts and numbers of the portal workflows and the step runner:
// XPaths, ids, captions, column names, printed lines, letter for letter.
#pragma once

#include "../py/obj.hpp"

namespace kestrune::workflows {

using python::Lit;

// ======== step runner and step details map ========

// ======== service navigation, introduction pages, inbox, application details, letter upload ========

// ======== payment, land search form, land search results ========

}  // namespace kestrune::workflows
