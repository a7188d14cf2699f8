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
inline constexpr const char kInput[] = "input";
inline constexpr const char kGetUrl[] = "get_url";
inline constexpr const char kScrapData[] = "Scrap_data";

// Step names with extra work after a "Scrap_data" read.
inline constexpr const char kScrapApplicationNumber[] = "Scrap Application_number";
inline constexpr const char kApplicationValidation[] = "Getting_application_validation";
inline constexpr const char kDetectLanguage[] = "Detect_language";

// Keys of the run context, in their order, and of a step value record.
inline constexpr const char kSwitchLang[] = "switch_lang";
inline constexpr const char kAppCancelNo[] = "app_cancel_No";
inline constexpr const char kStep[] = "step";
inline constexpr const char kValue[] = "value";

// The module attribute a "Scrap Application_number" step binds.
inline constexpr const char kAppNumber[] = "App_number";

inline constexpr const char kLanguageEnglish[] = "English";
inline constexpr const char kLanguageArabic[] = "Arabic";

// The application number is the last piece of the text read.
inline constexpr const char kNumberSeparator[] = "-";
// Diagnostics service name: web application, separator, step name.
inline constexpr const char kServiceSeparator[] = " - ";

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

inline constexpr const char kBannerHead[] = "\n=== STEP: ";
inline constexpr const char kBannerTail[] = " ===";
inline constexpr const char kNavigatedTo[] = "🌐 Navigated to: ";
inline constexpr const char kExtractedAppNumber[] = "✅ Extracted App Number: ";
inline constexpr const char kLangLabel[] = "lang ===>";
inline constexpr const char kSwitchLangLabel[] = "| switch_lang ===>";
inline constexpr const char kErrorDuringHead[] = "⚠️ Error during '";
inline constexpr const char kErrorDuringMiddle[] = "': ";
// Shown in the error line in place of the name of a record whose item 0
// cannot be read (or cannot be shown): its position in the list, from 1.
inline constexpr const char kUnnamedRecordHead[] = "record ";
inline constexpr const char kUnnamedRecordTail[] = " (no step name)";
// Shown in place of an error message that cannot be turned into text.
inline constexpr const char kUnprintableError[] = "<exception str() failed>";

// ---- step details map -------------------------------------------------------------------

inline constexpr const char kLineFeed[] = "\n";

// ======== service navigation, introduction pages, inbox, application details, letter upload ========

// ---- service navigation --------------------------------------------------------------

inline constexpr const char kServiceTabXpath1[] = "/html/body/div[3]/div[1]/div[1]/ul/li[2]";
inline constexpr const char kServiceTabXpath2[] = "/html/body/div[3]/div[1]/div[1]/ul/li[2]/a";
inline constexpr const char kServiceTabText[] = "Services";
inline constexpr const char kServiceSearchXpath1[] = "//*[@id=\"fontawsome-search\"]";
inline constexpr const char kServiceSearchXpath2[] = "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[1]/div/div/span";
inline constexpr const char kServiceCardXpath1[] = "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div/a/span";
inline constexpr const char kServiceCardXpath2[] = "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div/a/div";
inline constexpr const char kServiceCardXpath3[] = "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div/a";
inline constexpr const char kStepAfterServiceTab[] = "After clicking service tab";
inline constexpr const char kStepInputServiceName[] = "Input service name";

// An empty candidate: the caption of a target found by its XPaths alone,
// the XPath of a search result clicked by its text alone.
inline constexpr const char kEmptyCandidate[] = "";
// The typing primitive's field type for plain text boxes.
inline constexpr const char kTextField[] = "Text_field";

// ---- introduction pages ----------------------------------------------------------------

inline constexpr const char kFirstContinueXpath[] = "/html/body/div[1]/div/div/div/div/div[3]/div[2]/div[2]/div[3]/div/div";
inline constexpr const char kSecondContinueXpath[] = "/html/body/div[1]/div/div/div/div/div[3]/div[2]/div[2]/div[2]/div/div";
inline constexpr const char kFinishXpath[] = "/html/body/div[1]/div/div/div/div/div[3]/div[2]/div[2]/div[2]/div/div/div";
inline constexpr const char kContinueText[] = "Continue";
inline constexpr const char kFinishText[] = "Finish";

