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

inline constexpr int kOverlayWaitSeconds = 5;

inline constexpr const char kScrollCenterScript[] = "arguments[0].scrollIntoView({block: 'center'});";

inline constexpr const char kClickableCondition[] = "element_to_be_clickable";

// Pieces of lines that several functions print.
inline constexpr const char kAttempt[] = "Attempt ";
inline constexpr const char kQuote[] = "'";
inline constexpr const char kEmptyText[] = "";

inline constexpr const char kScrolledToText[] = "Scrolled to element with text: ";
inline constexpr const char kScrollToTextFailed[] = "Failed to scroll to element:";
inline constexpr const char kNativeClickFailed[] = "Failed to click using element.click(): ";
inline constexpr const char kClickByText[] = " to click element with text: '";
inline constexpr const char kExactTextMissedBefore[] = "Could not find element with exact text '";
inline constexpr const char kExactTextMissedAfter[] = "', trying other methods.";
inline constexpr const char kQuoteColon[] = "': ";
inline constexpr const char kAttemptsEnd[] = " attempts.";

// ---- hover: hovering_by_xpath ---------------------------------------------------------------

inline constexpr double kHoverPassPause = 0.5;  // seconds, times the XPath passes done
inline constexpr const char kScrollTopScript[] = "arguments[0].scrollIntoView(true);";

// ---- click by contained text: click_element_by_text --------------------------------------
// (its "Attempt" line is the click primitive's text-pass line)

inline constexpr const char kByTextClickedBefore[] = "Element with text '";
inline constexpr const char kSlash[] = "/";
inline constexpr const char kQuoteAfter[] = "' after ";

// ---- click until the address changes: click_and_check_url_change ---------------------------

inline constexpr int kUrlChangeRetries = 1;

// ---- typing: input_data_by_all_option, get_shadow_root, shadow_find ----------------

// field_type values, compared exactly.
inline constexpr const char kTextField[] = "Text_field";
inline constexpr const char kOthersField[] = "others";

inline constexpr const char kTagClose[] = ">";
inline constexpr const char kTextFieldError[] = "Error inputting data in Text field: ";
inline constexpr const char kCalendarError[] = "❌ Error inputting data in Calendar field";

// ---- reading: extract_text, get_element_with_retries ---------------------------------

inline constexpr const char kPresentCondition[] = "presence_of_element_located";

inline constexpr const char kSecondsEllipsis[] = " seconds...";

// ---- drop-down: enter_field_data --------------------------------------------------------

inline constexpr int kDropdownClickRetries = 5;
inline constexpr int kDropdownTypingAttempts = 3;
inline constexpr int kDropdownTypingTimeout = 10;
inline constexpr int kDropdownTypingDelay = 2;
inline constexpr int kDropdownClosingPause = 2;

// ======== table rows, similarity, alerts, element paths, waits, error recovery ========

// ---- table rows and text similarity ------------------------------------------------

// The portal's list table, with and without the form component around it;
// "{}" takes the 1-based row number.
inline constexpr Lit kRowCheckboxXpathTemplates[] = {"/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/app-form/form/div[2]/div[2]/div/div[1]/"
    "app-list/div/div[3]/table/tbody/tr[{}]/td[1]/label/span", "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div[1]/div[2]/div/div[1]/"
        "app-list/div/div[3]/table/tbody/tr[{}]/td[1]/label/span"};
inline constexpr const char kUsingXpath[] = " using XPath: ";
inline constexpr int kCheckboxPause = 2;

// ---- alerts, page state, element paths ---------------------------------------------

inline constexpr int kAlertWait = 3;

// ---- polling waits -------------------------------------------------------------------

inline constexpr const char kStop[] = "stop";
inline constexpr const char kKeep[] = "keep";

inline constexpr const char kCloseParen[] = ")";
inline constexpr const char kConsecutiveChecks[] = " consecutive checks.";

inline constexpr const char kLoadingWord[] = "Loading";

inline constexpr int kElementWait = 20;

// ---- portal error detection and recovery --------------------------------------------

// The portal's error box, then its parent.
inline constexpr const char kErrorBox[] = R"(//*[@id="app"]/div/div/div/div[2]/div/div/div/div/div/div/div/div/div/div[2]/div)";
inline constexpr const char kErrorBoxParent[] = R"(//*[@id="app"]/div/div/div/div[2]/div/div/div/div/div/div/div/div/div/div[2])";
inline constexpr Lit kErrorBoxXpaths[] = {kErrorBox, kErrorBoxParent};

inline constexpr const char kAppContainerXpath[] = R"(//*[@id="app"])";
inline constexpr const char kLoadingCircleXpath[] = R"(//*[@class="ui-lib-spinner ui-lib-spinner_circle-image"])";
inline constexpr Lit kDataErrorMessages[] = {
    "an error occurred while retrieving the data",
    "sorry, the page you're looking for can't be found",
    "something went wrong",
    "حدث خطأ أثناء استرجاع البيانات",
    "حدث خطأ أثناء استرجاع البيانات.",
};
inline constexpr int kDefaultMaxRetries = 2;
inline constexpr double kDefaultRetryDelay = 0.5;
// What the container is read with, and how the spinner is waited for.
inline constexpr int kReadRetries = 2;
inline constexpr double kReadRetryDelay = 0.5;
inline constexpr int kSpinnerMaxtrial = 50;
inline constexpr int kSpinnerInterval = 1;
inline constexpr int kSpinnerConsecutive = 6;
inline constexpr const char kDot[] = ".";

}  // namespace kestrune::interaction
