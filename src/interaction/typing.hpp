// The typing primitive's field types, which its callers hand over and it
// compares exactly.
#pragma once

#include "../py/module.hpp"

namespace kestrune::interaction {

inline constexpr const char kTextField[] = "Text_field";  // emptied, then typed into
inline constexpr const char kOthersField[] = "others";    // typed into as it is

// A value for the typing primitive that it types but never prints, whatever
// the field: [item] as the module's SecretList, a list in every other
// respect.  The payment workflow hands its password over this way.
python::Obj secret_list(python::Module m, const python::Obj& item);

}  // namespace kestrune::interaction
