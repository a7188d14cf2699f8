// The local time now as a text, for dated file names and log rows.
#pragma once

#include "../py/module.hpp"

namespace kestrune::sessions {

// The time of a log row or of an e-mail: date and time to the second.
inline constexpr const char kTimestampFormat[] = "%Y-%m-%d %H:%M:%S";

// datetime.now().strftime(format), through the namespace's `datetime`.
inline python::Obj now_text(python::Module m, python::Lit format) {
    return m.global("datetime").call("now").call("strftime", format);
}

}  // namespace kestrune::sessions