struct IntroPage {
    Lit xpath;
    Lit text;
};
inline constexpr IntroPage kIntroPages[] = {
    {kFirstContinueXpath, kContinueText},
    {kSecondContinueXpath, kContinueText},
    {kFinishXpath, kFinishText},
};

// ---- inbox -----------------------------------------------------------------------------

inline constexpr const char kPortalLoadingXpath[] = "/html/body/div[3]/div[1]/div[2]/div[3]";
inline constexpr const char kKavr[] = "KAVR";

inline constexpr const char kCompletedTab[] = "completed";
inline constexpr const char kPendingTab[] = "pending";
inline constexpr const char kInboxTab[] = "Inbox";
inline constexpr const char kCompletedTabXpath[] =
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[4]/div[2]/application-list/div/div[1]/div/a[4]";
inline constexpr const char kCompletedTabText[] = "Completed";
inline constexpr const char kPendingTabXpath[] =
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[4]/div[2]/application-list/div/div[1]/div/a[3]";
inline constexpr const char kPendingTabText[] = "Pending";
inline constexpr const char kInboxTabXpath[] =
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[4]/div[2]/application-list/div/div[1]/div/a[2]";
inline constexpr const char kInboxTabText[] = "My Inbox";

struct InboxTab {
    Lit name;   // the tab_name that selects it
    Lit xpath;
    Lit text;
};
inline constexpr InboxTab kInboxTabs[] = {
    {kCompletedTab, kCompletedTabXpath, kCompletedTabText},
    {kPendingTab, kPendingTabXpath, kPendingTabText},
    {kInboxTab, kInboxTabXpath, kInboxTabText},
};

inline constexpr const char kInboxFilterXpath[] = "//*[@id=\"inbox_filters_1\"]";
inline constexpr const char kInboxFilterFormXpath[] =
    "//html/body/div[3]/div[1]/div[2]/div[4]/div/div/div[1]/div/div[2]/div/form/div[1]/div";
inline constexpr const char kApplicationNumberInputXpath[] = "//*[@id=\"applicationNumber_input\"]";
// What the typing calls hand over as `calender_date` (never used: the field
// type is not a calendar).
inline constexpr const char kTypedCalendarDate[] = "test";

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
inline constexpr const char kKavrInboxSearchButtonText[] = " Search";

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
inline constexpr const char kApplicationNumberColumn[] = "Application Number";
inline constexpr const char kDetailsTextFailed[] = "Failed to extract application details text.";

inline constexpr const char kReservation[] = "Reservation";
inline constexpr Lit kKavrDetailsXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[7]/div[2]/div[1]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[5]/div[2]/div[1]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[3]/div[2]/div[1]",
};
inline constexpr Lit kReservationDetailsXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[5]/div[2]/div[2]/div[2]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[5]/div[2]/div[2]",
};
inline constexpr const char kUnknownServicesCategory[] =
    "Services_category must be 'KAVR' or 'Reservation', not %R";

inline constexpr const char kTirvaneTest[] = "Tirvane_test";
inline constexpr Lit kTirvaneNumberXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[4]/div[2]/div[1]/div[2]",
    "//div[@class='widget-body app-application-details']//div[@class='value']/span[@data-bind='text: applicationNumber']",
};
inline constexpr Lit kKavrNumberXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[3]/div[2]/div[1]/div",
};
inline constexpr const char kUnknownEnviroment[] = "enviroment must be 'Tirvane_test' or 'KAVR', not %R";

inline constexpr const char kAttempt[] = "Attempt ";
inline constexpr const char kAttemptOf[] = " of ";
inline constexpr const char kAttemptEnd[] = "...";
inline constexpr const char kNumberFound[] = "Application number found: ";
inline constexpr const char kNumberEmpty[] = "Application number is empty. Retrying...";
inline constexpr const char kNumberFailed[] = "Failed to retrieve application number after maximum retries.";

// ---- official-letter upload ------------------------------------------------------------

inline constexpr const char kFirstScreen[] = "first";
inline constexpr const char kSecondScreen[] = "second";
inline constexpr const char kInvalidTargetScreen[] = "Invalid target_screen. Choose 'first' or 'second'.";
inline constexpr const char kClickingUpload[] = "Clicking on the upload button...";
inline constexpr const char kUploadNotClicked[] = "❌ Upload button could not be clicked; nothing was typed: ";
inline constexpr const char kFocusingFirst[] = "Focusing on the first screen.";
inline constexpr const char kFocusingSecond[] = "Focusing on the second screen.";
inline constexpr const char kEnteringPath[] = "Entering file path: ";
inline constexpr const char kUploaded[] = "File uploaded successfully: ";
inline constexpr const char kEnterKey[] = "enter";

