// HTML templates: read a template file, fill its "{{key}}" placeholders,
// save the result or write it to a kept temporary ".html" file.
#include "../py/module.hpp"
#include "../py/statements.hpp"
#include "../py/unicode.hpp"
#include "constants.hpp"

#include <cstdint>
#include <vector>

namespace kestrune::mail {
namespace {

using namespace python;

// Raises TypeError unless `value` is a text; checked before any file is
// opened, so a bad call leaves no file created or emptied behind.
void require_text(const char* name, const Obj& value) {
    if (PyUnicode_Check(value.get())) return;
    // printf-style: the parameter's name, then the type name of the value given.
    PyErr_Format(PyExc_TypeError, "%s must be str, not %.200s", name, Py_TYPE(value.get())->tp_name);
    throw_error();
}

// A text the UTF-8 file can take: anything else raises before any file is
// created or opened -- TypeError for a value that is no text, and the
// UnicodeEncodeError the write would raise for one that cannot be encoded
// (a lone surrogate), so no empty or emptied file is left behind.  Only a
// text that holds a surrogate is encoded here, so that the interpreter
// raises its own error; a one-byte text cannot hold one.
void require_encodable(const Obj& content) {
    require_text("content", content);
    PyObject* s = content.get();
    ready(s);
    if (PyUnicode_KIND(s) == PyUnicode_1BYTE_KIND) return;
    const bool surrogate = with_code_units(s, [](auto* d, Py_ssize_t n) {
        for (Py_ssize_t i = 0; i < n; ++i) {
            const Py_UCS4 ch = d[i];
            if (ch >= 0xD800 && ch <= 0xDFFF) return true;
        }
        return false;
    });
    if (surrogate) Obj::steal(PyUnicode_AsUTF8String(s));
}

// The exact str holding the characters of a text (of a subclass, too).
Obj plain(Obj s) {
    if (PyUnicode_CheckExact(s.get())) return s;
    return Obj::steal(PyUnicode_Substring(s.get(), 0, PyUnicode_GET_LENGTH(s.get())));
}

bool brace(Py_UCS4 ch) { return ch == '{' || ch == '}'; }

bool has_brace(PyObject* s) {
    return with_code_units(s, [](auto* d, Py_ssize_t n) {
        for (Py_ssize_t i = 0; i < n; ++i)
            if (brace(d[i])) return true;
        return false;
    });
}

// Fills placeholders the way a run of str.replace calls would, one pair
// after the other on the growing text.
//
// Pairs are collected while the text is a str and the replacement a text,
// and applied together.  Where no key and no replacement holds a brace, a
// placeholder occurrence is "{{" + a brace-free key + "}}", occurrences never
// overlap, and the replace calls in order differ from replacing every
// occurrence at once (by the first pair with its key) only where a
// replacement brings in a new occurrence that a later call replaces: by
// filling a brace-free stretch between "{{" and "}}", or, being empty, by
// joining the braces on its two sides ("{" + "{{a}}" + "{x}}" gives "{{x}}").
// Such an occurrence is still there once everything is replaced, so the text
// made in one pass is kept only if it holds no placeholder of a pending key;
// otherwise the calls are made one by one.
class Filler {
public:
    explicit Filler(Obj tmpl) : current_(std::move(tmpl)) {}

    void replace(Obj key, Obj placeholder, Obj replacement) {
        if (PyUnicode_CheckExact(current_.get()) && PyUnicode_Check(replacement.get())) {
            pending_.push_back(Pair{std::move(key), std::move(placeholder), std::move(replacement)});
            return;
        }
        flush();
        current_ = current_.call("replace", placeholder, replacement);
    }

    Obj result() {
        flush();
        return current_;
    }

private:
    struct Pair {
        Obj key;
        Obj placeholder;
        Obj replacement;
    };
    struct Entry {
        uint64_t hash;
        PyObject* key;
        PyObject* replacement;
        bool used;
    };
    // A placeholder at template[start:end) and what fills it.
    struct Slot {
        Py_ssize_t start;
        Py_ssize_t end;
        PyObject* replacement;
    };

