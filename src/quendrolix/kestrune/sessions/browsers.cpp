// Not written yet: calling these raises NotImplementedError.
#include "../help_texts.hpp"
#include "../py/module.hpp"
#include "../constants.hpp"

namespace kestrune::sessions {

// Each entry gives a name, a help text or nullptr, and (name, default) pairs. The names and their
// order mirror the Param lists registry.cpp keeps for these functions, so a change here has a twin
// there.
KESTRUNE_PENDING(Chrome_Driver_info, nullptr,
                 (maximize, false), (headless, false))

KESTRUNE_PENDING(FireFox_Driver_info, nullptr,
                 (maximize, false), (headless, false), (eager, true), (mode, "auto"), (firefox_path, settings::kFirefoxBinary), (driver_path, settings::kGeckodriver))

KESTRUNE_PENDING(Edge_Driver_info, help::Edge_Driver_info,
                 (maximize, false), (headless, false))

KESTRUNE_PENDING(set_zoom, help::set_zoom,
                 (driver, required), (zoom_level, 70))

}  // namespace kestrune::sessions
