// Fixed texts of mail, templates and text analysis: patterns (in the syntax
// of Python's `re`, handed to it unchanged), keys, column names, messages
// and the fixed HTML blocks, letter for letter.
#pragma once

#include "../py/obj.hpp"

namespace kestrune::mail {

using python::Lit;

// ======== text helpers, templates, snake text ========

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

struct Field {
    Lit key;
    Lit pattern;
};

// ---- Gmail reader ------------------------------------------------------------------

inline constexpr const char kValue[] = "value";
inline constexpr const char kBody[] = "body";

// EmailDetailsRecord keys, in order.
inline constexpr const char kSubject[] = "subject";

}  // namespace kestrune::mail
