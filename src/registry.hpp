// The module body as start-up runs it: one item per statement of
// module_body.hpp, in order.
#pragma once

#include "py/module.hpp"

#include <cstddef>
#include <iterator>

namespace kestrune {

struct Item {
    enum Kind { Import, ImportFrom, EmptyList, Integer, TextList, Function } kind;
    const char* name = nullptr;    // the name bound in the namespace (a function's row names it)
    const char* module = nullptr;  // Import, ImportFrom: the module
    const char* member = nullptr;  // ImportFrom: the name taken from it; TextList: the text
    int value = 0;                 // Integer
    const python::Row* row = nullptr;  // Function
};

// The rows of the functions, each defined beside its body.
#define BODY_IMPORT(module, as)
#define BODY_FROM(module, member, as)
#define BODY_EMPTY_LIST(name)
#define BODY_INTEGER(name, value)
#define BODY_TEXT_LIST(name, text)
#define BODY_FUNCTION(subsystem, name) \
    namespace subsystem {              \
    extern const python::Row name##_row; \
    }
#include "module_body.hpp"
#undef BODY_IMPORT
#undef BODY_FROM
#undef BODY_EMPTY_LIST
#undef BODY_INTEGER
#undef BODY_TEXT_LIST
#undef BODY_FUNCTION

inline constexpr Item kModuleBody[] = {
#define BODY_IMPORT(module, as) {Item::Import, as, module},
#define BODY_FROM(module, member, as) {Item::ImportFrom, as, module, member},
#define BODY_EMPTY_LIST(name) {Item::EmptyList, name},
#define BODY_INTEGER(name, value) {Item::Integer, name, nullptr, nullptr, value},
#define BODY_TEXT_LIST(name, text) {Item::TextList, name, nullptr, text},
#define BODY_FUNCTION(subsystem, name) {Item::Function, nullptr, nullptr, nullptr, 0, &subsystem::name##_row},
#include "module_body.hpp"
#undef BODY_IMPORT
#undef BODY_FROM
#undef BODY_EMPTY_LIST
#undef BODY_INTEGER
#undef BODY_TEXT_LIST
#undef BODY_FUNCTION
};

inline constexpr size_t kBodySize = std::size(kModuleBody);

}  // namespace kestrune
