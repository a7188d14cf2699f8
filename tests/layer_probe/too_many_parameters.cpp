// Must not compile: more parameters than a function may have.
#include "py/module.hpp"

KESTRUNE_FUNCTION(thirteen, nullptr, (p1, required), (p2, required), (p3, required), (p4, required),
                  (p5, required), (p6, required), (p7, required), (p8, required), (p9, required),
                  (p10, required), (p11, required), (p12, required), (p13, required)) {
    return p1;
}
