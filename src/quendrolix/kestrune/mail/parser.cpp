// Notification e-mail parser: the fields of one notification body, and the
// service name of an HTML body.  Every pattern runs through the namespace's
// `re`, so matching is Python's.
#include "../py/fixed.hpp"
#include "constants.hpp"
#include "gmail.hpp"

#include <cstddef>
#include <iterator>

namespace kestrune::mail {
namespace {

using namespace python;

// re.<function> as the namespace's `re` has it now.
Obj re_attr(Module m, const char* name) { return m.global(fixed("re")).attr(fixed(name)); }

// re.search without flags returns the first match object anywhere in the text, or None.
Obj search(Module m, const char* pattern, const Obj& text) {
    return re_attr(m, "search")(fixed(pattern), text);
}
Obj search(Module m, const Obj& pattern, const Obj& text, const Obj& flags) {
    return re_attr(m, "search")(pattern, text, flags);
}

// match.group(n).strip()
Obj stripped_group(const Obj& match, int n) { return match.call(fixed("group"), n).call(fixed("strip")); }

// The first pattern of the list that matches gives the value; None otherwise.
Obj first_link(Module m, const char* const* patterns, size_t count, const Obj& text) {
    // Patterns are tried in array order, so an earlier pattern wins even if a later one matches
    // earlier in the text.
    for (size_t i = 0; i < count; ++i) {
        Obj found = search(m, patterns[i], text);
        if (!found.is_none()) return stripped_group(found, 1);
    }
    return none();
}

// The paragraph that follows the greeting of `name`, the name matched literally.
Obj paragraph(Module m, const char* prefix, const Obj& name, const char* suffix, const Obj& text) {
    // re.escape makes regex characters in a username match literally. DOTALL lets the paragraph
    // span lines.
    Obj pattern = cat(fixed(prefix), re_attr(m, "escape")(name), fixed(suffix));
    return search(m, pattern, text, re_attr(m, "DOTALL"));
}

// The instruction phrase with what follows it up to "http", or None.
Obj instruction(Module m, const char* pattern, const Obj& text) {
    Obj found = search(m, fixed(pattern), text, re_attr(m, "DOTALL"));
    if (found.is_none()) return none();
    // The two groups are joined before stripping, so the pattern must define both.
    return (found.call(fixed("group"), 1) + found.call(fixed("group"), 2)).call(fixed("strip"));
}

// A new record: its keys in order, each None (a copy of one made once).
Obj new_record() {
    // The template dict is built once, on the first call, and kept for the life of the process. A
    // shallow copy is enough, since every value is None.
    static PyObject* const blank = [] {
        Obj d = dict();
        for (const char* key : text::kRecordKeys) d.setitem(fixed(key), none());
        return d.release();
    }();
    return Obj::steal(PyDict_Copy(blank));
}

void set(const Obj& record, const char* key, const Obj& value) { record.setitem(fixed(key), value); }
Obj get(const Obj& record, const char* key) { return record[fixed(key)]; }

}  // namespace

// extract_email_data(email_text)
Obj extract_email_data(Module m, Obj email_text) {
    // Line ends are turned into LF before any search, so the patterns see one kind of line break.
    Obj body = email_text.call(fixed("replace"), fixed(text::kCrLf), fixed(text::kLf));
    Obj record = new_record();

    constexpr size_t kFieldCount = std::size(text::kFields);
    Obj found[kFieldCount];
    // Each field is searched on the whole body, independently of the others.
    for (size_t i = 0; i < kFieldCount; ++i) found[i] = search(m, text::kFields[i].pattern, body);

    // This prints the match object itself, or None, not the matched text.
    m.print(found[text::kUsernameArField]);

    // A field that was not found keeps the None from new_record.
    for (size_t i = 0; i < kFieldCount; ++i)
        if (!found[i].is_none()) set(record, text::kFields[i].key, stripped_group(found[i], 1));

    set(record, text::kLinkEn, first_link(m, text::kLinkEnPatterns, std::size(text::kLinkEnPatterns), body));
    set(record, text::kLinkAr, first_link(m, text::kLinkArPatterns, std::size(text::kLinkArPatterns), body));

    Obj username_en = get(record, text::kUsernameEn);
    // The English paragraph is looked for only when the English username field was found and is
    // non-empty.
    if (truthy(username_en)) {
        Obj par = paragraph(m, text::kParagraphEnPrefix, username_en, text::kParagraphEnSuffix, body);
        if (!par.is_none()) {
            // clean_text is looked up in the namespace at call time.
            Obj content = m.global(fixed("clean_text"))(stripped_group(par, 1), fixed(text::kEnglish));
            set(record, text::kContentMessageEn, content);
            m.print(content);
        }
    }

    Obj username_ar = get(record, text::kUsernameAr);
    if (truthy(username_ar)) {
        m.print(username_ar);
        Obj par = paragraph(m, text::kParagraphArPrefix, username_ar, text::kParagraphArSuffix, body);
        if (!par.is_none()) {
            Obj cleaned = m.global(fixed("clean_text"))(stripped_group(par, 1), fixed(text::kArabic));
            // For the Arabic text, runs matched by kWhitespaceRun are also replaced with kBlank,
            // then the ends are stripped.
            Obj content = re_attr(m, "sub")(fixed(text::kWhitespaceRun), fixed(text::kBlank), cleaned)
                              .call(fixed("strip"));
            set(record, text::kContentMessageAr, content);
            m.print(content);
        }
    }

    Obj status = get(record, text::kStatus);
    // Both required-action keys are always written. They get the blocks only when the status
    // contains the pending phrase, and kEmpty otherwise.
    const bool pending = truthy(status) && contains(status, fixed(text::kPendingAction));
    set(record, text::kRequiredActionEn, fixed(pending ? text::kRequiredActionEnBlock : text::kEmpty));
    set(record, text::kRequiredActionAr, fixed(pending ? text::kRequiredActionArBlock : text::kEmpty));

    // Instructions are searched only once an application number was found. A pattern that misses
    // leaves its key at None.
    if (truthy(get(record, text::kApplicationNumber))) {
        Obj en = instruction(m, text::kInstructionEnPattern, body);
        if (!en.is_none()) set(record, text::kInstructionEn, en);
        Obj ar = instruction(m, text::kInstructionArPattern, body);
        if (!ar.is_none()) set(record, text::kInstructionAr, ar);
    }
    return record;
}

// extract_service_name(html_content)
Obj extract_service_name(Module m, Obj html_content) {
    Obj flags = Obj::steal(PyNumber_Or(re_attr(m, "IGNORECASE").get(), re_attr(m, "DOTALL").get()));
    Obj found = search(m, fixed(text::kServiceNameHtmlPattern), html_content, flags);
    // An absent name gives kNotFound, not None as missing fields in extract_email_data do.
    if (found.is_none()) return fixed(text::kNotFound);
    return stripped_group(found, 1);
}

}  // namespace kestrune::mail
