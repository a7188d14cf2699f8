// Not written yet: calling these raises NotImplementedError.
#include "../help_texts.hpp"
#include "../py/module.hpp"
#include "../constants.hpp"

namespace kestrune::workflows {

KESTRUNE_PENDING(Getting_Application_From_Inbox, help::Getting_Application_From_Inbox,
                 (driver, required), (application_number, required), (tab_name, required), (environment, "default"), (Dashbord_URL, settings::kDashboardUrl))

}  // namespace kestrune::workflows
