// Text analysis helpers: language vote, Arabic test, application number and
// clean-up for one language.
//
// Texts are walked natively over their code points; any other iterable goes
// item by item through Python's comparisons and str.lower, as a loop in
// Python would.
#include "../py/module.hpp"
#include "../py/unicode.hpp"
#include "text.hpp"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace kestrune::mail {
namespace {

using namespace python;

constexpr unsigned kArabicFirst = 0x0600;
constexpr unsigned kArabicLast = 0x06FF;

bool arabic_code_point(Py_UCS4 ch) { return ch >= kArabicFirst && ch <= kArabicLast; }

Obj character(unsigned code_point) { return Obj::steal(PyUnicode_FromOrdinal(static_cast<int>(code_point))); }

// '\u0600' <= item <= '\u06FF', through the item's own comparisons.
bool arabic_item(const Obj& item) {
    return compare(character(kArabicFirst), item, Py_LE) && compare(item, character(kArabicLast), Py_LE);
}

// 'a' <= lowered <= 'z'.
bool english_lowered(const Obj& lowered) {
    // Bounds of an English character's lower-case form.
    return compare(py("a"), lowered, Py_LE) && compare(lowered, py("z"), Py_LE);
}

// Whether a character above ASCII and outside the Arabic block counts as
// English.  str.lower is asked once per code point; its answer cannot change
// while the process runs.
class EnglishAboveAscii {
public:
    bool operator()(Py_UCS4 ch) {
        std::unique_ptr<uint8_t[]>& block = blocks_[ch >> 8];
        if (!block) block.reset(new uint8_t[256]());
        uint8_t& known = block[ch & 0xFF];
        if (!known) {
            known = english_lowered(character(ch).call("lower")) ? kYes : kNo;
        }
        return known == kYes;
    }

private:
    static constexpr uint8_t kNo = 1;
    static constexpr uint8_t kYes = 2;
    std::unique_ptr<uint8_t[]> blocks_[0x110000 >> 8];
};

EnglishAboveAscii& english_above_ascii() {
    static EnglishAboveAscii table;
    return table;
}

bool ascii_letter(Py_UCS4 ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

struct Votes {
    int64_t arabic = 0;
    int64_t english = 0;
};

template <typename T> void count_code_points(const T* d, Py_ssize_t n, Votes& v) {
    EnglishAboveAscii& english = english_above_ascii();
    for (Py_ssize_t i = 0; i < n; ++i) {
        const Py_UCS4 ch = d[i];
        if (ch < 128) {
            if (ascii_letter(ch)) ++v.english;
        } else if (arabic_code_point(ch)) {
            ++v.arabic;
        } else if (english(ch)) {
            ++v.english;
        }
    }
}

// ---- clean-up ----------------------------------------------------------------------

// What the Arabic pattern of clean_text's generic path (below) leaves
// standing: the Arabic block, whitespace, ",", ".", "!" and "-".  It must
// keep exactly what that pattern keeps.
bool arabic_keeps(Py_UCS4 ch) {
    if (arabic_code_point(ch)) return true;
    return ch == ',' || ch == '.' || ch == '!' || ch == '-' || is_space(ch);
}

// What the English pattern of clean_text's generic path (below) leaves
// standing: A-Z, a-z, 0-9, whitespace, ",", ".", "?", "!" and "-".  It must
// keep exactly what that pattern keeps.
bool english_keeps(Py_UCS4 ch) {
    if (ch < 128 && (ascii_letter(ch) || (ch >= '0' && ch <= '9') || ch == ',' || ch == '.' ||
                     ch == '?' || ch == '!' || ch == '-'))
        return true;
    return is_space(ch);
}

// re.sub(pattern, "", s).strip() for a pattern matching every code point
// that `keeps` refuses.
template <bool (*keeps)(Py_UCS4)> Obj keep_and_strip(PyObject* s) {
    return with_code_units(s, [](auto* d, Py_ssize_t n) {
        using T = std::remove_const_t<std::remove_pointer_t<decltype(d)>>;
        std::vector<T> kept;
        kept.reserve(static_cast<size_t>(n));
        for (Py_ssize_t i = 0; i < n; ++i)
            if (keeps(d[i])) kept.push_back(d[i]);
        size_t first = 0, last = kept.size();
        while (first < last && is_space(kept[first])) ++first;
        while (last > first && is_space(kept[last - 1])) --last;
        return text_of(kept.data() + first, static_cast<Py_ssize_t>(last - first));
    });
}

// True when `sub` is the interpreter's own re.sub (kept since start-up),
// for which the native clean-up stands in.  Anything a script has put in
// its place is called.
bool is_stock_re_sub(Module m, const Obj& sub) {
    PyObject* stock = state_of(m.get())->stock_re_sub;
    return stock && sub.get() == stock;
}

}  // namespace

KESTRUNE_DECLARE(detect_language,
    no_help,
    (text, required));
Obj detect_language(Module, Obj text) {
    Votes votes;
    if (iterates_as_str(text.get())) {
        with_code_units(text.get(), [&](auto* d, Py_ssize_t n) { count_code_points(d, n, votes); });
    } else {
        for (Obj item : iterate(text)) {
            if (arabic_item(item)) ++votes.arabic;
            else if (english_lowered(item.call("lower"))) ++votes.english;
        }
    }
    if (votes.arabic > votes.english) return py(kLanguageArabic);
    if (votes.english > votes.arabic) return py(kLanguageEnglish);
    return py("Unknown");
}

KESTRUNE_DECLARE(is_arabic,
    no_help,
    (text, required));
Obj is_arabic(Module, Obj text) {
    if (iterates_as_str(text.get())) {
        return py(with_code_units(text.get(), [](auto* d, Py_ssize_t n) {
            for (Py_ssize_t i = 0; i < n; ++i)
                if (arabic_code_point(d[i])) return true;
            return false;
        }));
    }
    for (Obj item : iterate(text))
        if (arabic_item(item)) return py(true);
    return py(false);
}

KESTRUNE_DECLARE(extract_application_number,
    "Extracts a 12-digit application number from the given text.",
    (text, required));
Obj extract_application_number(Module m, Obj text) {
    Obj match = m.global("re").call("search", R"(\b\d{12}\b)", text);
    if (truthy(match)) return match.call("group", 0);
    return py("Application number not found");
}

KESTRUNE_DECLARE(clean_text,
    no_help,
    (text, required), (language, required));
Obj clean_text(Module m, Obj text, Obj language) {
    const bool arabic = language == kArabic;
    if (!arabic && !(language == kEnglish)) return text.call("strip");
    Obj sub = m.global("re").attr("sub");
    if (PyUnicode_Check(text.get()) && is_stock_re_sub(m, sub))
        return arabic ? keep_and_strip<arabic_keeps>(text.get()) : keep_and_strip<english_keeps>(text.get());
    // The generic path, and the one statement of what a language keeps: its
    // letters and digits, whitespace and a little punctuation (the native
    // rules above must keep the same).
    Obj keeps_not = arabic ? py(R"([^\u0600-\u06FF\u0660-\u0669\u061B\u061F\u0621-\u064A\s,.،؛!-])")
                           : py(R"([^a-zA-Z0-9\s,.?!-])");
    Obj cleaned = sub(keeps_not, "", text);
    return cleaned.call("strip");
}

}  // namespace kestrune::mail