    void flush() {
        if (pending_.empty()) return;
        if (!in_one_pass()) {
            for (const Pair& p : pending_)
                current_ = Obj::steal(PyUnicode_Replace(current_.get(), p.placeholder.get(), p.replacement.get(), -1));
        }
        pending_.clear();
    }

    // Replacements of the pending pairs by key, looked up straight from the
    // template's storage; the first pair with a key wins.
    class Keys {
    public:
        explicit Keys(size_t count) {
            size_t size = 8;
            while (size < 2 * count) size *= 2;
            table_.assign(size, -1);
        }

        void add(PyObject* key, PyObject* replacement) {
            const uint64_t hash = hash_code_points(key);
            size_t at = slot_of(hash);
            for (; table_[at] >= 0; at = (at + 1) & (table_.size() - 1)) {
                const Entry& e = entries_[static_cast<size_t>(table_[at])];
                if (e.hash == hash && PyUnicode_Compare(e.key, key) == 0) return;
            }
            table_[at] = static_cast<int>(entries_.size());
            entries_.push_back(Entry{hash, key, replacement, false});
        }

        // The entry for the key d[0:n) with the given hash, or nullptr.
        template <typename T> Entry* find(const T* d, Py_ssize_t n, uint64_t hash) {
            for (size_t at = slot_of(hash); table_[at] >= 0; at = (at + 1) & (table_.size() - 1)) {
                Entry& e = entries_[static_cast<size_t>(table_[at])];
                if (e.hash == hash && same_code_points(e.key, d, n)) return &e;
            }
            return nullptr;
        }

        const std::vector<Entry>& entries() const { return entries_; }

    private:
        // The low bits of the 64-bit hash pick the first slot; the table's
        // size is a power of two, so the masked value fits a 32-bit size_t.
        size_t slot_of(uint64_t hash) const { return static_cast<size_t>(hash & (table_.size() - 1)); }

        std::vector<Entry> entries_;
        std::vector<int> table_;  // index into entries_, -1 where free
    };

    // Makes all pending replacements in one pass over the template; false
    // where that would not equal the replace calls in order.
    bool in_one_pass() {
        Keys keys(pending_.size());
        for (const Pair& p : pending_) {
            if (has_brace(p.key.get()) || has_brace(p.replacement.get())) return false;
            keys.add(p.key.get(), p.replacement.get());
        }
        PyObject* tmpl = current_.get();
        std::vector<Slot> slots;
        Py_ssize_t total = 0;
        const bool fits = with_code_units(tmpl, [&](auto* d, Py_ssize_t n) {
            return find_slots(d, n, keys, slots, total);
        });
        if (!fits) return false;
        if (slots.empty()) return true;

        Py_UCS4 bound = PyUnicode_MAX_CHAR_VALUE(tmpl);
        for (const Entry& e : keys.entries())
            if (e.used && PyUnicode_MAX_CHAR_VALUE(e.replacement) > bound) bound = PyUnicode_MAX_CHAR_VALUE(e.replacement);
        Obj out = Obj::steal(PyUnicode_New(total, bound));
        if (total > 0) {
            void* o = PyUnicode_DATA(out.get());
            switch (PyUnicode_KIND(out.get())) {
            case PyUnicode_1BYTE_KIND:
                write(tmpl, slots, static_cast<Py_UCS1*>(o));
                break;
            case PyUnicode_2BYTE_KIND:
                write(tmpl, slots, static_cast<Py_UCS2*>(o));
                break;
            default:
                write(tmpl, slots, static_cast<Py_UCS4*>(o));
                break;
            }
        }
        const bool new_placeholder = with_code_units(out.get(), [&](auto* d, Py_ssize_t n) {
            bool found = false;
            for_each_placeholder(d, n, [&](Py_ssize_t, Py_ssize_t key_start, Py_ssize_t key_end, uint64_t hash) {
                if (keys.find(d + key_start, key_end - key_start, hash)) found = true;
                return !found;
            });
            return found;
        });
        if (new_placeholder) return false;
        current_ = canonical(std::move(out));
        return true;
    }

