// Fixed texts of the text helpers, the HTML templates and the snake text:
// patterns, results and messages, letter for letter.
#pragma once

namespace kestrune::mail::text {

// ---- patterns (dialect of `re`) ------------------------------------------------

inline constexpr const char APPLICATION_NUMBER_PATTERN[] = R"(\b\d{12}\b)";
inline constexpr const char ARABIC_CLEAN_PATTERN[] =
    R"([^\u0600-\u06FF\u0660-\u0669\u061B\u061F\u0621-\u064A\s,.،؛!-])";
inline constexpr const char ENGLISH_CLEAN_PATTERN[] = R"([^a-zA-Z0-9\s,.?!-])";

// ---- the Arabic block ------------------------------------------------------------

inline constexpr unsigned ARABIC_FIRST = 0x0600;
inline constexpr unsigned ARABIC_LAST = 0x06FF;
inline constexpr const char ARABIC_FIRST_TEXT[] = "\u0600";
inline constexpr const char ARABIC_LAST_TEXT[] = "\u06FF";

// Bounds of an English character's lower-case form.
inline constexpr const char ENGLISH_LOW_TEXT[] = "a";
inline constexpr const char ENGLISH_HIGH_TEXT[] = "z";

// ---- results and selectors -------------------------------------------------------

inline constexpr const char LANGUAGE_ARABIC[] = "Arabic";
inline constexpr const char LANGUAGE_ENGLISH[] = "English";
inline constexpr const char LANGUAGE_UNKNOWN[] = "Unknown";

inline constexpr const char SELECT_ARABIC[] = "arabic";
inline constexpr const char SELECT_ENGLISH[] = "english";

inline constexpr const char APPLICATION_NUMBER_NOT_FOUND[] = "Application number not found";

// ---- HTML files --------------------------------------------------------------------

inline constexpr const char FILE_ENCODING[] = "utf-8";
inline constexpr const char MODE_READ[] = "r";
inline constexpr const char MODE_WRITE[] = "w";
inline constexpr const char TEMP_SUFFIX[] = ".html";
inline constexpr const char PLACEHOLDER_OPEN[] = "{{";
inline constexpr const char PLACEHOLDER_CLOSE[] = "}}";
inline constexpr const char FILE_SAVED[] = "File saved successfully at: ";
// printf-style: the parameter's name, then the type name of the value given.
inline constexpr const char NOT_TEXT[] = "%s must be str, not %.200s";

}  // namespace kestrune::mail::text
