// Notification e-mail parser: the fields of one notification body, and the
// service name of an HTML body.  Every pattern runs through the namespace's
// `re`, so matching is Python's.
#include "../py/module.hpp"
#include "constants.hpp"
#include "text.hpp"

#include <cstddef>
#include <iterator>

namespace kestrune::mail {
namespace {

using namespace python;

constexpr const char kContentMessageEn[] = "content_message_en";
constexpr const char kContentMessageAr[] = "content_message_ar";
constexpr const char kInstructionEn[] = "complete_application_instruction_en";
constexpr const char kInstructionAr[] = "complete_application_instruction_ar";
constexpr const char kRequiredActionEn[] = "required_action_en";
constexpr const char kRequiredActionAr[] = "required_action_ar";

// The status runs over word characters and blanks up to the end of its line.
// A blank is any whitespace character that does not end a line: the class
// lists Python's whitespace minus the line ends str.splitlines() knows
// (\n \r \v \f \x1c-\x1e \x85 \u2028 \u2029).
constexpr const char kStatusPattern[] =
    R"re(Status is ([\w\t\x1f \xa0\u1680\u2000-\u200a\u202f\u205f\u3000]+))re";

constexpr Lit kRecordKeys[] = {
    kApplicationNumber, kStatus,           kServiceNameEn,    kServiceNameAr, kUsernameEn,
    kUsernameAr,        kLinkEn,           kLinkAr,           kContentMessageEn,
    kContentMessageAr,  kInstructionEn,    kInstructionAr,    kRequiredActionEn,
    kRequiredActionAr};

// A record key and the pattern whose group 1 gives its value.
struct Field {
    Lit key;
    Lit pattern;
};

// Searched in this order, each once over the whole text, without flags.
constexpr Field kFields[] = {
    {kApplicationNumber, R"re(Application Number: (\d+))re"},
    {kStatus, kStatusPattern},
    {kServiceNameEn, R"re(Service Name: ([^\n]+))re"},
    {kServiceNameAr, R"re(اسم الخدمة: ([^\n]+))re"},
    {kUsernameEn, R"re(Hello ([^,]+),)re"},
    {kUsernameAr, R"re(أهلاً بك\s*([^،,]+)\s*[،,])re"},
};
constexpr int kUsernameArField = 5;
static_assert(kFields[kUsernameArField].key.c_str() == kUsernameAr, "the Arabic user name's field");

// Tried in list order; the first that matches gives the link.
constexpr Lit kLinkEnPatterns[] = {
    R"re(please click on: (https?://[^\s]+))re",
    R"re(kindly click on: (https?://[^\s]+))re",
    R"re(kindly complete the payment (https?://[^\s]+))re",
    R"re(kindly complete the payment: (https?://[^\s]+))re",
};
constexpr Lit kLinkArPatterns[] = {
    R"re(يُرجى زيارة: (https?://[^\s]+))re",
    R"re(عبر زيارة: (https?://[^\s]+))re",
    R"re(الدفع عبر الرابط التالي: (https?://[^\s]+))re",
};

// Paragraph patterns: prefix + the user name as a literal + suffix, DOTALL.
constexpr const char kParagraphEnSuffix[] = R"re(,(.+?)Service Name:)re";
constexpr const char kParagraphArSuffix[] = R"re(،(.+?)اسم الخدمة:)re";

constexpr const char kWhitespaceRun[] = R"re(\s+)re";

// Instruction patterns, DOTALL: the phrase, then everything up to "http".
constexpr const char kInstructionEnPattern[] =
    R"re((To complete your application|For more information)(.+?)http)re";
constexpr const char kInstructionArPattern[] =
    R"re((لمزيد من المعلومات|لاستكمال الطلب)(.+?)http)re";

// Service name in an HTML body, IGNORECASE | DOTALL.
constexpr const char kServiceNameHtmlPattern[] = R"re(Service Name:\s*</strong>\s*(.*?)\s*<br>)re";

// re.<function> as the namespace's `re` has it now.
Obj re_attr(Module m, Lit name) { return m.global("re").attr(name); }

// re.search(pattern, text[, flags])
template <typename P, typename... Flags> Obj search(Module m, const P& pattern, const Obj& text, const Flags&... flags) {
    return re_attr(m, "search")(pattern, text, flags...);
}

// match.group(n).strip()
Obj stripped_group(const Obj& match, int n) { return match.call("group", n).call("strip"); }

// The first pattern of the list that matches gives the value; None otherwise.
template <size_t N> Obj first_link(Module m, const Lit (&patterns)[N], const Obj& text) {
    for (Lit pattern : patterns) {
        Obj found = search(m, pattern, text);
        if (!found.is_none()) return stripped_group(found, 1);
    }
    return none();
}

// The paragraph that follows the greeting of `name`, the name matched literally.
Obj paragraph(Module m, Lit prefix, const Obj& name, Lit suffix, const Obj& text) {
    Obj pattern = cat(prefix, re_attr(m, "escape")(name), suffix);
    return search(m, pattern, text, re_attr(m, "DOTALL"));
}

// The instruction phrase with what follows it up to "http", or None.
Obj instruction(Module m, Lit pattern, const Obj& text) {
    Obj found = search(m, pattern, text, re_attr(m, "DOTALL"));
    if (found.is_none()) return none();
    return (found.call("group", 1) + found.call("group", 2)).call("strip");
}

// A new record: its keys in order, each None.
Obj new_record() {
    Obj record = dict();
    for (Lit key : kRecordKeys) record.setitem(key, none());
    return record;
}

}  // namespace

KESTRUNE_DECLARE(extract_email_data,
    no_help,
    (email_text, required));
Obj extract_email_data(Module m, Obj email_text) {
    Obj body = email_text.call("replace", "\r\n", "\n");
    Obj record = new_record();

    constexpr size_t kFieldCount = std::size(kFields);
    Obj found[kFieldCount];
    for (size_t i = 0; i < kFieldCount; ++i) found[i] = search(m, kFields[i].pattern, body);

    m.print(found[kUsernameArField]);

    for (size_t i = 0; i < kFieldCount; ++i)
        if (!found[i].is_none()) record.setitem(kFields[i].key, stripped_group(found[i], 1));

    record.setitem(kLinkEn, first_link(m, kLinkEnPatterns, body));
    record.setitem(kLinkAr, first_link(m, kLinkArPatterns, body));

    Obj username_en = record[kUsernameEn];
    if (truthy(username_en)) {
        Obj par = paragraph(m, "Hello ", username_en, kParagraphEnSuffix, body);
        if (!par.is_none()) {
            Obj content = m.global("clean_text")(stripped_group(par, 1), kEnglish);
            record.setitem(kContentMessageEn, content);
            m.print(content);
        }
    }

    Obj username_ar = record[kUsernameAr];
    if (truthy(username_ar)) {
        m.print(username_ar);
        Obj par = paragraph(m, "أهلاً بك ", username_ar, kParagraphArSuffix, body);
        if (!par.is_none()) {
            Obj cleaned = m.global("clean_text")(stripped_group(par, 1), kArabic);
            Obj content = re_attr(m, "sub")(kWhitespaceRun, " ", cleaned).call("strip");
            record.setitem(kContentMessageAr, content);
            m.print(content);
        }
    }

    Obj status = record[kStatus];
    const bool pending = truthy(status) && contains(status, py("Pending Action"));
    record.setitem(kRequiredActionEn,
        pending
            ? py("<div><strong>Required Action:</strong> You need to complete the application details in order to proceed.</div>")
            : py(""));
    record.setitem(kRequiredActionAr,
        pending ? py("<div><strong>الإجراء المطلوب:</strong> يُرجى استكمال المعاملة لمتابعة تقديم طلبك.</div>")
                : py(""));

    if (truthy(record[kApplicationNumber])) {
        Obj en = instruction(m, kInstructionEnPattern, body);
        if (!en.is_none()) record.setitem(kInstructionEn, en);
        Obj ar = instruction(m, kInstructionArPattern, body);
        if (!ar.is_none()) record.setitem(kInstructionAr, ar);
    }
    return record;
}

KESTRUNE_DECLARE(extract_service_name,
    "Extracts the service name from the HTML content.\n"
    "\n"
    "Args:\n"
    "    html_content (str): The HTML content as a string.\n"
    "\n"
    "Returns:\n"
    "    str: The extracted service name, or 'Not Found' if not present.",
    (html_content, required));
Obj extract_service_name(Module m, Obj html_content) {
    Obj flags = re_attr(m, "IGNORECASE") | re_attr(m, "DOTALL");
    Obj found = search(m, kServiceNameHtmlPattern, html_content, flags);
    if (found.is_none()) return py("Not Found");
    return stripped_group(found, 1);
}

}  // namespace kestrune::mail
