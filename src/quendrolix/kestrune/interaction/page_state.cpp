// Not written yet: calling these raises NotImplementedError.
#include "../help_texts.hpp"
#include "../py/module.hpp"

namespace kestrune::interaction {

// Each of the four entries takes only the driver. Click_ok_popup, page_is_completed and
// get_all_xpaths pass nullptr in the help-text position that dismiss_alerts fills from
// help::dismiss_alerts.
KESTRUNE_PENDING(Click_ok_popup, nullptr,
                 (driver, required))

KESTRUNE_PENDING(dismiss_alerts, help::dismiss_alerts,
                 (driver, required))

KESTRUNE_PENDING(page_is_completed, nullptr,
                 (driver, required))

KESTRUNE_PENDING(get_all_xpaths, nullptr,
                 (driver, required))

}  // namespace kestrune::interaction
