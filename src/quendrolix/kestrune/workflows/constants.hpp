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
inline constexpr int kReadRetries = 3;
inline constexpr int kReadRetryDelay = 1;
inline constexpr int kStepReadWait = 3;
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

// ======== payment, land search form, land search results ========

}  // namespace kestrune::workflows