// ======== payment, land search form, land search results ========

// ---- payment workflow --------------------------------------------------------------

// Settings of the payment application, read from the environment at each
// call; none has a built-in value.
inline constexpr const char kZrcUrlSetting[] = "KESTRUNE_ZRC_URL";
inline constexpr const char kZrcUsernameSetting[] = "KESTRUNE_ZRC_USERNAME";
inline constexpr const char kZrcPasswordSetting[] = "KESTRUNE_ZRC_PASSWORD";
inline constexpr const char kZrcTileCaptionSetting[] = "KESTRUNE_ZRC_TILE_CAPTION";
inline constexpr const char kZrcSettingsMissing[] = "ZRC_payment needs these settings, which are not set: ";
inline constexpr const char kZrcSettingSeparator[] = ", ";

inline constexpr const char kZrcUsernameXpath[] = R"(//*[@id="P101_USERNAME"])";
inline constexpr const char kZrcPasswordXpath[] = R"(//*[@id="P101_PASSWORD"])";
inline constexpr Lit kZrcLoginXpaths[] = {
    "/html/body/form/div[2]/main/div/div/div/div/div[3]/button/span",
    "/html/body/form/div[2]/main/div/div/div/div/div[3]",
    R"(//*[@id="B106346667283935699"])",
    "",
};
inline constexpr Lit kZrcLoginTexts[] = {"Login", "login", "LOGIN"};
inline constexpr const char kZrcCashBoxCaption[] = "الصندوق (دفع المعاملات)";
inline constexpr Lit kZrcApplicationInputXpaths[] = {
    R"(//*[@id="P18_APLC_NO"])",
    "/html/body/form/div[1]/div/div[2]/main/div[2]/div/div/div/div[2]/div/div[2]/div[2]/div/div/div[1]/div/div[2]/div",
};
inline constexpr Lit kZrcSearchButtonXpaths[] = {
    R"(//*[@id="B121349173117055956"])",
    "/html/body/form/div[1]/div/div[2]/main/div[2]/div/div/div/div[2]/div/div[3]/button[1]/span",
    "",
};
inline constexpr const char kZrcSearchCaption[] = "بحث ";
inline constexpr const char kZrcCashCaption[] = "نقدي";
inline constexpr const char kZrcPayCaption[] = "دفع";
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

inline constexpr const char kTransactionRowXpath[] =
    "/html/body/form/div[1]/div/div[2]/main/div[2]/div/div/div/div[3]/div[2]/div[2]/div/div/div/div[1]/table/tbody/tr";
inline constexpr const char kPaymentLinkXpathStart[] =
    "/html/body/form/div[1]/div/div[2]/main/div[2]/div/div/div/div[3]/div[2]/div[2]/div/div/div/div[1]/table/tbody/tr[";
inline constexpr const char kPaymentLinkXpathEnd[] = "]/td[1]/h3/a";
inline constexpr const char kZrcIframeTag[] = "iframe";
inline constexpr const char kPaymentMethodId[] = "P40008_PAYMENT_METHOD";
inline constexpr const char kNewPaymentCaption[] = "الدفع الجديد";

// PaymentLine: its keys in order; a payment row's fields by word position
// (counted from 0); the payee name spans four words.
inline constexpr const char kLineRow[] = "Row";
inline constexpr const char kLineTarget[] = "Target";
inline constexpr const char kLinePayeeName[] = "Payee Name";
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

inline constexpr const char kFoundLink[] = "Found element at XPath: ";
inline constexpr const char kNoLinkAt[] = "No element found at index ";
inline constexpr const char kEndingLoop[] = ". Ending loop.";
inline constexpr const char kZrcRuleHyphen[] = "-";
inline constexpr int kZrcRuleWidth = 87;
inline constexpr const char kClickingPayment[] = "Clicking payment button at XPath:";
inline constexpr const char kNewXpaths[] = "New XPaths after popup:";
inline constexpr const char kZrcFound[] = "Found ";
inline constexpr const char kIframesAfterPopup[] = " iframe(s) after popup opened.";
inline constexpr const char kSwitchedToIframe[] = "Switched to iframe ";
inline constexpr const char kZrcFullStop[] = ".";
inline constexpr const char kTargetFound[] = "Target element found in iframe!";
inline constexpr const char kTargetNotInIframe[] = "Target element not found in iframe ";
inline constexpr const char kZrcColon[] = ":";
inline constexpr const char kTargetNotInAny[] = "Target element not found in any iframe.";
inline constexpr const char kAlreadyPaid[] = "Already paid, clicking on back...";
inline constexpr const char kPaymentSuccessful[] = "Payment Successful, clicking on back...";
inline constexpr const char kFinishedPayments[] = "Finished processing all payment buttons.";

