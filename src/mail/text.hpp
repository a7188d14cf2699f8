// What the text helpers answer and take, for the bodies that call them
// through the namespace and compare or hand over these texts.
#pragma once

namespace kestrune::mail {

// detect_language's answers.
inline constexpr const char kLanguageArabic[] = "Arabic";
inline constexpr const char kLanguageEnglish[] = "English";

// clean_text's languages.
inline constexpr const char kArabic[] = "arabic";
inline constexpr const char kEnglish[] = "english";

}  // namespace kestrune::mail
