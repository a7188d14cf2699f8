// Fixed texts and numbers of page interaction and waiting: XPaths, page
// scripts, printed lines, letter for letter.
#pragma once

#include "../py/obj.hpp"

namespace kestrune::interaction {

using python::Lit;

// ======== page primitives: click, typing, reading, hover, click by text, address change, drop-down ========

// ---- click: clicking_on_element_by_all_option, and the pass scheme hover shares ----------

// The exact-text template: any element with an own text node equal to the text.
inline constexpr const char kExactTextBefore[] = "//*[text()='";
inline constexpr const char kExactTextAfter[] = "']";
// The scroll block's template: elements whose normalised text contains the
// text; the second predicate keeps the innermost of them (no child element
// contains the text too), so the scroll reaches the text, not the page root.
inline constexpr const char kScrollTextBefore[] = "//*[contains(normalize-space(), '";
inline constexpr const char kScrollTextAfter[] = "')]";
inline constexpr const char kInnermostBefore[] = "[not(*[contains(normalize-space(), '";
inline constexpr const char kInnermostAfter[] = "')])]";

inline constexpr const char kLoaderOverlaySelector[] = ".loading, .overlay, .spinner";
inline constexpr int kOverlayWaitSeconds = 5;

inline constexpr const char kScrollCenterScript[] = "arguments[0].scrollIntoView({block: 'center'});";
inline constexpr const char kScriptClick[] = "arguments[0].click();";

inline constexpr const char kClickableCondition[] = "element_to_be_clickable";

// Lines shared by the pass scheme: "Attempt " + number + <phase's text> + candidate + "'".
inline constexpr const char kPassAttempt[] = "Attempt ";
inline constexpr const char kPassAttemptEnd[] = "'";
inline constexpr const char kPassNoSuffix[] = "";

inline constexpr const char kClickScrolled[] = "Scrolled to element with text: ";
inline constexpr const char kClickScrollFailed[] = "Failed to scroll to element:";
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
inline constexpr const char kClickTextTimeoutBefore[] = "Could not find element with exact text '";
inline constexpr const char kClickTextTimeoutAfter[] = "', trying other methods.";
inline constexpr const char kClickTextErrorBefore[] = "An error occurred while trying to click element with text '";
inline constexpr const char kClickTextErrorAfter[] = "': ";
inline constexpr const char kClickFailedBefore[] = "Failed to click element with provided text inputs after ";
inline constexpr const char kClickFailedAfter[] = " attempts.";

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
inline constexpr const char kHoveredByTextAfter[] = "'";
inline constexpr const char kHoverTextTimeoutBefore[] = "⚠️ Element with text '";
inline constexpr const char kHoverTextTimeoutAfter[] = "' not visible yet.";
inline constexpr const char kHoverTextErrorBefore[] = "⚠️ An error occurred while trying to hover over text '";
inline constexpr const char kHoverTextErrorAfter[] = "': ";
inline constexpr const char kHoverFailedBefore[] = "❌ Failed to hover over any provided elements after ";
inline constexpr const char kHoverFailedAfter[] = " attempts.";

// ---- click by contained text: click_element_by_text --------------------------------------
// (its "Attempt" line is the click primitive's text-pass line)

inline constexpr const char kContainsTextBefore[] = "//*[contains(text(), '";
inline constexpr const char kContainsTextAfter[] = "')]";
inline constexpr const char kSpanTextBefore[] = "//span[text()='";
inline constexpr const char kSpanTextAfter[] = "']";
inline constexpr const char kTextParentAfter[] = "']/parent::*";

inline constexpr const char kByTextClickedBefore[] = "Element with text '";
inline constexpr const char kByTextContainsClicked[] = "' clicked successfully (using contains).";
inline constexpr const char kByTextExactClicked[] = "' clicked successfully (using exact text match).";
inline constexpr const char kByTextSpanClickedBefore[] = "Element with span text '";
inline constexpr const char kByTextSpanClicked[] = "' clicked successfully (using span exact match).";
inline constexpr const char kByTextParentClickedBefore[] = "Clicked parent of element with text '";
inline constexpr const char kByTextParentClicked[] = "'.";
inline constexpr const char kByTextRetryBefore[] = "Retry ";
inline constexpr const char kByTextRetrySlash[] = "/";
inline constexpr const char kByTextRetryMiddle[] = ": Could not click element with contains text '";
inline constexpr const char kByTextRetryAfter[] = "'. Trying other methods...";
inline constexpr const char kByTextExactFailed[] = "Failed to click element by exact match:";
inline constexpr const char kByTextSpanFailed[] = "Failed to click element by span match: ";
inline constexpr const char kByTextParentFailed[] = "Failed to click parent element: ";
inline constexpr const char kByTextFailedBefore[] = "Failed to click element with text '";
inline constexpr const char kByTextFailedMiddle[] = "' after ";
inline constexpr const char kByTextFailedAfter[] = " attempts.";

// ---- click until the address changes: click_and_check_url_change ---------------------------

inline constexpr const char kClickPrimitive[] = "clicking_on_element_by_all_option";
inline constexpr int kUrlChangeRetries = 1;
inline constexpr const char kUrlChangesCondition[] = "url_changes";

inline constexpr const char kInitialUrl[] = "Initial URL: ";
inline constexpr const char kUrlAttemptBefore[] = "Attempt ";
inline constexpr const char kUrlAttemptSlash[] = "/";
inline constexpr const char kUrlAttemptAfter[] = " to click element.";
inline constexpr const char kTryingXPath[] = "Trying to click element with XPath: ";
inline constexpr const char kTryingTextBefore[] = "Trying to click element with text: '";
inline constexpr const char kTryingTextAfter[] = "'";
inline constexpr const char kNewUrl[] = "New URL: ";
inline constexpr const char kUrlChanged[] = "URL has changed successfully.";
inline constexpr const char kUrlSameAfterXPathBefore[] = "URL has not changed after clicking XPath: ";
inline constexpr const char kUrlSameAfterXPathAfter[] = ". Trying next XPath...";
inline constexpr const char kUrlSameAfterTextBefore[] = "URL has not changed after clicking text: '";
inline constexpr const char kUrlSameAfterTextAfter[] = "'. Trying next option...";
inline constexpr const char kUrlFailedBefore[] = "Failed to change URL after ";
inline constexpr const char kUrlFailedAfter[] = " attempts.";

// ======== table rows, similarity, alerts, element paths, waits, error recovery ========

}  // namespace kestrune::interaction
