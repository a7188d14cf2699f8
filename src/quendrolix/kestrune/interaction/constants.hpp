// Fixed texts and numbers of page interaction and waiting: XPaths, page
// scripts, printed lines, letter for letter.
#pragma once

#include "../py/obj.hpp"

namespace kestrune::interaction {

using python::Lit;

// ======== page primitives: click, typing, reading, hover, click by text, address change, drop-down ========

// ---- typing: input_data_by_all_option, get_shadow_root, shadow_find ----------------

// "//*[text()='" + visible text + "']" (the text quoted as an XPath literal).
inline constexpr const char kTypingExactTextBefore[] = "//*[text()='";
inline constexpr const char kTypingExactTextAfter[] = "']";
// "//td[normalize-space()='" + day + "' and contains(@class, 'day')]"
inline constexpr const char kCalendarDayBefore[] = "//td[normalize-space()='";
// Example: day 5 gives //td[normalize-space()='5' and contains(@class, 'day')]. normalize-space
// ignores spaces around the number in the cell.
inline constexpr const char kCalendarDayAfter[] = "' and contains(@class, 'day')]";

// Page script whose first argument is the host element; it returns that element's shadowRoot
// property.
inline constexpr const char kShadowRootScript[] = "return arguments[0].shadowRoot";
// scrollIntoView(true) aligns the element's top with the top of the visible area.
inline constexpr const char kTypingScrollScript[] = "arguments[0].scrollIntoView(true);";

// field_type values, compared exactly.
inline constexpr const char kTextField[] = "Text_field";
// The spelling is compared exactly, so changing it here changes which field_type value matches.
inline constexpr const char kCalendarField[] = "Calender";
inline constexpr const char kOthersField[] = "others";

// The located field's type attribute that marks a password: its value is never printed.
inline constexpr const char kTypeAttribute[] = "type";
// Compared with the value of the attribute named by kTypeAttribute.
inline constexpr const char kPasswordType[] = "password";

// Followed by the tag name and kTagClose, e.g. ✅ Shadow root found for <my-host>.
inline constexpr const char kShadowRootFound[] = "✅ Shadow root found for <";
inline constexpr const char kShadowRootFailed[] = "❌ Failed to get shadow root for <";
inline constexpr const char kTagClose[] = ">";
inline constexpr const char kTypingScrolled[] = "Scrolled to element with text: ";
inline constexpr const char kTypingScrollFailed[] = "Failed to scroll to element:";
inline constexpr const char kTypingAttempt[] = "Attempt ";
// Joined as kTypingAttempt + number + this + XPath + kQuoteEnd, e.g. Attempt 2 to input data using
// XPath: '//input'.
inline constexpr const char kTypingByXPath[] = " to input data using XPath: '";
inline constexpr const char kTypingByText[] = " to input data using text: '";
inline constexpr const char kQuoteEnd[] = "'";
// The repeated letters in these two lines are part of the printed text and must stay letter for
// letter.
inline constexpr const char kTypedByXPath[] = "Data input successfullysssssssssssssssssssss using XPath: '";
inline constexpr const char kUntypedByXPath[] = "Data input successfully using XPathsssssssssssssssssssssssss: '";
inline constexpr const char kTextFieldError[] = "Error inputting data in Text field: ";
inline constexpr const char kCalendarInShadow[] = "⚠️ Calendar field not supported inside Shadow DOM";
inline constexpr const char kCalendarSelected[] = "✅ Calendar date selected successfully";
inline constexpr const char kCalendarError[] = "❌ Error inputting data in Calendar field";
// Wraps the XPath, e.g. Could not find/interact with element using XPath '//x', retrying.
inline constexpr const char kTypingXPathFailedBefore[] = "Could not find/interact with element using XPath '";
inline constexpr const char kTypingXPathFailedAfter[] = "', retrying.";
inline constexpr const char kTypingXPathsFailed[] = "Failed to input using XPaths, trying to input based on text.";
inline constexpr const char kTypingOptionOne[] = "# Option 1: Input data based on text";
inline constexpr const char kTypedByText[] = "Data input successfully using text: '";
inline constexpr const char kTypingTextTimeoutBefore[] = "Could not find element with exact text '";
inline constexpr const char kTypingTextTimeoutAfter[] = "', trying other methods.";
inline constexpr const char kTypingTextErrorBefore[] = "An error occurred while trying to input data for text '";
inline constexpr const char kTypingTextErrorAfter[] = "':";
// Wraps the attempt count with kAttemptsEnd, e.g. for 3: Failed to input data for provided text
// inputs after 3 attempts.
inline constexpr const char kTypingFailedBefore[] = "Failed to input data for provided text inputs after ";
inline constexpr const char kAttemptsEnd[] = " attempts.";

// ---- reading: extract_text, get_element_with_retries ---------------------------------

inline constexpr const char kExtracted[] = "Successfully extracted text from XPath ";
// Same words as kTypingAttempt, kept separate for the reading messages.
inline constexpr const char kExtractAttempt[] = "Attempt ";
// Example: Attempt 1: Error extracting text for XPath //x -
inline constexpr const char kExtractErrorMiddle[] = ": Error extracting text for XPath ";
inline constexpr const char kExtractErrorEnd[] = " -";
// Example with a delay of 1: Retrying XPath //x in 1 seconds...
inline constexpr const char kRetryingBefore[] = "Retrying XPath ";
inline constexpr const char kRetryingMiddle[] = " in ";
inline constexpr const char kRetryingEnd[] = " seconds...";
inline constexpr const char kExtractFailedBefore[] = "Failed to extract text for XPath ";
inline constexpr const char kExtractFailedMiddle[] = " after ";
inline constexpr const char kAllXPathsFailed[] = "All XPaths failed after max retries.";
// Wraps the XPath before the count, e.g. Failed to locate element with XPath '//x' after 3.
inline constexpr const char kLocateFailedBefore[] = "Failed to locate element with XPath '";
inline constexpr const char kLocateFailedMiddle[] = "' after ";
inline constexpr const char kEmptyText[] = "";

// ---- drop-down: enter_field_data --------------------------------------------------------

inline constexpr const char kEnteringField[] = "======= Entering ";
// Fixed counts and timings of enter_field_data. Unlike its parameters, they cannot be changed per
// call.
inline constexpr int kDropdownClickRetries = 5;
inline constexpr int kDropdownTypingAttempts = 3;
inline constexpr int kDropdownTypingTimeout = 10;
inline constexpr int kDropdownTypingDelay = 2;
inline constexpr int kDropdownClosingPause = 2;

// ======== table rows, similarity, alerts, element paths, waits, error recovery ========

}  // namespace kestrune::interaction
