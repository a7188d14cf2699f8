// Fixed texts and numbers of the module frame.
#pragma once

namespace kestrune {

namespace settings {
// Deployment settings: read from the environment once at start-up; the
// fallbacks cannot reach anybody's server.
inline constexpr const char kDashboardUrlVar[] = "KESTRUNE_DASHBOARD_URL";
inline constexpr const char kDashboardUrlFallback[] = "https://portal.invalid/private#dashboard";
inline constexpr const char kFirefoxBinaryVar[] = "KESTRUNE_FIREFOX_BINARY";
inline constexpr const char kFirefoxBinaryFallback[] =
    "C:\\Users\\automation\\AppData\\Local\\Mozilla Firefox\\firefox.exe";
inline constexpr const char kGeckodriverVar[] = "KESTRUNE_GECKODRIVER";
inline constexpr const char kGeckodriverFallback[] = "C:\\Users\\automation\\Automation\\geckodriver.exe";
}  // namespace settings

// The Gmail API's read-only scope.
inline constexpr const char kGmailReadonlyScope[] = "https://www.googleapis.com/auth/gmail.readonly";

}  // namespace kestrune