    // Calls f(start, key_start, key_end, key_hash) for each "{{key}}" with a
    // brace-free key, left to right, as long as f returns true.
    template <typename T, typename F> static void for_each_placeholder(const T* d, Py_ssize_t n, F&& f) {
        for (Py_ssize_t i = 0; i + 3 < n; ++i) {
            if (d[i] != '{' || d[i + 1] != '{' || d[i + 2] == '{') continue;
            CodePointHash hash;
            Py_ssize_t end = i + 2;
            for (; end < n && !brace(d[end]); ++end) hash.add(d[end]);
            if (end + 1 < n && d[end] == '}' && d[end + 1] == '}') {
                if (!f(i, i + 2, end, hash.value())) return;
                i = end + 1;
            }
        }
    }

    // The placeholders of the template that pending pairs fill, and the
    // length of the filled text; false where it would be too long.
    template <typename T>
    static bool find_slots(const T* d, Py_ssize_t n, Keys& keys, std::vector<Slot>& slots, Py_ssize_t& total) {
        total = n;
        bool fits = true;
        for_each_placeholder(d, n, [&](Py_ssize_t start, Py_ssize_t key_start, Py_ssize_t key_end, uint64_t hash) {
            Entry* e = keys.find(d + key_start, key_end - key_start, hash);
            if (!e) return true;
            const Py_ssize_t end = key_end + 2;
            const Py_ssize_t grow = PyUnicode_GET_LENGTH(e->replacement) - (end - start);
            if (grow > 0 && grow > PY_SSIZE_T_MAX - total) return fits = false;
            total += grow;
            e->used = true;
            slots.push_back(Slot{start, end, e->replacement});
            return true;
        });
        return fits;
    }

    template <typename U> static void write(PyObject* tmpl, const std::vector<Slot>& slots, U* o) {
        Py_ssize_t at = 0;
        for (const Slot& s : slots) {
            o = copy_code_points(tmpl, at, s.start - at, o);
            o = copy_code_points(s.replacement, 0, PyUnicode_GET_LENGTH(s.replacement), o);
            at = s.end;
        }
        copy_code_points(tmpl, at, PyUnicode_GET_LENGTH(tmpl) - at, o);
    }

    Obj current_;
    std::vector<Pair> pending_;
};

}  // namespace

KESTRUNE_DECLARE(read_html_template,
    no_help,
    (file_path, required));
Obj read_html_template(Module m, Obj file_path) {
    Obj file = m.global("open")(file_path, "r", kw("encoding", kUtf8));
    Obj content = none();
    with_block(file, [&](const Obj& f) { content = f.call("read"); });
    return content;
}

KESTRUNE_DECLARE(populate_email_template,
    no_help,
    (tmpl, Named("template", required)), (data, required));
Obj populate_email_template(Module, Obj tmpl, Obj data) {
    Filler filler(tmpl);
    Obj empty = py("");
    for (Obj item : iterate(data.call("items"))) {
        auto [key, value] = unpack<2>(item);
        Obj key_text = plain(format(key));
        filler.replace(key_text, cat("{{", key_text, "}}"), truthy(value) ? value : empty);
    }
    return filler.result();
}

KESTRUNE_DECLARE(save_html_file,
    no_help,
    (content, required), (file_path, required));
Obj save_html_file(Module m, Obj content, Obj file_path) {
    require_encodable(content);
    Obj file = m.global("open")(file_path, kWriteMode, kw("encoding", kUtf8));
    with_block(file, [&](const Obj& f) { f.call("write", content); });
    m.print(cat("File saved successfully at: ", file_path));
    return none();
}

KESTRUNE_DECLARE(create_temp_html_file,
    no_help,
    (content, required));
Obj create_temp_html_file(Module m, Obj content) {
    require_encodable(content);
    Obj file = m.global("tempfile").call("NamedTemporaryFile", kw("suffix", ".html"), kw("delete", false),
                                         kw("mode", kWriteMode), kw("encoding", kUtf8));
    Obj path = none();
    with_block(file, [&](const Obj& f) {
        f.call("write", content);
        path = f.attr("name");
    });
    return path;
}

}  // namespace kestrune::mail
