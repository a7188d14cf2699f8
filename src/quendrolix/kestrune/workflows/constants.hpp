// Fixed texts and numbers of the portal workflows and the step runner:
// XPaths, ids, captions, column names, printed lines, letter for letter.
#pragma once

#include "../py/obj.hpp"

namespace kestrune::workflows {

using python::Lit;

// ======== step runner and step details map ========

// ======== service navigation, introduction pages, inbox, application details, letter upload ========

// ---- service navigation --------------------------------------------------------------

inline constexpr const char kServiceTabXpath1[] = "/html/body/div[3]/div[1]/div[1]/ul/li[2]";
// Second candidate for the same tab: the anchor inside the list item that kServiceTabXpath1 points
// at.
inline constexpr const char kServiceTabXpath2[] = "/html/body/div[3]/div[1]/div[1]/ul/li[2]/a";
// Caption paired with the two tab paths above.
inline constexpr const char kServiceTabText[] = "Services";
// The search control by id; kServiceSearchXpath2 reaches it by absolute path instead.
inline constexpr const char kServiceSearchXpath1[] = "//*[@id=\"fontawsome-search\"]";
inline constexpr const char kServiceSearchXpath2[] = "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[1]/div/div/span";
// Three depths of one service card: its span, its div, then the enclosing anchor in
// kServiceCardXpath3.
inline constexpr const char kServiceCardXpath1[] = "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div/a/span";
inline constexpr const char kServiceCardXpath2[] = "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div/a/div";
inline constexpr const char kServiceCardXpath3[] = "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div/a";
inline constexpr const char kStepAfterServiceTab[] = "After clicking service tab";
inline constexpr const char kStepInputServiceName[] = "Input service name";

// Shared by the navigation, the inbox and the letter upload.
inline constexpr const char kEmptyCandidate[] = "";
// Same text as the field_type default in registry.cpp's p_input_data_by_all_option.
inline constexpr const char kTypingTextField[] = "Text_field";

// ---- introduction pages ----------------------------------------------------------------

inline constexpr const char kFirstContinueXpath[] = "/html/body/div[1]/div/div/div/div/div[3]/div[2]/div[2]/div[3]/div/div";
// Differs from kFirstContinueXpath only in the third-last step, div[2] where the first has div[3].
inline constexpr const char kSecondContinueXpath[] = "/html/body/div[1]/div/div/div/div/div[3]/div[2]/div[2]/div[2]/div/div";
// kSecondContinueXpath with one more /div at the end.
inline constexpr const char kFinishXpath[] = "/html/body/div[1]/div/div/div/div/div[3]/div[2]/div[2]/div[2]/div/div/div";
inline constexpr const char kContinueText[] = "Continue";
inline constexpr const char kFinishText[] = "Finish";

// One introduction page, given as the control's path and its caption.
struct IntroPage {
    Lit xpath;
    Lit text;
};
// Two Continue pages, then Finish, in array order.
inline constexpr IntroPage kIntroPages[] = {
    {kFirstContinueXpath, kContinueText},
    {kSecondContinueXpath, kContinueText},
    {kFinishXpath, kFinishText},
};

// ---- inbox -----------------------------------------------------------------------------

inline constexpr const char kPortalLoadingXpath[] = "/html/body/div[3]/div[1]/div[2]/div[3]";
// Same text as the Services_category default in registry.cpp.
inline constexpr const char kKavr[] = "KAVR";

// The three tab_name values; each appears once in kInboxTabs.
inline constexpr const char kCompletedTab[] = "completed";
inline constexpr const char kPendingTab[] = "pending";
inline constexpr const char kInboxTab[] = "Inbox";
// a[4] in the tab bar, where Pending is a[3] and My Inbox is a[2].
inline constexpr const char kCompletedTabXpath[] =
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[4]/div[2]/application-list/div/div[1]/div/a[4]";
inline constexpr const char kCompletedTabText[] = "Completed";
inline constexpr const char kPendingTabXpath[] =
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[4]/div[2]/application-list/div/div[1]/div/a[3]";
inline constexpr const char kPendingTabText[] = "Pending";
inline constexpr const char kInboxTabXpath[] =
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[4]/div[2]/application-list/div/div[1]/div/a[2]";
inline constexpr const char kInboxTabText[] = "My Inbox";

// Ties a tab_name to where the tab is and what it reads.
struct InboxTab {
    Lit name;   // the tab_name that selects it
    Lit xpath;
    Lit text;
};
// The three names differ, so a lookup by name finds at most one entry, and any other tab_name
// matches none.
inline constexpr InboxTab kInboxTabs[] = {
    {kCompletedTab, kCompletedTabXpath, kCompletedTabText},
    {kPendingTab, kPendingTabXpath, kPendingTabText},
    {kInboxTab, kInboxTabXpath, kInboxTabText},
};

// The filter panel by id; kInboxFilterFormXpath reaches its first form row by absolute path.
inline constexpr const char kInboxFilterXpath[] = "//*[@id=\"inbox_filters_1\"]";
inline constexpr const char kInboxFilterFormXpath[] =
    "//html/body/div[3]/div[1]/div[2]/div[4]/div/div/div[1]/div/div[2]/div/form/div[1]/div";
inline constexpr const char kApplicationNumberInputXpath[] = "//*[@id=\"applicationNumber_input\"]";
inline constexpr const char kTypedCalendarDate[] = "test";

// Candidates for the search button: an id-based path first, then absolute paths, including the
// span and icon inside one button.
inline constexpr Lit kInboxSearchButtonXpaths[] = {
    "//*[@id=\"inbox_filters\"]/div[8]/div/button",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div/div[1]/div/div[2]/div/form/div[7]/div/button",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div/div[1]/div/div[2]/app-form/form/div[2]/div/div/button/span",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div/div[1]/div/div[2]/app-form/form/div[2]/div/div/button",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div/div[1]/div/div[2]/app-form/form/div[2]/div/div/button/i",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[4]/div[1]/div/div[2]/div/form/div[5]/div/button",
    "",
};
// Caption variants for the same button that differ in case and surrounding spaces.
inline constexpr Lit kInboxSearchButtonTexts[] = {" Search ", "Seearch", "search", "SEARCH"};
// Candidates kept apart from kInboxSearchButtonXpaths: one absolute path and two under the
// datatable_filters id.
inline constexpr Lit kKavrInboxSearchButtonXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div/div[1]/div/div[2]/div/form/div[8]/div/button",
    "//*[@id=\"datatable_filters\"]/app-form/form/div[2]/div/div/button",
    "//*[@id=\"datatable_filters\"]/app-form/form/div[2]/div/div/button/i",
};
// Has a leading space and no trailing one, unlike the first entry of kInboxSearchButtonTexts.
inline constexpr const char kKavrInboxSearchButtonText[] = " Search";

