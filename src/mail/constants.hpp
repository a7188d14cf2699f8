// Texts that several files of mail, templates and text analysis share:
// file settings and record keys, letter for letter.
#pragma once

namespace kestrune::mail {

// Text files: UTF-8, written in the platform's text mode.
inline constexpr const char kUtf8[] = "utf-8";
inline constexpr const char kWriteMode[] = "w";

// Keys of the notification record (the parser makes it, the e-mail table
// copies from it).
inline constexpr const char kApplicationNumber[] = "application_number";
inline constexpr const char kStatus[] = "status";
inline constexpr const char kServiceNameEn[] = "service_name_en";
inline constexpr const char kServiceNameAr[] = "service_name_ar";
inline constexpr const char kUsernameEn[] = "username_en";
inline constexpr const char kUsernameAr[] = "username_ar";
inline constexpr const char kLinkEn[] = "link_en";
inline constexpr const char kLinkAr[] = "link_ar";

// Keys of the e-mail details record that the e-mail table reads (the Gmail
// reader makes the record).
inline constexpr const char kSubject[] = "subject";
inline constexpr const char kBody[] = "body";

}  // namespace kestrune::mail
