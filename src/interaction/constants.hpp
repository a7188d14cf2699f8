// Fixed texts and numbers of page interaction and waiting: XPaths, page
// scripts, printed lines, letter for letter.
#pragma once

#include "../py/obj.hpp"

namespace kestrune::interaction {

using python::Lit;

// ======== page primitives: click, typing, reading, hover, click by text, address change, drop-down ========

// ---- click: clicking_on_element_by_all_option, and the pass scheme hover shares ----------

// The click primitive's name, for the functions that call it through the namespace.
inline constexpr const char kClickPrimitive[] = "clicking_on_element_by_all_option";

// The exact-text template: any element with an own text node equal to the text.
inline constexpr const char kExactTextBefore[] = "//*[text()='";
inline constexpr const char kExactTextAfter[] = "']";
// The scroll block's template: elements whose normalised text contains the
// text; the second predicate keeps the innermost of them (no child element
// contains the text too), so the scroll reaches the text, not the page root.
inline constexpr const char kContainsTextAfter[] = "')]";

inline constexpr const char kScrollCenterScript[] = "arguments[0].scrollIntoView({block: 'center'});";

inline constexpr const char kClickableCondition[] = "element_to_be_clickable";

// Pieces of lines that several functions print.
inline constexpr const char kEmptyText[] = "";

inline constexpr const char kScrolledToText[] = "Scrolled to element with text: ";
inline constexpr const char kScrollToTextFailed[] = "Failed to scroll to element:";
inline constexpr const char kClickByText[] = " to click element with text: '";
inline constexpr const char kExactTextMissedBefore[] = "Could not find element with exact text '";
inline constexpr const char kExactTextMissedAfter[] = "', trying other methods.";

// ---- hover: hovering_by_xpath ---------------------------------------------------------------

inline constexpr const char kScrollTopScript[] = "arguments[0].scrollIntoView(true);";

// ---- click by contained text: click_element_by_text --------------------------------------
// (its "Attempt" line is the click primitive's text-pass line)


// ---- typing: input_data_by_all_option, get_shadow_root, shadow_find ----------------

// ---- reading: extract_text, get_element_with_retries ---------------------------------

inline constexpr const char kPresentCondition[] = "presence_of_element_located";


// ======== table rows, similarity, alerts, element paths, waits, error recovery ========

// ---- polling waits -------------------------------------------------------------------

inline constexpr const char kConsecutiveChecks[] = " consecutive checks.";

// ---- portal error detection and recovery --------------------------------------------

// What the container is read with, and how the spinner is waited for.
inline constexpr int kReadRetries = 2;
inline constexpr double kReadRetryDelay = 0.5;

}  // namespace kestrune::interaction
