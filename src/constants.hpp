// Fixed texts and numbers of the module frame.
#pragma once

#include "py/module.hpp"

namespace kestrune {

namespace settings {
// Deployment settings: read from the environment once at start-up; the
// fallbacks cannot reach anybody's server.
inline constexpr python::Setting kDashboardUrl{"KESTRUNE_DASHBOARD_URL", "https://portal.invalid/private#dashboard"};
inline constexpr python::Setting kFirefoxBinary{
    "KESTRUNE_FIREFOX_BINARY", "C:\\Users\\automation\\AppData\\Local\\Mozilla Firefox\\firefox.exe"};
inline constexpr python::Setting kGeckodriver{"KESTRUNE_GECKODRIVER",
                                              "C:\\Users\\automation\\Automation\\geckodriver.exe"};
}  // namespace settings

// The Gmail API's read-only scope.
inline constexpr const char kGmailReadonlyScope[] = "https://www.googleapis.com/auth/gmail.readonly";

}  // namespace kestrune
