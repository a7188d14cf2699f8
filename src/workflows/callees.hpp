// The page primitives as several portal procedures call them: the same
// tuning values, the same positional and keyword arguments, written once.
// Each call looks its primitive up in the module namespace.
#pragma once

#include "../py/module.hpp"
#include "constants.hpp"

namespace kestrune::workflows {

// The caption list of a target without caption: one empty text.
inline python::Obj no_caption() { return python::list(python::py(kEmptyCandidate)); }

// The click primitive with four passes; what it gives (whether it clicked).
inline python::Obj click_four_passes(python::Module m, const python::Obj& driver, const python::Obj& xpaths,
                                     const python::Obj& captions, int timeout, bool scroll) {
    using python::kw;
    return m.global("clicking_on_element_by_all_option")(driver, xpaths, captions, kw("max_retries", 4),
                                                         kw("timeout", timeout), kw("scroll", scroll));
}

// The typing primitive into a field without caption, `calender_date`
// handed over positionally.
inline void type_into(python::Module m, const python::Obj& driver, const python::Obj& xpaths,
                      const python::Obj& data) {
    using python::kw;
    // What the typing calls hand over as `calender_date` (never used: the field
    // type is not a calendar).
    m.global("input_data_by_all_option")(driver, xpaths, no_caption(), data, "test",
                                         kw("max_attempts", 3), kw("timeout", 10), kw("scroll", false),
                                         kw("input_delay", 2));
}

// The typing primitive into a field without caption, with no date and the
// field's type.
inline void type_into_field(python::Module m, const python::Obj& driver, const python::Obj& xpaths,
                            const python::Obj& data, python::Lit field_type) {
    using python::kw;
    m.global("input_data_by_all_option")(driver, xpaths, no_caption(), data, kw("calender_date", python::none()),
                                         kw("max_attempts", 3), kw("timeout", 10), kw("scroll", false),
                                         kw("input_delay", 2), kw("field_type", field_type));
}

// extract_text with the reads' retries, each attempt waiting `waittime`
// seconds for the element.
inline python::Obj read_text(python::Module m, const python::Obj& driver, const python::Obj& xpaths,
                             int waittime = kReadWait) {
    using python::kw;
    return m.global("extract_text")(driver, xpaths, kw("max_retries", kReadRetries),
                                    kw("retry_delay", kReadRetryDelay), kw("waittime", waittime));
}

}  // namespace kestrune::workflows
