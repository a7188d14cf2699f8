// Fixed texts and numbers of the portal workflows and the step runner:
// XPaths, ids, captions, column names, printed lines, letter for letter.
#pragma once

#include "../py/obj.hpp"

namespace kestrune::workflows {

using python::Lit;

// ======== step runner and step details map ========

// ---- step records and their results -------------------------------------------------

// Keys of the run context, in their order, and of a step value record.
inline constexpr const char kStep[] = "step";
inline constexpr const char kValue[] = "value";

// ---- arguments of the callees ---------------------------------------------------------

// The reads of the steps and of the application details panel; the
// validation box is waited for a shorter time.
inline constexpr int kReadRetries = 3;
inline constexpr int kReadRetryDelay = 1;
inline constexpr int kReadWait = 3;

// ======== service navigation, introduction pages, inbox, application details, letter upload ========

// ---- service navigation --------------------------------------------------------------

// An empty candidate: the caption of a target found by its XPaths alone,
// the XPath of a search result clicked by its text alone.
inline constexpr const char kEmptyCandidate[] = "";

// ---- inbox -----------------------------------------------------------------------------

inline constexpr const char kPortalLoadingXpath[] = "/html/body/div[3]/div[1]/div[2]/div[3]";
inline constexpr const char kKavr[] = "KAVR";

// ---- application details -----------------------------------------------------------------


// ======== payment, land search form, land search results ========

}  // namespace kestrune::workflows
