// Not written yet: calling these raises NotImplementedError.
#include "../help_texts.hpp"
#include "../py/module.hpp"

namespace kestrune::workflows {

KESTRUNE_PENDING(Getting_data_from_Owner_search, nullptr,
                 (driver, required))

KESTRUNE_PENDING(Getting_data_from_plot_search, nullptr,
                 (driver, required))

}  // namespace kestrune::workflows