// ---- application details -----------------------------------------------------------------

struct DetailsField {
    Lit label;    // also the column name
    Lit pattern;  // dialect of `re`; group 1 is the value
};
// Each pattern matches its label plus whitespace, and group 1 keeps what follows. For example, on
// Application Number, spaces, then 4821x, \d+ captures 4821. With .+ the value runs to the end of
// the line, because . in re skips newlines without DOTALL. The two date fields accept only digits,
// dash, colon, comma and space.
inline constexpr DetailsField kDetailsPattern[] = {
    {"Service", R"(Service\s+(.+))"},
    {"Application Number", R"(Application Number\s+(\d+))"},
    {"Application Start Date", R"(Application Start Date\s+([0-9\-:, ]+))"},
    {"On Behalf Of", R"(On Behalf Of\s+(.+))"},
    {"Submit Date", R"(Submit Date\s+([0-9\-:, ]+))"},
    {"Current Inbox", R"(Current Inbox\s+(.+))"},
};
// Equals the label of the second kDetailsPattern entry, so it names the column that entry fills.
inline constexpr const char kApplicationNumberColumn[] = "Application Number";
inline constexpr const char kDetailsTextFailed[] = "Failed to extract application details text.";

// The accepted Services_category besides kKavr, as kUnknownServicesCategory lists them.
inline constexpr const char kReservation[] = "Reservation";
// Three candidates for the details block that differ only in the div index after div/div: 7, 5 and
// 3.
inline constexpr Lit kKavrDetailsXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[7]/div[2]/div[1]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[5]/div[2]/div[1]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[3]/div[2]/div[1]",
};
// Two candidates, the second being the parent element of the first.
inline constexpr Lit kReservationDetailsXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[5]/div[2]/div[2]/div[2]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[5]/div[2]/div[2]",
};
// %R takes the repr of the rejected value when formatted through Python's C API.
inline constexpr const char kUnknownServicesCategory[] =
    "Services_category must be 'KAVR' or 'Reservation', not %R";

// One of the two accepted enviroment values; kKavr is the other.
inline constexpr const char kTirvaneTest[] = "Tirvane_test";
// An absolute path first, then a path matching on class and data-bind attributes.
inline constexpr Lit kTirvaneNumberXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[4]/div[2]/div[1]/div[2]",
    "//div[@class='widget-body app-application-details']//div[@class='value']/span[@data-bind='text: applicationNumber']",
};
inline constexpr Lit kKavrNumberXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[3]/div[2]/div[1]/div",
};
// Same %R form as kUnknownServicesCategory.
inline constexpr const char kUnknownEnviroment[] = "enviroment must be 'Tirvane_test' or 'KAVR', not %R";

// Pieces of one message: with 2 and 3 placed between them they read Attempt 2 of 3...
inline constexpr const char kAttempt[] = "Attempt ";
inline constexpr const char kAttemptOf[] = " of ";
inline constexpr const char kAttemptEnd[] = "...";
// Ends in a space so the number can follow directly.
inline constexpr const char kNumberFound[] = "Application number found: ";
inline constexpr const char kNumberEmpty[] = "Application number is empty. Retrying...";
inline constexpr const char kNumberFailed[] = "Failed to retrieve application number after maximum retries.";

// ---- official-letter upload ------------------------------------------------------------

inline constexpr const char kFirstScreen[] = "first";
// With kFirstScreen, the two accepted target_screen values; kFirstScreen also matches that
// parameter's default in registry.cpp.
inline constexpr const char kSecondScreen[] = "second";
inline constexpr const char kInvalidTargetScreen[] = "Invalid target_screen. Choose 'first' or 'second'.";
inline constexpr const char kClickingUpload[] = "Clicking on the upload button...";
// Ends in a colon and space so a value can be appended, as do kEnteringPath and kUploaded.
inline constexpr const char kUploadNotClicked[] = "❌ Upload button could not be clicked; nothing was typed: ";
inline constexpr const char kFocusingFirst[] = "Focusing on the first screen.";
inline constexpr const char kFocusingSecond[] = "Focusing on the second screen.";
inline constexpr const char kEnteringPath[] = "Entering file path: ";
inline constexpr const char kUploaded[] = "File uploaded successfully: ";
inline constexpr const char kEnterKey[] = "enter";

// ======== payment, land search form, land search results ========

}  // namespace kestrune::workflows