// ---- land search form ----------------------------------------------------------------

inline constexpr Lit kSelect2SearchInputXpaths[] = {
    "/html/body/span/span/span[1]/input",
    "/html/body/span/span/span[1]",
};
inline constexpr const char kSelect2FirstOptionXpath[] = "/html/body/span/span/span[2]/ul/li[1]";

inline constexpr Lit kPlotTabXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/div[2]/ul/li[3]/a",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/div[2]/ul/li[3]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/app-form/form/div[2]/div[2]/ul/li[3]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/app-form/form/div[2]/div[2]/ul/li[3]/a",
};
inline constexpr const char kPlotTabCaption[] = "Search By Plot";
inline constexpr const char kMunicipalityXpath[] = R"(//*[@id="select2-municipalityId_input-container"])";
inline constexpr const char kMunicipalityName[] = "Velmora";
inline constexpr const char kPlotNumberXpath[] = R"(//*[@id="plotNumber_input"])";
inline constexpr const char kDistrictZoneXpath[] = R"(//*[@id="select2-districtId_input-container"])";
inline constexpr const char kLandUseXpath[] = R"(//*[@id="select2-landuseId_input-container"])";
inline constexpr Lit kSearchButtonXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/div[2]/div/div[3]/app-list/app-form/form/div[2]/div[2]/div/button[2]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/div[2]/div/div[3]/app-list/app-form/form/div[2]/div[2]/div/button[2]/i",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/app-form/form/div[2]/div[2]/div/div[3]/app-list/app-form/form/div[2]/div[2]/div/button[2]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/app-form/form/div[2]/div[2]/div/div[3]/app-list/app-form/form/div[2]/div[2]/div/button[2]/i",
};
inline constexpr const char kLandSearchCaption[] = "Search";

inline constexpr Lit kOwnerTabXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div[1]/div[2]/ul/li[1]/a",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/app-form/form/div[2]/div[2]/ul/li[1]",
};
inline constexpr const char kOwnerTabCaption[] = "Search Owner";
inline constexpr const char kNationalNumberXpath[] = R"(//*[@id="nationalNumber_input"])";
inline constexpr Lit kOwnerCheckboxXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/app-form/form/div[2]/div[2]/div/div[1]/app-list/div/div[2]/table/tbody/tr/td[1]/label",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div[1]/div[2]/div/div[1]/app-list/div/div[2]/table/tbody/tr/td[1]/label",
};

inline constexpr const char kEnterMunicipality[] = "=======Enter municipality";
inline constexpr const char kEnterPlotNumber[] = "=======Enter Plot Number";
inline constexpr const char kEnterDistrictOrZone[] = "=======Enter district or zone";
inline constexpr const char kEnterLandUse[] = "=======Enter Land Use";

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
inline constexpr const char kHasStatus[] = "Has Status";
inline constexpr const char kNoStatus[] = "No Status";

inline constexpr const char kPlotRowsXpath[] = "//tr[contains(@data-bind, 'item')]";
inline constexpr const char kPlotCheckboxXpath[] = "./td[1]/label/input";
inline constexpr const char kPlotCheckboxKey[] = "checkbox_selected";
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
inline constexpr const char kPlotYes[] = "Yes";
inline constexpr const char kPlotNo[] = "No";
inline constexpr Lit kPlotRecordKeys[] = {
    "checkbox_selected", "municipalityName", "districtName", "communityName", "roadName",
    "plotNumber", "landUseName", "hasBlock", "hasMortgage",
};
inline constexpr Lit kPlotColumns[] = {
    "checkbox_selected", "municipality", "district", "community", "road",
    "plot Number", "Land Use", "has Block", "has Mortgage",
};
inline constexpr const char kPlotRowError[] = "Error extracting data from row:";

}  // namespace kestrune::workflows
