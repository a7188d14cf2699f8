// The page primitives as several portal procedures call them: the same
// tuning values, the same positional and keyword arguments, written once.
// Each call looks its primitive up in the module namespace.
#pragma once

#include "../py/module.hpp"
#include "constants.hpp"

namespace kestrune::workflows {

// How the portal procedures call the page primitives.
// The click primitive makes four passes over its candidates.
inline constexpr int kClickPasses = 4;
// Seconds each pass waits for a target to be clickable (the page's own
// buttons and result rows).
inline constexpr int kTargetWait = 5;
// The typing primitive makes three attempts, each waiting up to ten seconds
// for the field, and pauses two seconds before it types.
inline constexpr int kTypingAttempts = 3;
inline constexpr int kTypingTimeout = 10;
inline constexpr int kTypingDelay = 2;

// The caption list of a target without caption: one empty text.
inline python::Obj no_caption() { return python::list(python::py(kEmptyCandidate)); }

// The click primitive with four passes, each waiting `timeout` seconds for
// the target; what it gives (whether it clicked).
inline python::Obj click_four_passes(python::Module m, const python::Obj& driver, const python::Obj& xpaths,
                                     const python::Obj& captions, int timeout, bool scroll) {
    using python::kw;
    return m.global("clicking_on_element_by_all_option")(driver, xpaths, captions, kw("max_retries", kClickPasses),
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
                                         kw("max_attempts", kTypingAttempts), kw("timeout", kTypingTimeout),
                                         kw("scroll", false), kw("input_delay", kTypingDelay));
}

// The typing primitive into a field without caption, with no date and the
// field's type.
inline void type_into_field(python::Module m, const python::Obj& driver, const python::Obj& xpaths,
                            const python::Obj& data, python::Lit field_type) {
    using python::kw;
    m.global("input_data_by_all_option")(driver, xpaths, no_caption(), data, kw("calender_date", python::none()),
                                         kw("max_attempts", kTypingAttempts), kw("timeout", kTypingTimeout),
                                         kw("scroll", false), kw("input_delay", kTypingDelay), kw("field_type", field_type));
}

// The reads of the steps and of the application details panel: three
// attempts a second apart, each waiting `waittime` seconds for the element
// (the runner waits a shorter time for the validation box).
inline constexpr int kReadRetries = 3;
inline constexpr int kReadRetryDelay = 1;
inline constexpr int kReadWait = 3;

// extract_text with the reads' retries, each attempt waiting `waittime`
// seconds for the element.
inline python::Obj read_text(python::Module m, const python::Obj& driver, const python::Obj& xpaths,
                             int waittime = kReadWait) {
    using python::kw;
    return m.global("extract_text")(driver, xpaths, kw("max_retries", kReadRetries),
                                    kw("retry_delay", kReadRetryDelay), kw("waittime", waittime));
}

}  // namespace kestrune::workflows
