// Fixed texts and numbers of the portal workflows and the step runner:
// XPaths, ids, captions, column names, printed lines, letter for letter.
#pragma once

#include "../py/obj.hpp"

namespace kestrune::workflows {

using python::Lit;

// ======== step runner and step details map ========

// ---- step records and their results -------------------------------------------------

// Positions in a step record.
inline constexpr int kStepName = 0;
inline constexpr int kAction = 1;
inline constexpr int kElements = 2;
inline constexpr int kLabels = 3;
inline constexpr int kDelay = 4;
inline constexpr int kValues = 5;

// Actions, compared exactly.
inline constexpr const char kClick[] = "click";

// Keys of the run context, in their order, and of a step value record.
inline constexpr const char kSwitchLang[] = "switch_lang";
inline constexpr const char kAppCancelNo[] = "app_cancel_No";
inline constexpr const char kStep[] = "step";
inline constexpr const char kValue[] = "value";

inline constexpr const char kLanguageEnglish[] = "English";
inline constexpr const char kLanguageArabic[] = "Arabic";

// ---- arguments of the callees ---------------------------------------------------------

inline constexpr int kClickRetries = 2;
inline constexpr int kInputAttempts = 3;
inline constexpr int kInputTimeout = 10;
inline constexpr int kInputDelay = 1;
// The reads of the steps and of the application details panel; the
// validation box is waited for a shorter time.
inline constexpr int kReadRetries = 3;
inline constexpr int kReadRetryDelay = 1;
inline constexpr int kReadWait = 3;
inline constexpr int kValidationReadWait = 1;

// ---- printed lines ------------------------------------------------------------------

// ---- step details map -------------------------------------------------------------------

// ======== service navigation, introduction pages, inbox, application details, letter upload ========

// ---- service navigation --------------------------------------------------------------

// An empty candidate: the caption of a target found by its XPaths alone,
// the XPath of a search result clicked by its text alone.
inline constexpr const char kEmptyCandidate[] = "";
// The typing primitive's field type for plain text boxes.
inline constexpr const char kTextField[] = "Text_field";

// ---- introduction pages ----------------------------------------------------------------

inline constexpr const char kContinueText[] = "Continue";

struct IntroPage {
    Lit xpath;
    Lit text;
};
inline constexpr IntroPage kIntroPages[] = {
    {"/html/body/div[1]/div/div/div/div/div[3]/div[2]/div[2]/div[3]/div/div", kContinueText},
    {"/html/body/div[1]/div/div/div/div/div[3]/div[2]/div[2]/div[2]/div/div", kContinueText},
    {"/html/body/div[1]/div/div/div/div/div[3]/div[2]/div[2]/div[2]/div/div/div", "Finish"},
};

// ---- inbox -----------------------------------------------------------------------------

inline constexpr const char kPortalLoadingXpath[] = "/html/body/div[3]/div[1]/div[2]/div[3]";
inline constexpr const char kKavr[] = "KAVR";

struct InboxTab {
    Lit name;   // the tab_name that selects it
    Lit xpath;
    Lit text;
};
inline constexpr InboxTab kInboxTabs[] = {
    {"completed", "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[4]/div[2]/application-list/div/div[1]/div/a[4]", "Completed"},
    {"pending", "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[4]/div[2]/application-list/div/div[1]/div/a[3]", "Pending"},
    {"Inbox", "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[4]/div[2]/application-list/div/div[1]/div/a[2]", "My Inbox"},
};

inline constexpr const char kInboxFilterXpath[] = "//*[@id=\"inbox_filters_1\"]";

inline constexpr Lit kInboxSearchButtonXpaths[] = {
    "//*[@id=\"inbox_filters\"]/div[8]/div/button",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div/div[1]/div/div[2]/div/form/div[7]/div/button",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div/div[1]/div/div[2]/app-form/form/div[2]/div/div/button/span",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div/div[1]/div/div[2]/app-form/form/div[2]/div/div/button",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div/div[1]/div/div[2]/app-form/form/div[2]/div/div/button/i",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[4]/div[1]/div/div[2]/div/form/div[5]/div/button",
    "",
};
inline constexpr Lit kInboxSearchButtonTexts[] = {" Search ", "Seearch", "search", "SEARCH"};
inline constexpr Lit kKavrInboxSearchButtonXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div/div[1]/div/div[2]/div/form/div[8]/div/button",
    "//*[@id=\"datatable_filters\"]/app-form/form/div[2]/div/div/button",
    "//*[@id=\"datatable_filters\"]/app-form/form/div[2]/div/div/button/i",
};

// ---- application details -----------------------------------------------------------------

