// Texts that several files of page interaction and waiting share: XPath
// pieces, page scripts, the names of expected conditions and pieces of
// printed lines, letter for letter.
#pragma once

namespace kestrune::interaction {

// The click primitive's name, for the functions that call it through the namespace.
inline constexpr const char kClickPrimitive[] = "clicking_on_element_by_all_option";

// The exact-text template: any element with an own text node equal to the text.
inline constexpr const char kExactTextBefore[] = "//*[text()='";
inline constexpr const char kExactTextAfter[] = "']";
// The close of a contains-text template, after the text.
inline constexpr const char kContainsTextAfter[] = "')]";

inline constexpr const char kScrollCenterScript[] = "arguments[0].scrollIntoView({block: 'center'});";
inline constexpr const char kScrollTopScript[] = "arguments[0].scrollIntoView(true);";

inline constexpr const char kClickableCondition[] = "element_to_be_clickable";
inline constexpr const char kPresentCondition[] = "presence_of_element_located";

// Pieces of lines that several functions print.
inline constexpr const char kScrolledToText[] = "Scrolled to element with text: ";
inline constexpr const char kScrollToTextFailed[] = "Failed to scroll to element:";
inline constexpr const char kClickByText[] = " to click element with text: '";
inline constexpr const char kExactTextMissedBefore[] = "Could not find element with exact text '";
inline constexpr const char kExactTextMissedAfter[] = "', trying other methods.";
inline constexpr const char kConsecutiveChecks[] = " consecutive checks.";

}  // namespace kestrune::interaction
