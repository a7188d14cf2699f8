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
inline constexpr const char kScrollTextBefore[] = "//*[contains(normalize-space(), '";
inline constexpr const char kContainsTextAfter[] = "')]";
inline constexpr const char kInnermostBefore[] = "[not(*[contains(normalize-space(), '";
inline constexpr const char kInnermostAfter[] = "')])]";

inline constexpr const char kLoaderOverlaySelector[] = ".loading, .overlay, .spinner";
inline constexpr int kOverlayWaitSeconds = 5;

inline constexpr const char kScrollCenterScript[] = "arguments[0].scrollIntoView({block: 'center'});";
inline constexpr const char kScriptClick[] = "arguments[0].click();";

inline constexpr const char kClickableCondition[] = "element_to_be_clickable";

// Pieces of lines that several functions print.
inline constexpr const char kAttempt[] = "Attempt ";
inline constexpr const char kQuote[] = "'";
inline constexpr const char kEmptyText[] = "";

inline constexpr const char kScrolledToText[] = "Scrolled to element with text: ";
inline constexpr const char kScrollToTextFailed[] = "Failed to scroll to element:";
inline constexpr const char kClickByXPath[] = " to click element with XPath: '";
inline constexpr const char kClickedByXPath[] = "Clicked successfully on element with XPath: ";
inline constexpr const char kNativeClickFailed[] = "Failed to click using element.click(): ";
inline constexpr const char kScriptClicked[] = "Clicked using JavaScript as a fallback.";
inline constexpr const char kScriptClickFailed[] = "JavaScript click also failed: ";
inline constexpr const char kClickXPathFailedBefore[] = "Could not find/click element with XPath '";
inline constexpr const char kClickXPathFailedAfter[] = "', trying next XPath:";
inline constexpr const char kClickXPathsFailed[] = "Failed to click using XPaths, trying to click based on text.";
inline constexpr const char kClickByText[] = " to click element with text: '";
inline constexpr const char kClickedByTextBefore[] = "Clicked element with exact text '";
inline constexpr const char kClickedByTextAfter[] = "' (XPath exact match).";
inline constexpr const char kExactTextMissedBefore[] = "Could not find element with exact text '";
inline constexpr const char kExactTextMissedAfter[] = "', trying other methods.";
inline constexpr const char kClickTextErrorBefore[] = "An error occurred while trying to click element with text '";
inline constexpr const char kQuoteColon[] = "': ";
inline constexpr const char kClickFailedBefore[] = "Failed to click element with provided text inputs after ";
inline constexpr const char kAttemptsEnd[] = " attempts.";

// ---- hover: hovering_by_xpath ---------------------------------------------------------------

inline constexpr const char kVisibleCondition[] = "visibility_of_element_located";
inline constexpr double kHoverPassPause = 0.5;  // seconds, times the XPath passes done
inline constexpr const char kScrollTopScript[] = "arguments[0].scrollIntoView(true);";
inline constexpr const char kMouseoverEventScript[] =
    "var evObj = document.createEvent('MouseEvents');\n"
    "evObj.initMouseEvent('mouseover', true, true, window);\n"
    "arguments[0].dispatchEvent(evObj);";

inline constexpr const char kHoverScrolled[] = "🟦 Scrolled to element with text: ";
inline constexpr const char kHoverScrollFailed[] = "⚠️ Failed to scroll to element: ";
inline constexpr const char kHoverByXPath[] = " to hover over element with XPath: '";
inline constexpr const char kHoveredByXPath[] = "✅ Hovered successfully on element with XPath: ";
inline constexpr const char kPointerMoveFailed[] = "⚠️ Hover failed using move_to_element(): ";
inline constexpr const char kActionChainFailed[] = "⚠️ Hover failed using ActionChains: ";
inline constexpr const char kScriptHovered[] = "✅ Hovered using JavaScript fallback.";
inline constexpr const char kScriptHoverFailed[] = "⚠️ JS hover also failed: ";
inline constexpr const char kHoverXPathFailedBefore[] = "Could not find/hover element with XPath '";
inline constexpr const char kHoverXPathFailedAfter[] = "', trying next one...";
inline constexpr const char kHoverXPathsFailed[] = "❌ Failed to hover using XPaths, attempting text-based fallback...";
inline constexpr const char kHoverByText[] = " to hover over element with text: '";
inline constexpr const char kHoveredByTextBefore[] = "✅ Hovered successfully on element with text: '";
inline constexpr const char kHoverTextTimeoutBefore[] = "⚠️ Element with text '";
inline constexpr const char kHoverTextTimeoutAfter[] = "' not visible yet.";
inline constexpr const char kHoverTextErrorBefore[] = "⚠️ An error occurred while trying to hover over text '";
inline constexpr const char kHoverFailedBefore[] = "❌ Failed to hover over any provided elements after ";

