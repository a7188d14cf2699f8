// The table of public functions, in registration order.
#pragma once

#include "py/module.hpp"

namespace kestrune {

constexpr int kRowCount = 73;
extern const python::Row kRows[kRowCount];

}  // namespace kestrune
