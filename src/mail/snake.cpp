// Vertical snake text: one item a line, indented by a wave of blanks that
// rises from 0 to `wave_length` and falls back to 0.
#include "../py/module.hpp"
#include "../py/unicode.hpp"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace kestrune::mail {
namespace {

using namespace python;

// The running indent.  It turns to falling when it equals `wave_length`
// after a rise (compared as Python compares the two) and to rising when it
// is back at 0.
class Wave {
public:
    explicit Wave(Obj wave_length) : target_(std::move(wave_length)) {
        if (PyLong_CheckExact(target_.get())) {
            int overflow = 0;
            const long long v = PyLong_AsLongLongAndOverflow(target_.get(), &overflow);
            if (v == -1 && PyErr_Occurred()) throw_error();
            native_ = true;
            reachable_ = overflow == 0;
            turn_at_ = v;
        }
    }

    int64_t indent() const { return indent_; }

    void step() {
        if (rising_) {
            ++indent_;
            if (at_turn()) rising_ = false;
        } else {
            --indent_;
            if (indent_ == 0) rising_ = true;
        }
    }

private:
    bool at_turn() const {
        if (native_) return reachable_ && indent_ == turn_at_;
        return py(static_cast<long long>(indent_)) == target_;
    }

    Obj target_;
    bool native_ = false;
    bool reachable_ = false;
    long long turn_at_ = 0;
    int64_t indent_ = 0;
    bool rising_ = true;
};

// The snake of a text's characters, written straight into the result.
Obj snake_of_text(PyObject* text, Wave& wave) {
    return with_code_units(text, [&](auto* d, Py_ssize_t n) {
        using T = std::remove_const_t<std::remove_pointer_t<decltype(d)>>;
        std::vector<int64_t> indents(static_cast<size_t>(n));
        Py_ssize_t total = 0;
        for (Py_ssize_t i = 0; i < n; ++i) {
            const int64_t indent = wave.indent();
            if (indent > static_cast<int64_t>(PY_SSIZE_T_MAX - 2 - total)) {
                PyErr_NoMemory();
                throw_error();
            }
            total += static_cast<Py_ssize_t>(indent) + 2;
            indents[static_cast<size_t>(i)] = indent;
            wave.step();
        }
        // Blanks and line feeds fit every storage width, so the result is as
        // wide as the text.
        Obj out = Obj::steal(PyUnicode_New(total, PyUnicode_MAX_CHAR_VALUE(text)));
        if (total == 0) return out;
        T* o = static_cast<T*>(PyUnicode_DATA(out.get()));
        for (Py_ssize_t i = 0; i < n; ++i) {
            o = std::fill_n(o, indents[static_cast<size_t>(i)], T(' '));
            *o++ = d[i];
            *o++ = T('\n');
        }
        return out;
    });
}

// " " * indent.  An indent past the index range (on 32-bit builds) goes to
// Python's own multiplication, which raises its OverflowError, instead of
// being narrowed.
Obj blanks(const Obj& blank, int64_t indent) {
    if (indent > static_cast<int64_t>(PY_SSIZE_T_MAX))
        return blank * static_cast<long long>(indent);
    return Obj::steal(PySequence_Repeat(blank.get(), static_cast<Py_ssize_t>(indent)));
}

// snake + lines[0] + lines[1] + ... for exact texts.
Obj joined(Obj snake, std::vector<Obj>& lines) {
    if (lines.empty()) return snake;
    Obj all = Obj::steal(PyList_New(0));
    append(all, snake);
    for (const Obj& line : lines) append(all, line);
    lines.clear();
    return Obj::steal(PyUnicode_Join(py("").get(), all.get()));
}

}  // namespace

KESTRUNE_DECLARE(create_vertical_snake_text,
    "Creates a vertical snake or wave pattern for the given text, one character per line.\n"
    "\n"
    "Args:\n"
    "    text: The text to be transformed.\n"
    "    wave_length: The number of spaces to increase and decrease to form the wave shape.\n"
    "\n"
    "Returns:\n"
    "    A string with a vertical snake pattern.",
    (text, required), (wave_length, 3));
Obj create_vertical_snake_text(Module, Obj text, Obj wave_length) {
    Wave wave(wave_length);
    if (iterates_as_str(text.get())) return snake_of_text(text.get(), wave);

    // Any other iterable: `snake_text += " " * space_count + item + "\n"`
    // with Python's operators; exact texts are joined in one go at the end.
    Obj snake = py("");
    std::vector<Obj> lines;
    Obj blank = py(" ");
    for (Obj item : iterate(text)) {
        Obj spaces = blanks(blank, wave.indent());
        Obj line = (spaces + item) + "\n";
        if (PyUnicode_CheckExact(snake.get()) && PyUnicode_CheckExact(line.get())) {
            lines.push_back(line);
        } else {
            snake = joined(snake, lines);
            snake = Obj::steal(run_python(PyNumber_InPlaceAdd, snake.get(), line.get()));
        }
        wave.step();
    }
    return joined(snake, lines);
}

}  // namespace kestrune::mail