struct DetailsField {
    Lit label;    // also the column name
    Lit pattern;  // dialect of `re`; group 1 is the value
};
inline constexpr DetailsField kDetailsPattern[] = {
    {"Service", R"(Service\s+(.+))"},
    {"Application Number", R"(Application Number\s+(\d+))"},
    {"Application Start Date", R"(Application Start Date\s+([0-9\-:, ]+))"},
    {"On Behalf Of", R"(On Behalf Of\s+(.+))"},
    {"Submit Date", R"(Submit Date\s+([0-9\-:, ]+))"},
    {"Current Inbox", R"(Current Inbox\s+(.+))"},
};

inline constexpr Lit kKavrDetailsXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[7]/div[2]/div[1]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[5]/div[2]/div[1]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[3]/div[2]/div[1]",
};
inline constexpr Lit kReservationDetailsXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[5]/div[2]/div[2]/div[2]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[5]/div[2]/div[2]",
};

inline constexpr Lit kTirvaneNumberXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[4]/div[2]/div[1]/div[2]",
    "//div[@class='widget-body app-application-details']//div[@class='value']/span[@data-bind='text: applicationNumber']",
};
inline constexpr Lit kKavrNumberXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[3]/div[2]/div[1]/div",
};

inline constexpr const char kAttempt[] = "Attempt ";

// ---- official-letter upload ------------------------------------------------------------

// ======== payment, land search form, land search results ========

// ---- payment workflow --------------------------------------------------------------

inline constexpr const char kZrcUsernameXpath[] = R"(//*[@id="P101_USERNAME"])";
inline constexpr const char kZrcPasswordXpath[] = R"(//*[@id="P101_PASSWORD"])";
inline constexpr Lit kZrcLoginXpaths[] = {
    "/html/body/form/div[2]/main/div/div/div/div/div[3]/button/span",
    "/html/body/form/div[2]/main/div/div/div/div/div[3]",
    R"(//*[@id="B106346667283935699"])",
    "",
};
inline constexpr Lit kZrcLoginTexts[] = {"Login", "login", "LOGIN"};
inline constexpr Lit kZrcApplicationInputXpaths[] = {
    R"(//*[@id="P18_APLC_NO"])",
    "/html/body/form/div[1]/div/div[2]/main/div[2]/div/div/div/div[2]/div/div[2]/div[2]/div/div/div[1]/div/div[2]/div",
};
inline constexpr Lit kZrcSearchButtonXpaths[] = {
    R"(//*[@id="B121349173117055956"])",
    "/html/body/form/div[1]/div/div[2]/main/div[2]/div/div/div/div[2]/div/div[3]/button[1]/span",
    "",
};
inline constexpr Lit kZrcAlreadyPaidXpaths[] = {
    "/html/body/form/div/div[2]/div/div/span[2]/div/div/div/div[2]/div",
};
inline constexpr Lit kZrcSuccessXpaths[] = {
    "/html/body/form/div/div[2]/div/div/span[1]/div/div/div/div[2]/div/h2",
    "/html/body/form/div/div[2]/div/div/span[1]/div/div/div/div[2]/div",
};
inline constexpr Lit kZrcBackXpaths[] = {
    R"(//*[@id="B173701938953932846"])",
    "/html/body/form/div/div[2]/div/div/div/div[2]/div/div/div[2]/div[3]/div[1]/button/span",
};
inline constexpr const char kZrcBackCaption[] = "رجوع";

// PaymentLine: its keys in order; a payment row's fields by word position
// (counted from 0); the payee name spans four words.
inline constexpr const char kLineRow[] = "Row";
inline constexpr Lit kPaymentLineColumns[] = {
    "Row", "Target", "Application Number", "Transaction Date", "Payee Name",
    "Amount", "Fee Description", "Receipt Type", "Payment Term",
};
struct WordField {
    Lit key;
    Py_ssize_t word;
};
inline constexpr WordField kWordsBeforePayee[] = {
    {"Target", 0}, {"Application Number", 1}, {"Transaction Date", 2},
};
inline constexpr Py_ssize_t kPayeeFirstWord = 3;
inline constexpr Py_ssize_t kPayeeWordEnd = 7;
inline constexpr WordField kWordsAfterPayee[] = {
    {"Amount", 7}, {"Fee Description", 8}, {"Receipt Type", 9}, {"Payment Term", 10},
};

inline constexpr int kZrcRuleWidth = 87;

// ---- land search form ----------------------------------------------------------------

inline constexpr Lit kSelect2SearchInputXpaths[] = {
    "/html/body/span/span/span[1]/input",
    "/html/body/span/span/span[1]",
};

