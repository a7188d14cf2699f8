// Texts that several files of the portal workflows and the step runner
// share, letter for letter.
#pragma once

namespace kestrune::workflows {

// The keys of a step value record, in order (the runner makes the records,
// the step details map reads them).
inline constexpr const char kStep[] = "step";
inline constexpr const char kValue[] = "value";

// An empty candidate: the caption of a target found by its XPaths alone,
// the XPath of a search result clicked by its text alone.
inline constexpr const char kEmptyCandidate[] = "";

// The portal's loading indicator, and the name of its land-services variant.
inline constexpr const char kPortalLoadingXpath[] = "/html/body/div[3]/div[1]/div[2]/div[3]";
inline constexpr const char kKavr[] = "KAVR";

}  // namespace kestrune::workflows
