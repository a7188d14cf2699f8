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
inline constexpr const char kEdgeHeadless[] = "--headless=new";
inline constexpr const char kStartMaximized[] = "--start-maximized";

inline constexpr const char kEagerLoads[] = "eager";
inline constexpr const char kManualMode[] = "manual";

// Firefox preferences, in the order they are set: the four switched off,
// then the volume scale, given as a text.
inline constexpr Lit kFirefoxDisabledFeatures[] = {"dom.webnotifications.enabled", "dom.push.enabled",
                                                    "dom.speechrecognition.enabled", "dom.webspeech.synth.enabled"};
inline constexpr const char kVolumeScale[] = "media.volume_scale";
inline constexpr const char kVolumeScaleValue[] = "0.0";

inline constexpr const char kEdgeError[] = "[Edge Driver Error] ";

// document.body.style.zoom='<level>%'
inline constexpr const char kZoomScriptHead[] = "document.body.style.zoom='";
inline constexpr const char kZoomScriptTail[] = "%'";
inline constexpr const char kBadZoom[] = "zoom_level must be a number or a text holding a decimal number, not ";

// ======== screenshots and the performance log ========

inline constexpr const char kFolderSeparator[] = "/";
inline constexpr const char kBlank[] = " ";
inline constexpr const char kUnderscore[] = "_";
inline constexpr const char kFileStampFormat[] = "%Y%m%d_%H%M%S";
inline constexpr const char kPngSuffix[] = ".png";

inline constexpr const char kSavePathLabel[] = "save_path======>";
inline constexpr const char kDriverRequired[] = "WebDriver instance must be provided when use_webdriver=True.";
inline constexpr const char kCapturingPage[] = "Capturing screenshot using Selenium WebDriver...";
inline constexpr const char kScreenshotSaved[] = "Screenshot saved to ";
inline constexpr const char kScreenshotNotWritten[] = "The browser could not write the screenshot to ";
inline constexpr const char kNoSuchScreen[] = "Screen number ";
inline constexpr const char kScreensDetected[] = " does not exist. Total screens detected: ";
inline constexpr const char kCapturingScreen[] = "Capturing screenshot of screen ";
inline constexpr const char kEllipsis[] = "...";

inline constexpr const char kGrabberClass[] = "MSS";
inline constexpr const char kGrabberFactory[] = "mss";

// The grab's raw pixels: blue, green, red and a filler byte, made into RGB.
inline constexpr const char kRgbMode[] = "RGB";
inline constexpr const char kRawDecoder[] = "raw";
inline constexpr const char kBgrxLayout[] = "BGRX";
inline constexpr const char kPngFormat[] = "PNG";

inline constexpr const char kResourceTimingScript[] =
    "\n"
    "            var performance = window.performance || window.mozPerformance || window.msPerformance || "
    "window.webkitPerformance || {};\n"
    "            return performance.getEntriesByType('resource');\n"
    "            ";

inline constexpr const char kBodyTag[] = "body";
inline constexpr int kBodyWaitSeconds = 20;
inline constexpr const char kLogTimeFormat[] = "%Y-%m-%d %H:%M:%S";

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
inline constexpr const char kEmptyField[] = "";
inline constexpr const char kNotAvailable[] = "N/A";

inline constexpr const char kStepTypeColumn[] = "Step Type";
inline constexpr const char kActionTypeColumn[] = "Action Type";
inline constexpr const char kTimeColumn[] = "time_date";
inline constexpr const char kDurationColumn[] = "duration";
inline constexpr const char kTotalResponseColumn[] = "Total_Response_time";

inline constexpr const char kAppendMode[] = "a";
inline constexpr const char kFetchFailed[] = "Error fetching performance logs: ";
inline constexpr const char kDataAppended[] = "Data appended to ";

// ======== file, desktop and HTTP utilities ========

inline constexpr const char kDateFormat[] = "%Y-%m-%d";
inline constexpr int kFileNumber = 4;
inline constexpr const char kCsvSuffix[] = ".csv";
inline constexpr const char kFileGenerated[] = "file_Generate";

inline constexpr const char kFileLead[] = "File '";
inline constexpr const char kCopiedAs[] = "' successfully copied and renamed to '";
inline constexpr const char kCopiedIn[] = "' in '";
inline constexpr const char kQuoteStop[] = "'.";
inline constexpr const char kNoFileWith[] = "No file with '";
inline constexpr const char kFoundIn[] = "' found in '";

inline constexpr const char kFolderCreated[] = "Folder created at: ";
inline constexpr const char kFolderFailed[] = "Error creating folder: ";

inline constexpr int kSecondScreenOffset = 3000;
inline constexpr const char kMouseMoved[] = "Mouse moved to position on second screen at (";
inline constexpr const char kComma[] = ", ";
inline constexpr const char kClose[] = ")";

inline constexpr const char kPayloadColumn[] = "request_payload";
inline constexpr const char kUtf8[] = "utf-8";
inline constexpr int kPostTimeoutSeconds = 60;
inline constexpr const char kPayloadLead[] = "Request Payload Data (";
inline constexpr const char kSlash[] = "/";
inline constexpr const char kPayloadTail[] = "):";
inline constexpr const char kResponseData[] = "Response Data:";
inline constexpr const char kPieceSeparator[] = ",";
inline constexpr const char kRequestSeparator[] =
    "\n-------------------------------------------------------------\n";

}  // namespace kestrune::sessions
