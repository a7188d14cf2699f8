// Local times as texts, for dated file names, log rows and e-mails.
#pragma once

#include "module.hpp"

namespace kestrune::python {

// The time of a log row or of an e-mail: date and time to the second.
inline constexpr const char kTimestampFormat[] = "%Y-%m-%d %H:%M:%S";

// datetime.now().strftime(format), through the namespace's `datetime`.
inline Obj now_text(Module m, Lit format) {
    return m.global("datetime").call("now").call("strftime", format);
}

}  // namespace kestrune::python
