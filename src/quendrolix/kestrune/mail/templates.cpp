// HTML templates: read a template file, fill its "{{key}}" placeholders,
// save the result or write it to a kept temporary ".html" file.
#include "text.hpp"

#include "../py/statements.hpp"
#include "../py/unicode.hpp"
#include "text_constants.hpp"

#include <vector>

namespace kestrune::mail {
namespace {

using namespace python;
namespace c = text;

// Raises TypeError unless `value` is a text; checked before any file is
// opened, so a bad call leaves no file created or emptied behind.
void require_text(const char* name, const Obj& value) {
    if (PyUnicode_Check(value.get())) return;
    PyErr_Format(PyExc_TypeError, c::NOT_TEXT, name, Py_TYPE(value.get())->tp_name);
    throw_error();
}

// The exact str holding the characters of a text (of a subclass, too).
Obj plain(Obj s) {
    if (PyUnicode_CheckExact(s.get())) return s;
    return Obj::steal(PyUnicode_Substring(s.get(), 0, PyUnicode_GET_LENGTH(s.get())));
}

// "{{" + key + "}}", joined as an f-string joins its parts.
Obj placeholder(const Obj& key) {
    Obj head = Obj::steal(PyUnicode_Concat(py(c::PLACEHOLDER_OPEN).get(), key.get()));
    return Obj::steal(PyUnicode_Concat(head.get(), py(c::PLACEHOLDER_CLOSE).get()));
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
// overlap, and a replacement cannot bring a new one in, unless it fills a
// brace-free stretch enclosed by "{{" and "}}".  If the template has no such
// stretch, replacing every occurrence by the first pair with its key in one
// pass gives the same text as the replace calls in order; otherwise they are
// made one by one.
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

    void flush() {
        if (pending_.empty()) return;
        if (!in_one_pass()) {
            for (const Pair& p : pending_)
                current_ = Obj::steal(PyUnicode_Replace(current_.get(), p.placeholder.get(), p.replacement.get(), -1));
        }
        pending_.clear();
    }

    bool in_one_pass() {
        Obj first = dict();  // key -> replacement of the first pair with that key
        for (const Pair& p : pending_) {
            if (has_brace(p.key.get()) || has_brace(p.replacement.get())) return false;
            if (PyDict_SetDefault(first.get(), p.key.get(), p.replacement.get()) == nullptr) throw_error();
        }
        PyObject* tmpl = current_.get();
        Pieces out;
        const bool done = with_code_units(tmpl, [&](auto* d, Py_ssize_t n) {
            return fill(d, n, tmpl, first.get(), out);
        });
        if (done) current_ = out.join();
        return done;
    }

    // One pass over the template; false where the pass would not equal the
    // replace calls in order (or the result would be too long).
    template <typename T>
    static bool fill(const T* d, Py_ssize_t n, PyObject* tmpl, PyObject* first, Pieces& out) {
        Py_ssize_t copied = 0;        // template text before this is in `out`
        bool after_open = false;      // the previous character is a kept "{"
        bool run_opened = false;      // the current brace-free stretch follows "{{"
        bool run_filled = false;      // ... and holds a filled placeholder
        Py_ssize_t i = 0;
        while (i < n) {
            const Py_UCS4 ch = d[i];
            if (!brace(ch)) {
                after_open = false;
                ++i;
                continue;
            }
            if (ch == '{' && i + 2 < n && d[i + 1] == '{' && d[i + 2] != '{') {
                Py_ssize_t end = i + 2;
                while (end < n && !brace(d[end])) ++end;
                if (end + 1 < n && d[end] == '}' && d[end + 1] == '}') {
                    Obj key = Obj::steal(PyUnicode_Substring(tmpl, i + 2, end));
                    PyObject* replacement = PyDict_GetItemWithError(first, key.get());
                    if (!replacement && PyErr_Occurred()) throw_error();
                    if (replacement) {
                        if (!out.add(tmpl, copied, i - copied) || !out.add(replacement)) return false;
                        copied = end + 2;
                        i = end + 2;
                        after_open = false;
                        run_filled = true;
                        continue;
                    }
                }
            }
            if (ch == '{') {
                run_opened = after_open;
                after_open = true;
            } else {
                if (run_opened && run_filled && i + 1 < n && d[i + 1] == '}') return false;
                run_opened = false;
                after_open = false;
            }
            run_filled = false;
            ++i;
        }
        return out.add(tmpl, copied, n - copied);
    }

    Obj current_;
    std::vector<Pair> pending_;
};

}  // namespace

Obj read_html_template(Module m, Obj file_path) {
    Obj file = m.global("open")(file_path, c::MODE_READ, kw("encoding", c::FILE_ENCODING));
    Obj content = none();
    with_block(file, [&](const Obj& f) { content = f.call("read"); });
    return content;
}

Obj populate_email_template(Module, Obj tmpl, Obj data) {
    Filler filler(tmpl);
    Obj empty = py("");
    for (Obj item : iterate(data.call("items"))) {
        auto [key, value] = unpack<2>(item);
        Obj key_text = plain(Obj::steal(PyObject_Format(key.get(), nullptr)));
        filler.replace(key_text, placeholder(key_text), truthy(value) ? value : empty);
    }
    return filler.result();
}

Obj save_html_file(Module m, Obj content, Obj file_path) {
    require_text("content", content);
    Obj file = m.global("open")(file_path, c::MODE_WRITE, kw("encoding", c::FILE_ENCODING));
    with_block(file, [&](const Obj& f) { f.call("write", content); });
    m.print(cat(c::FILE_SAVED, file_path));
    return none();
}

Obj create_temp_html_file(Module m, Obj content) {
    require_text("content", content);
    Obj file = m.global("tempfile").call("NamedTemporaryFile", kw("suffix", c::TEMP_SUFFIX), kw("delete", false),
                                         kw("mode", c::MODE_WRITE), kw("encoding", c::FILE_ENCODING));
    Obj path = none();
    with_block(file, [&](const Obj& f) {
        f.call("write", content);
        path = f.attr("name");
    });
    return path;
}

}  // namespace kestrune::mail
