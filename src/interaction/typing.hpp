// The typing primitive's field types, which its callers hand over and it
// compares exactly.
#pragma once

namespace kestrune::interaction {

inline constexpr const char kTextField[] = "Text_field";  // emptied, then typed into
inline constexpr const char kOthersField[] = "others";    // typed into as it is

}  // namespace kestrune::interaction
