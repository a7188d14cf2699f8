// Fixed texts of mail, templates and text analysis: patterns (in the syntax
// of Python's `re`, handed to it unchanged), keys, column names, messages
// and the fixed HTML blocks, letter for letter.
#pragma once

#include "../py/obj.hpp"

namespace kestrune::mail {

using python::Lit;

// ======== text helpers, templates, snake text ========

// ---- patterns (dialect of `re`) ------------------------------------------------

inline constexpr const char kApplicationNumberPattern[] = R"(\b\d{12}\b)";
inline constexpr const char kArabicCleanPattern[] =
    R"([^\u0600-\u06FF\u0660-\u0669\u061B\u061F\u0621-\u064A\s,.،؛!-])";
inline constexpr const char kEnglishCleanPattern[] = R"([^a-zA-Z0-9\s,.?!-])";

// ---- the Arabic block ------------------------------------------------------------

inline constexpr unsigned kArabicFirst = 0x0600;
inline constexpr unsigned kArabicLast = 0x06FF;

// ---- results and selectors -------------------------------------------------------

inline constexpr const char kLanguageArabic[] = "Arabic";
inline constexpr const char kLanguageEnglish[] = "English";

// clean_text's languages (also passed by the notification parser).
inline constexpr const char kArabic[] = "arabic";
inline constexpr const char kEnglish[] = "english";

// ---- files -------------------------------------------------------------------------

inline constexpr const char kUtf8[] = "utf-8";
inline constexpr const char kWriteMode[] = "w";

// ======== notification parser, Gmail reader, e-mail table ========

// ---- notification parser -------------------------------------------------------

inline constexpr const char kBlank[] = " ";
inline constexpr const char kEmpty[] = "";

// Record keys, in the record's order.
inline constexpr const char kApplicationNumber[] = "application_number";
inline constexpr const char kStatus[] = "status";
inline constexpr const char kServiceNameEn[] = "service_name_en";
inline constexpr const char kServiceNameAr[] = "service_name_ar";
inline constexpr const char kUsernameEn[] = "username_en";
inline constexpr const char kUsernameAr[] = "username_ar";
inline constexpr const char kLinkEn[] = "link_en";
inline constexpr const char kLinkAr[] = "link_ar";
inline constexpr const char kContentMessageEn[] = "content_message_en";
inline constexpr const char kContentMessageAr[] = "content_message_ar";
inline constexpr const char kInstructionEn[] = "complete_application_instruction_en";
inline constexpr const char kInstructionAr[] = "complete_application_instruction_ar";
inline constexpr const char kRequiredActionEn[] = "required_action_en";
inline constexpr const char kRequiredActionAr[] = "required_action_ar";

inline constexpr Lit kRecordKeys[] = {
    kApplicationNumber, kStatus,           kServiceNameEn,    kServiceNameAr, kUsernameEn,
    kUsernameAr,        kLinkEn,           kLinkAr,           kContentMessageEn,
    kContentMessageAr,  kInstructionEn,    kInstructionAr,    kRequiredActionEn,
    kRequiredActionAr};

struct Field {
    Lit key;
    Lit pattern;
};

// The status runs over word characters and blanks up to the end of its line.
// A blank is any whitespace character that does not end a line: the class
// lists Python's whitespace minus the line ends str.splitlines() knows
// (\n \r \v \f \x1c-\x1e \x85 \u2028 \u2029).
inline constexpr const char kStatusPattern[] =
    R"re(Status is ([\w\t\x1f \xa0\u1680\u2000-\u200a\u202f\u205f\u3000]+))re";

// Searched in this order, each once over the whole text, without flags.
inline constexpr Field kFields[] = {
    {kApplicationNumber, R"re(Application Number: (\d+))re"},
    {kStatus, kStatusPattern},
    {kServiceNameEn, R"re(Service Name: ([^\n]+))re"},
    {kServiceNameAr, R"re(اسم الخدمة: ([^\n]+))re"},
    {kUsernameEn, R"re(Hello ([^,]+),)re"},
    {kUsernameAr, R"re(أهلاً بك\s*([^،,]+)\s*[،,])re"},
};
inline constexpr int kUsernameArField = 5;

// Tried in list order; the first that matches gives the link.
inline constexpr Lit kLinkEnPatterns[] = {
    R"re(please click on: (https?://[^\s]+))re",
    R"re(kindly click on: (https?://[^\s]+))re",
    R"re(kindly complete the payment (https?://[^\s]+))re",
    R"re(kindly complete the payment: (https?://[^\s]+))re",
};
inline constexpr Lit kLinkArPatterns[] = {
    R"re(يُرجى زيارة: (https?://[^\s]+))re",
    R"re(عبر زيارة: (https?://[^\s]+))re",
    R"re(الدفع عبر الرابط التالي: (https?://[^\s]+))re",
};

// Paragraph patterns: prefix + the user name as a literal + suffix, DOTALL.
inline constexpr const char kParagraphEnSuffix[] = R"re(,(.+?)Service Name:)re";
inline constexpr const char kParagraphArSuffix[] = R"re(،(.+?)اسم الخدمة:)re";

inline constexpr const char kWhitespaceRun[] = R"re(\s+)re";

// Instruction patterns, DOTALL: the phrase, then everything up to "http".
inline constexpr const char kInstructionEnPattern[] =
    R"re((To complete your application|For more information)(.+?)http)re";
inline constexpr const char kInstructionArPattern[] =
    R"re((لمزيد من المعلومات|لاستكمال الطلب)(.+?)http)re";

// Service name in an HTML body, IGNORECASE | DOTALL.
inline constexpr const char kServiceNameHtmlPattern[] = R"re(Service Name:\s*</strong>\s*(.*?)\s*<br>)re";

// ---- Gmail reader ------------------------------------------------------------------

inline constexpr const char kTokenFile[] = "token.json";
inline constexpr int kOwnerOnly = 0600;
inline constexpr const char kUserMe[] = "me";

inline constexpr const char kPayload[] = "payload";
inline constexpr const char kValue[] = "value";
inline constexpr int kMillisecondsPerSecond = 1000;
inline constexpr const char kParts[] = "parts";
inline constexpr const char kBody[] = "body";
inline constexpr const char kData[] = "data";

// EmailDetailsRecord keys, in order.
inline constexpr const char kSubject[] = "subject";
inline constexpr const char kSender[] = "sender";
inline constexpr const char kTime[] = "time";

// ---- e-mail table ----------------------------------------------------------------------

inline constexpr const char kFiller[] = "NAN";
inline constexpr const char kServiceName[] = "service_name";

inline constexpr Lit kDerivedColumns[] = {
    kApplicationNumber, kStatus,        kServiceName,   kUsernameEn, kUsernameAr,
    kServiceNameEn,     kServiceNameAr, kLinkEn,        kLinkAr};

// Copied from each row's parsed record in this order.
inline constexpr Lit kCopiedFields[] = {
    kUsernameEn, kUsernameAr, kServiceNameEn, kServiceNameAr, kApplicationNumber, kLinkEn, kLinkAr};

}  // namespace kestrune::mail