inline constexpr Lit kPlotTabXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/div[2]/ul/li[3]/a",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/div[2]/ul/li[3]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/app-form/form/div[2]/div[2]/ul/li[3]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/app-form/form/div[2]/div[2]/ul/li[3]/a",
};
inline constexpr const char kMunicipalityXpath[] = R"(//*[@id="select2-municipalityId_input-container"])";
inline constexpr const char kPlotNumberXpath[] = R"(//*[@id="plotNumber_input"])";
inline constexpr const char kDistrictZoneXpath[] = R"(//*[@id="select2-districtId_input-container"])";
inline constexpr const char kLandUseXpath[] = R"(//*[@id="select2-landuseId_input-container"])";
inline constexpr Lit kSearchButtonXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/div[2]/div/div[3]/app-list/app-form/form/div[2]/div[2]/div/button[2]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/div[2]/div/div[3]/app-list/app-form/form/div[2]/div[2]/div/button[2]/i",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/app-form/form/div[2]/div[2]/div/div[3]/app-list/app-form/form/div[2]/div[2]/div/button[2]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/app-form/form/div[2]/div[2]/div/div[3]/app-list/app-form/form/div[2]/div[2]/div/button[2]/i",
};

inline constexpr Lit kOwnerTabXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div[1]/div[2]/ul/li[1]/a",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/app-form/form/div[2]/div[2]/ul/li[1]",
};
inline constexpr const char kNationalNumberXpath[] = R"(//*[@id="nationalNumber_input"])";
inline constexpr Lit kOwnerCheckboxXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/app-form/form/div[2]/div[2]/div/div[1]/app-list/div/div[2]/table/tbody/tr/td[1]/label",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div[1]/div[2]/div/div[1]/app-list/div/div[2]/table/tbody/tr/td[1]/label",
};

// The typing primitive's field type for the drop-downs' search boxes.
inline constexpr const char kLandOthersField[] = "others";

// ---- land search results ---------------------------------------------------------------

// How an owner-result element gives its value: its text, "Has Status" or
// "No Status" by whether it is displayed, or its selected state.
enum class OwnerValue { Text, Status, Selected };
struct OwnerColumn {
    Lit name;
    Lit striped;  // in the table of class "table table-striped table-bordered table-hover"
    Lit hover;    // in the table of class "table table-hover"
    OwnerValue value;
};
inline constexpr OwnerColumn kOwnerColumns[] = {
    {"Land Use", "//table[@class='table table-striped table-bordered table-hover']//td[@data-bind='text: landUseName']",
     "//table[@class='table table-hover']//td[@data-bind='text: landUseName']", OwnerValue::Text},
    {"District", "//table[@class='table table-striped table-bordered table-hover']//td[@data-bind='text: districtName']",
     "//table[@class='table table-hover']//td[@data-bind='text: districtName']", OwnerValue::Text},
    {"Community", "//table[@class='table table-striped table-bordered table-hover']//td[@data-bind='text: communityName']",
     "//table[@class='table table-hover']//td[@data-bind='text: communityName']", OwnerValue::Text},
    {"Road", "//table[@class='table table-striped table-bordered table-hover']//td[@data-bind='text: roadName']",
     "//table[@class='table table-hover']//td[@data-bind='text: roadName']", OwnerValue::Text},
    {"Plot Number", "//table[@class='table table-striped table-bordered table-hover']//td[@data-bind='text: plotNumber']",
     "//table[@class='table table-hover']//td[@data-bind='text: plotNumber']", OwnerValue::Text},
    {"Status Block", "//table[@class='table table-striped table-bordered table-hover']//span[@data-bind='if: hasBlock']",
     "//table[@class='table table-hover']//span[@data-bind='if: hasBlock']", OwnerValue::Status},
    {"Status Mortgage", "//table[@class='table table-striped table-bordered table-hover']//span[@data-bind='if: hasMortgage']",
     "//table[@class='table table-hover']//span[@data-bind='if: hasMortgage']", OwnerValue::Status},
    {"Checkbox", "//table[@class='table table-striped table-bordered table-hover']//input[@type='checkbox']",
     "//table[@class='table table-hover']//input[@type='checkbox']", OwnerValue::Selected},
};

// The six text cells, read through get_element_with_retries.
struct PlotCell {
    Lit key;
    Lit xpath;
};
inline constexpr PlotCell kPlotTextCells[] = {
    {"municipalityName", "./td[2]"}, {"districtName", "./td[3]"}, {"communityName", "./td[4]"},
    {"roadName", "./td[5]"},         {"plotNumber", "./td[6]"},   {"landUseName", "./td[7]"},
};
inline constexpr PlotCell kPlotMarkers[] = {
    {"hasBlock", "./td[8]/span"},
    {"hasMortgage", "./td[9]/span"},
};
inline constexpr Lit kPlotRecordKeys[] = {
    "checkbox_selected", "municipalityName", "districtName", "communityName", "roadName",
    "plotNumber", "landUseName", "hasBlock", "hasMortgage",
};
inline constexpr Lit kPlotColumns[] = {
    "checkbox_selected", "municipality", "district", "community", "road",
    "plot Number", "Land Use", "has Block", "has Mortgage",
};

}  // namespace kestrune::workflows
