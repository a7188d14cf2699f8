// Fixed texts and numbers of browser sessions, screenshots, the performance
// log and the utilities: switches, preferences, page scripts, formats,
// column names and printed lines, letter for letter.
#pragma once

#include "../py/obj.hpp"

namespace kestrune::sessions {

using python::Lit;

// ======== browser sessions and page zoom ========

// Switches every Chrome and Edge session gets, in this order.
inline constexpr Lit kCommonSwitches[] = {"--disable-notifications", "--disable-infobars", "--disable-extensions"};
inline constexpr const char kHeadless[] = "--headless";

// Firefox preferences, in the order they are set: the four switched off,
// then the volume scale, given as a text.
inline constexpr Lit kFirefoxDisabledFeatures[] = {"dom.webnotifications.enabled", "dom.push.enabled",
                                                    "dom.speechrecognition.enabled", "dom.webspeech.synth.enabled"};

// ======== screenshots and the performance log ========

inline constexpr const char kBlank[] = " ";
inline constexpr const char kUnderscore[] = "_";

inline constexpr const char kScreenshotSaved[] = "Screenshot saved to ";

inline constexpr const char kGrabberClass[] = "MSS";

inline constexpr int kBodyWaitSeconds = 20;

// What a resource-timing entry without the key gets.
struct TimingField {
    enum Absent { Empty, Zero, NotAvailable } absent;
    Lit key;
};
inline constexpr TimingField kTimingFields[] = {
    {TimingField::Empty, "name"},
    {TimingField::Empty, "initiatorType"},
    {TimingField::Empty, "duration"},
    {TimingField::Zero, "decodedBodySize"},
    {TimingField::Zero, "transferSize"},
    {TimingField::NotAvailable, "responseStatus"},
    {TimingField::Empty, "startTime"},
    {TimingField::Empty, "responseEnd"},
    {TimingField::NotAvailable, "connectEnd"},
    {TimingField::NotAvailable, "connectStart"},
    {TimingField::NotAvailable, "contentType"},
    {TimingField::NotAvailable, "domainLookupEnd"},
    {TimingField::NotAvailable, "domainLookupStart"},
    {TimingField::NotAvailable, "fetchStart"},
    {TimingField::NotAvailable, "nextHopProtocol"},
    {TimingField::NotAvailable, "requestStart"},
    {TimingField::NotAvailable, "responseStart"},
    {TimingField::NotAvailable, "secureConnectionStart"},
    {TimingField::NotAvailable, "serverTiming"},
    {TimingField::NotAvailable, "unloadEventEnd"},
    {TimingField::NotAvailable, "unloadEventStart"},
    {TimingField::NotAvailable, "workerStart"},
};

inline constexpr const char kStepTypeColumn[] = "Step Type";
inline constexpr const char kActionTypeColumn[] = "Action Type";
inline constexpr const char kTimeColumn[] = "time_date";

// ======== file, desktop and HTTP utilities ========

inline constexpr const char kDateFormat[] = "%Y-%m-%d";
inline constexpr int kFileNumber = 4;

inline constexpr const char kQuoteStop[] = "'.";

inline constexpr int kSecondScreenOffset = 3000;

inline constexpr const char kPayloadColumn[] = "request_payload";
inline constexpr const char kUtf8[] = "utf-8";
inline constexpr int kPostTimeoutSeconds = 60;
inline constexpr const char kSlash[] = "/";

}  // namespace kestrune::sessions
