// The kept Python texts of literals: one interned text per literal, made on
// first use and kept for the life of the process.
//
// The table is keyed by the literal's address and checks the text on every
// hit, so a char array whose content changed gets a fresh text.  It is a
// plain open-addressing table: no C++ lock is taken and no Python code runs
// while it changes (the text is made first, which may run a garbage
// collection and let other threads in, and only then put in), so a thread
// that waits for the GIL can never hold anything the table needs.
//
// The texts are shared by every module object of the process; the module
// declares that it runs in the main interpreter only (where the interpreter
// lets it say so).
#include "obj.hpp"

#include <cstdint>
#include <cstring>

namespace kestrune::python {
namespace {

struct Entry {
    const char* key;
    PyObject* text;
};

Entry* table = nullptr;  // never freed: the interpreter may be gone at exit
size_t capacity = 0;     // a power of two
size_t used = 0;

size_t slot_of(const char* key, size_t mask) {
    auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
    bits ^= bits >> 29;
    bits *= 0xbf58476d1ce4e5b9ULL;
    bits ^= bits >> 32;
    return static_cast<size_t>(bits) & mask;
}

// Whether the kept text still spells the literal.
bool spells(PyObject* text, const char* key) {
    Py_ssize_t n = 0;
    const char* s = PyUnicode_AsUTF8AndSize(text, &n);
    if (!s) {
        PyErr_Clear();
        return false;
    }
    return std::memcmp(s, key, static_cast<size_t>(n)) == 0 && key[n] == '\0';
}

Entry* find(const char* key) {
    if (!table) return nullptr;
    const size_t mask = capacity - 1;
    for (size_t at = slot_of(key, mask);; at = (at + 1) & mask) {
        if (table[at].key == key) return &table[at];
        if (!table[at].key) return nullptr;
    }
}

void grow() {
    const size_t new_capacity = capacity ? capacity * 2 : 1024;
    Entry* fresh = new Entry[new_capacity]();
    const size_t mask = new_capacity - 1;
    for (size_t i = 0; i < capacity; ++i) {
        if (!table[i].key) continue;
        size_t at = slot_of(table[i].key, mask);
        while (fresh[at].key) at = (at + 1) & mask;
        fresh[at] = table[i];
    }
    delete[] table;
    table = fresh;
    capacity = new_capacity;
}

// Keeps `text` (a new reference) for `key`; no Python code runs here.
PyObject* keep(const char* key, PyObject* text) {
    if (Entry* e = find(key)) {
        if (spells(e->text, key)) {  // made meanwhile by another thread
            Py_DECREF(text);
            return e->text;
        }
        // The array changed its text.  The old text is left alive: a caller
        // may still hold it as a borrowed reference.
        e->text = text;
        return text;
    }
    if (2 * (used + 1) > capacity) grow();
    const size_t mask = capacity - 1;
    size_t at = slot_of(key, mask);
    while (table[at].key) at = (at + 1) & mask;
    table[at] = Entry{key, text};
    ++used;
    return text;
}

}  // namespace

PyObject* Lit::object() const {
    if (Entry* e = find(s_))
        if (spells(e->text, s_)) return e->text;
    PyObject* text = PyUnicode_InternFromString(s_);
    if (!text) throw_error();
    return keep(s_, text);
}

}  // namespace kestrune::python
