// Fixed texts and numbers of browser sessions, screenshots, the performance
// log and the utilities: switches, preferences, page scripts, formats,
// column names and printed lines, letter for letter.
#pragma once

#include "../py/obj.hpp"

namespace kestrune::sessions {

using python::Lit;

// ======== browser sessions and page zoom ========

// ======== screenshots and the performance log ========

inline constexpr const char kBlank[] = " ";
inline constexpr const char kUnderscore[] = "_";

// ======== file, desktop and HTTP utilities ========

inline constexpr const char kUtf8[] = "utf-8";

}  // namespace kestrune::sessions
