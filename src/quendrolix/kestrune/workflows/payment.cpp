// Not written yet: calling these raises NotImplementedError.
#include "../help_texts.hpp"
#include "../py/module.hpp"

namespace kestrune::workflows {

KESTRUNE_PENDING(ZRC_payment, nullptr,
                 (driver, required), (application_number, required))

}  // namespace kestrune::workflows