// ---- click by contained text: click_element_by_text --------------------------------------
// (its "Attempt" line is the click primitive's text-pass line)

inline constexpr const char kContainsTextBefore[] = "//*[contains(text(), '";
inline constexpr const char kSpanTextBefore[] = "//span[text()='";
inline constexpr const char kTextParentAfter[] = "']/parent::*";

inline constexpr const char kByTextClickedBefore[] = "Element with text '";
inline constexpr const char kByTextContainsClicked[] = "' clicked successfully (using contains).";
inline constexpr const char kByTextExactClicked[] = "' clicked successfully (using exact text match).";
inline constexpr const char kByTextSpanClickedBefore[] = "Element with span text '";
inline constexpr const char kByTextSpanClicked[] = "' clicked successfully (using span exact match).";
inline constexpr const char kByTextParentClickedBefore[] = "Clicked parent of element with text '";
inline constexpr const char kByTextParentClicked[] = "'.";
inline constexpr const char kByTextRetryBefore[] = "Retry ";
inline constexpr const char kSlash[] = "/";
inline constexpr const char kByTextRetryMiddle[] = ": Could not click element with contains text '";
inline constexpr const char kByTextRetryAfter[] = "'. Trying other methods...";
inline constexpr const char kByTextExactFailed[] = "Failed to click element by exact match:";
inline constexpr const char kByTextSpanFailed[] = "Failed to click element by span match: ";
inline constexpr const char kByTextParentFailed[] = "Failed to click parent element: ";
inline constexpr const char kByTextFailedBefore[] = "Failed to click element with text '";
inline constexpr const char kQuoteAfter[] = "' after ";

// ---- click until the address changes: click_and_check_url_change ---------------------------

inline constexpr int kUrlChangeRetries = 1;
inline constexpr const char kUrlChangesCondition[] = "url_changes";

inline constexpr const char kInitialUrl[] = "Initial URL: ";
inline constexpr const char kUrlAttemptAfter[] = " to click element.";
inline constexpr const char kTryingXPath[] = "Trying to click element with XPath: ";
inline constexpr const char kTryingTextBefore[] = "Trying to click element with text: '";
inline constexpr const char kNewUrl[] = "New URL: ";
inline constexpr const char kUrlChanged[] = "URL has changed successfully.";
inline constexpr const char kUrlSameAfterXPathBefore[] = "URL has not changed after clicking XPath: ";
inline constexpr const char kUrlSameAfterXPathAfter[] = ". Trying next XPath...";
inline constexpr const char kUrlSameAfterTextBefore[] = "URL has not changed after clicking text: '";
inline constexpr const char kUrlSameAfterTextAfter[] = "'. Trying next option...";
inline constexpr const char kUrlFailedBefore[] = "Failed to change URL after ";

// ---- typing: input_data_by_all_option, get_shadow_root, shadow_find ----------------

// "//td[normalize-space()='" + day + "' and contains(@class, 'day')]"
inline constexpr const char kCalendarDayBefore[] = "//td[normalize-space()='";
inline constexpr const char kCalendarDayAfter[] = "' and contains(@class, 'day')]";

inline constexpr const char kShadowRootScript[] = "return arguments[0].shadowRoot";

// field_type values, compared exactly.
inline constexpr const char kTextField[] = "Text_field";
inline constexpr const char kCalendarField[] = "Calender";
inline constexpr const char kOthersField[] = "others";

