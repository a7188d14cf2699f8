// Python texts for fixed C++ texts, made on first use and kept for the life
// of the process, so hot paths neither decode nor hash a fixed text twice.
#pragma once

#include "obj.hpp"

#include <unordered_map>

namespace kestrune::python {

// The interned Python text of a fixed text.  Keyed by the text's address:
// pass only texts of static storage (constants and string literals).
inline const Obj& fixed(const char* s) {
    // Kept, never destroyed: the interpreter may be gone at process exit.
    static auto* cache = new std::unordered_map<const char*, Obj>();
    auto it = cache->find(s);
    if (it == cache->end()) it = cache->emplace(s, interned(s)).first;
    return it->second;
}

}  // namespace kestrune::python
