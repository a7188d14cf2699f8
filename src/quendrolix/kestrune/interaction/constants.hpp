// Fixed texts and numbers of page interaction and waiting: XPaths, page
// scripts, printed lines, letter for letter.
#pragma once

#include "../py/obj.hpp"

namespace kestrune::interaction {

using python::Lit;

// ======== page primitives: click, typing, reading, hover, click by text, address change, drop-down ========

// ======== table rows, similarity, alerts, element paths, waits, error recovery ========

}  // namespace kestrune::interaction