// The located field's type attribute that marks a password: its value is never printed.
inline constexpr const char kTypeAttribute[] = "type";
inline constexpr const char kPasswordType[] = "password";

inline constexpr const char kShadowRootFound[] = "✅ Shadow root found for <";
inline constexpr const char kShadowRootFailed[] = "❌ Failed to get shadow root for <";
inline constexpr const char kTagClose[] = ">";
inline constexpr const char kTypingByXPath[] = " to input data using XPath: '";
inline constexpr const char kTypingByText[] = " to input data using text: '";
inline constexpr const char kTypedByXPath[] = "Data input successfullysssssssssssssssssssss using XPath: '";
inline constexpr const char kUntypedByXPath[] = "Data input successfully using XPathsssssssssssssssssssssssss: '";
inline constexpr const char kTextFieldError[] = "Error inputting data in Text field: ";
inline constexpr const char kCalendarInShadow[] = "⚠️ Calendar field not supported inside Shadow DOM";
inline constexpr const char kCalendarSelected[] = "✅ Calendar date selected successfully";
inline constexpr const char kCalendarError[] = "❌ Error inputting data in Calendar field";
inline constexpr const char kTypingXPathFailedBefore[] = "Could not find/interact with element using XPath '";
inline constexpr const char kTypingXPathFailedAfter[] = "', retrying.";
inline constexpr const char kTypingXPathsFailed[] = "Failed to input using XPaths, trying to input based on text.";
inline constexpr const char kTypingOptionOne[] = "# Option 1: Input data based on text";
inline constexpr const char kTypedByText[] = "Data input successfully using text: '";
inline constexpr const char kTypingTextErrorBefore[] = "An error occurred while trying to input data for text '";
inline constexpr const char kTypingTextErrorAfter[] = "':";
inline constexpr const char kTypingFailedBefore[] = "Failed to input data for provided text inputs after ";

// ---- reading: extract_text, get_element_with_retries ---------------------------------

inline constexpr const char kPresentCondition[] = "presence_of_element_located";

inline constexpr const char kExtracted[] = "Successfully extracted text from XPath ";
inline constexpr const char kExtractErrorMiddle[] = ": Error extracting text for XPath ";
inline constexpr const char kExtractErrorEnd[] = " -";
inline constexpr const char kRetryingBefore[] = "Retrying XPath ";
inline constexpr const char kRetryingMiddle[] = " in ";
inline constexpr const char kSecondsEllipsis[] = " seconds...";
inline constexpr const char kExtractFailedBefore[] = "Failed to extract text for XPath ";
inline constexpr const char kExtractFailedMiddle[] = " after ";
inline constexpr const char kAllXPathsFailed[] = "All XPaths failed after max retries.";
inline constexpr const char kLocateFailedBefore[] = "Failed to locate element with XPath '";

// ---- drop-down: enter_field_data --------------------------------------------------------

inline constexpr const char kEnteringField[] = "======= Entering ";
inline constexpr int kDropdownClickRetries = 5;
inline constexpr int kDropdownTypingAttempts = 3;
inline constexpr int kDropdownTypingTimeout = 10;
inline constexpr int kDropdownTypingDelay = 2;
inline constexpr int kDropdownClosingPause = 2;

// ======== table rows, similarity, alerts, element paths, waits, error recovery ========

// ---- table rows and text similarity ------------------------------------------------

// The portal's list table, with and without the form component around it;
// "{}" takes the 1-based row number.
inline constexpr const char kRowCheckboxWithForm[] =
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/app-form/form/div[2]/div[2]/div/div[1]/"
    "app-list/div/div[3]/table/tbody/tr[{}]/td[1]/label/span";
inline constexpr const char kRowCheckboxWithoutForm[] =
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div[1]/div[2]/div/div[1]/"
    "app-list/div/div[3]/table/tbody/tr[{}]/td[1]/label/span";
