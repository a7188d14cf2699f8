// Must not compile on glibc against a C++ runtime other than libstdc++
// (built with -nostdinc++ and other_runtime/ as the C++ headers).
#include "py/obj.hpp"