inline constexpr Lit kRowCheckboxXpathTemplates[] = {kRowCheckboxWithForm, kRowCheckboxWithoutForm};
inline constexpr const char kCheckboxClicked[] = "Successfully clicked checkbox at row ";
inline constexpr const char kCheckboxNotClicked[] = "Could not click checkbox at row ";
inline constexpr const char kUsingXpath[] = " using XPath: ";
inline constexpr const char kErrorColon[] = ". Error:";
inline constexpr const char kCheckboxFailed[] = "Failed to click checkbox at row ";
inline constexpr const char kAfterAllBaseXpaths[] = " after trying all base XPaths.";
inline constexpr int kCheckboxPause = 2;

// ---- alerts, page state, element paths ---------------------------------------------

inline constexpr int kAlertWait = 3;
inline constexpr const char kAlertDismissed[] = "Unexpected alert dismissed.";
inline constexpr const char kReadyStateScript[] = "return document.readyState";
inline constexpr const char kReadyStateComplete[] = "complete";
// Absolute path of every element of the document in focus, in document order.
inline constexpr const char kElementPathsScript[] =
    "\n"
    "        let elements = document.querySelectorAll('*');\n"
    "        let paths = [];\n"
    "        elements.forEach((el) => {\n"
    "            let path = '';\n"
    "            for (; el && el.nodeType === 1; el = el.parentNode) {\n"
    "                let index = 0;\n"
    "                for (let sibling = el.previousSibling; sibling; sibling = sibling.previousSibling) {\n"
    "                    if (sibling.nodeType === 1 && sibling.tagName === el.tagName) {\n"
    "                        index++;\n"
    "                    }\n"
    "                }\n"
    "                let tagName = el.tagName.toLowerCase();\n"
    "                path = '/' + tagName + (index ? '[' + (index + 1) + ']' : '') + path;\n"
    "            }\n"
    "            paths.push(path);\n"
    "        });\n"
    "        return paths;\n"
    "    ";

// ---- polling waits -------------------------------------------------------------------

inline constexpr const char kStop[] = "stop";
inline constexpr const char kKeep[] = "keep";
// + the value given (its repr)
inline constexpr const char kIntervalNotPositive[] = "polling_interval must be a positive number of seconds, not ";
// around the interval's repr, then the budget's repr
inline constexpr const char kIntervalLostBefore[] = "polling_interval ";
inline constexpr const char kIntervalLostMiddle[] = " is too small to count against maxtrial ";
inline constexpr const char kIntervalLostAfter[] = ": the wait would never end";

inline constexpr const char kStillExists[] = "❌ Element still exists at: ";
inline constexpr const char kElementNotFoundCount[] = "Element not found (";
inline constexpr const char kCloseParen[] = ")";
inline constexpr const char kDisappearedStop[] = "✅ Element disappeared (stop mode).";
inline constexpr const char kDisappearedFor[] = "✅ Element disappeared for ";
inline constexpr const char kConsecutiveChecks[] = " consecutive checks.";
inline constexpr const char kTimeoutStillExists[] = "⏳ Timeout reached. Element still exists.";

inline constexpr const char kCheckingLoaders[] = "🔍 Checking loaders...";
inline constexpr const char kLoaderDetected[] = "🔄 Loader detected for xpath: ";
inline constexpr const char kNoLoadersCount[] = "✅ No loaders found (";
inline constexpr const char kLoadersGone[] = "✅ All loaders disappeared";
inline constexpr const char kLoaderTimeout[] = "⚠️ Timeout: Loader still exists";

inline constexpr const char kElementExistsAt[] = "✅ Element exists at: ";
inline constexpr const char kFoundTimes[] = "✅ Element was found ";
inline constexpr const char kTimesDuringChecks[] = " times during checks.";
inline constexpr const char kNotFoundEnough[] = "⏳ Timeout reached. Element not found enough times.";

inline constexpr const char kScrolledTo[] = "Scrolled to element with XPath: ";
inline constexpr const char kScrollFailed[] = "Failed to scroll to element";
inline constexpr const char kFoundCount[] = "Element found (";
inline constexpr const char kWithXpath[] = ") with XPath";
inline constexpr const char kConfirmedFor[] = "Element confirmed existing for ";
inline constexpr const char kNotFoundWaiting[] = "Element not found. Waiting... (Retry ";
inline constexpr const char kErrorFinding[] = "Error finding element with XPath";
inline constexpr const char kNotFoundAfter[] = "Timeout reached. Element not found after ";

inline constexpr const char kLoadingWord[] = "Loading";
inline constexpr const char kWaitingForPage[] = "Waiting for the page to load...";
inline constexpr const char kPageLoaded[] = "Page has loaded.";
inline constexpr const char kPageLoadError[] = "An error occurred while waiting for the page to load:";

inline constexpr int kElementWait = 20;
inline constexpr const char kElementNotFoundValue[] = " - Element not found: ";
inline constexpr const char kRetryingIn[] = ". Retrying in ";
inline constexpr const char kElementNotFoundAfter[] = "Element not found after ";
inline constexpr const char kAttemptsColon[] = " attempts: ";
// The interpreter's text for `raise` of something that is no exception.
inline constexpr const char kNotAnException[] = "exceptions must derive from BaseException";

// ---- portal error detection and recovery --------------------------------------------

// The portal's error box, then its parent.
inline constexpr const char kErrorBox[] = R"(//*[@id="app"]/div/div/div/div[2]/div/div/div/div/div/div/div/div/div/div[2]/div)";
inline constexpr const char kErrorBoxParent[] = R"(//*[@id="app"]/div/div/div/div[2]/div/div/div/div/div/div/div/div/div/div[2])";
inline constexpr Lit kErrorBoxXpaths[] = {kErrorBox, kErrorBoxParent};
inline constexpr const char kErrorStillExists[] = "Error message still exists at: ";
inline constexpr const char kRefreshingPage[] = ". Refreshing the page...";
inline constexpr const char kPageRefreshedToResolve[] = "Page refreshed to attempt resolving the error.";
inline constexpr const char kErrorNotFoundCount[] = "Error message not found (";
inline constexpr const char kCloseParenDot[] = ").";
inline constexpr const char kErrorDisappearedFor[] = "Error message disappeared for ";
inline constexpr const char kErrorTimeout[] = "Timeout reached. Error message still exists.";

inline constexpr const char kAppContainerXpath[] = R"(//*[@id="app"])";
inline constexpr const char kLoadingCircleXpath[] = R"(//*[@class="ui-lib-spinner ui-lib-spinner_circle-image"])";
inline constexpr Lit kDataErrorMessages[] = {
    "an error occurred while retrieving the data",
    "sorry, the page you're looking for can't be found",
    "something went wrong",
    "حدث خطأ أثناء استرجاع البيانات",
    "حدث خطأ أثناء استرجاع البيانات.",
};
inline constexpr const char kMaxRetriesKey[] = "max_retries";
inline constexpr const char kRetryDelayKey[] = "retry_delay";
inline constexpr int kDefaultMaxRetries = 2;
inline constexpr double kDefaultRetryDelay = 0.5;
// What the container is read with, and how the spinner is waited for.
inline constexpr int kReadRetries = 2;
inline constexpr double kReadRetryDelay = 0.5;
inline constexpr int kSpinnerMaxtrial = 50;
inline constexpr int kSpinnerInterval = 1;
inline constexpr int kSpinnerConsecutive = 6;
inline constexpr const char kLineBreak[] = "\n";
inline constexpr const char kOneBlank[] = " ";
inline constexpr const char kCheckingHeader[] =
    "-----------------------Checking for Data Retrieval Errors-----------------------";
inline constexpr const char kOf[] = " of ";
inline constexpr const char kDot[] = ".";
inline constexpr const char kErrorExtracting[] = "Error extracting text:";
inline constexpr const char kErrorDetected[] = "Error detected: '";
inline constexpr const char kRefreshingQuoted[] = "'. Refreshing the page.";
inline constexpr const char kWaitingNextAttempt[] = "Page refreshed. Waiting before the next attempt...";
inline constexpr const char kNoErrorOnAttempt[] = "No significant data retrieval error detected on attempt ";
inline constexpr const char kPersistsAfter[] = "Data retrieval error persists after ";
inline constexpr const char kNoDataError[] = "No significant data retrieval error detected.";
inline constexpr const char kDataErrorPersists[] = "Data retrieval error persists after retries.";


}  // namespace kestrune::interaction
