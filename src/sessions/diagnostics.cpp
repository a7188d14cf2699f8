// What a step leaves behind: a screenshot of the page or of the desktop, and
// the page's resource-timing entries appended to the performance log.
#include "../py/module.hpp"
#include "../py/now_text.hpp"
#include "../py/statements.hpp"

namespace kestrune::sessions {
namespace {

using namespace python;

// Printed before the path by both capture branches once the file is written.
constexpr const char kScreenshotSaved[] = "Screenshot saved to ";

// Looked up with hasattr on the mss package, so a package without this class falls back to its mss
// factory.
constexpr const char kGrabberClass[] = "MSS";

// How long WebDriverWait waits for body elements before the timing script runs; if none appear in
// time, until raises and no log is written.
constexpr int kBodyWaitSeconds = 20;

// What a resource-timing entry without the key gets.
struct TimingField {
    // Empty gives "", Zero gives 0 and NotAvailable gives "N/A", as absent_value maps them.
    enum Absent { Empty, Zero, NotAvailable } absent;
    Lit key;
};
// The order here fixes both the keys of each row and the DataFrame's column order; because an
// existing CSV is appended to without a header, reordering or adding entries would misalign new
// rows against the file's first line. Its 22 fields plus the three step columns make the 25 named
// columns.
constexpr TimingField kTimingFields[] = {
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

// These three names are both the keys set in each row dict and the last three of row_columns, so
// the two must stay identical.
constexpr const char kStepTypeColumn[] = "Step Type";
constexpr const char kActionTypeColumn[] = "Action Type";
constexpr const char kTimeColumn[] = "time_date";

// Empty breaks out of the switch and falls through to the final return of an empty text.
Obj absent_value(TimingField::Absent absent) {
    switch (absent) {
    case TimingField::Zero:
        return py(0);
    case TimingField::NotAvailable:
        return py("N/A");
    case TimingField::Empty:
        break;
    }
    return py("");
}

// The log's first 25 columns: the entry fields, then the step, the action
// and the time.
Obj row_columns() {
    // Built fresh on each call from kTimingFields and the three step columns, so it always matches
    // the keys put in each row.
    Obj columns = list();
    for (const TimingField& f : kTimingFields) append(columns, py(f.key));
    for (Lit c : {Lit(kStepTypeColumn), Lit(kActionTypeColumn), Lit(kTimeColumn)}) append(columns, py(c));
    return columns;
}

// A new screen grabber: the package's MSS class where it has one (its
// factory `mss` is deprecated there), else the factory.
Obj screen_grabber(const Obj& package) {
    // The grabber is used as a context manager by with_block in capture_screenshot, which closes
    // it when the block ends.
    return package.hasattr(kGrabberClass) ? package.attr(kGrabberClass)() : package.call("mss");
}

}  // namespace

KESTRUNE_DECLARE(capture_screenshot,
    "Captures a screenshot either of the browser page through the WebDriver or of a screen,\n"
    "and saves it in a folder per service.\n"
    "\n"
    "Args:\n"
    "    screen_number: The screen to capture (0 is the primary screen). Used when use_webdriver is False.\n"
    "    service_name: Name of the service; the screenshot is saved in a folder of this name.\n"
    "    step_name: Name of the step, used in the file name.\n"
    "    use_webdriver: If True, the screenshot of the page is taken through the WebDriver;\n"
    "        otherwise the screen is captured.\n"
    "    driver: The WebDriver instance, required when use_webdriver is True.",
    (base_path, "Screenshots"), (screen_number, 0), (service_name, "default_service"),
    (step_name, "default_step"), (use_webdriver, false), (driver, None));
// Example: base_path "Screenshots", service_name "default_service" and step_name "after login"
// give the folder Screenshots/default_service and a file after_login_<stamp>.png, where the stamp
// has the form %Y%m%d_%H%M%S.
Obj capture_screenshot(Module m, Obj base_path, Obj screen_number, Obj service_name, Obj step_name,
                       Obj use_webdriver, Obj driver) {
    Obj directory = cat(base_path, "/", service_name);
    Obj stamp = now_text(m, "%Y%m%d_%H%M%S");
    Obj filename = cat(step_name.call("replace", " ", "_"), "_", stamp, ".png");
    Obj save_path = m.global("os").attr("path").call("join", directory, filename);
    m.print("save_path======>", save_path);
    // The folder is made before either branch, so it exists even when the screen number is refused
    // and nothing is saved; exist_ok keeps repeated calls from failing.
    m.global("os").call("makedirs", directory, kw("exist_ok", true));

    if (truthy(use_webdriver)) {
        // The driver is checked only on this path; the desktop capture never reads it.
        if (driver.is_none()) raise(PyExc_ValueError, "WebDriver instance must be provided when use_webdriver=True.");
        m.print("Capturing screenshot using Selenium WebDriver...");
        // The session reports a file it could not write by False.
        if (driver.call("save_screenshot", save_path).is(py(false)))
            raise(PyExc_OSError, cat("The browser could not write the screenshot to ", save_path));
        m.print(cat(kScreenshotSaved, save_path));
        return none();
    }

    with_block(screen_grabber(m.global("mss")), [&](const Obj& grabber) {
        Obj monitors = grabber.attr("monitors");
        const Py_ssize_t count = len(monitors);
        // The monitor list's first entry covers all screens together, so two screens give a count
        // of 3: screen_number 3 is refused and the printed total is 2. The return leaves only the
        // block, and the function still returns None.
        if (screen_number >= count) {
            m.print(cat("Screen number ", screen_number, " does not exist. Total screens detected: ", count - 1));
            return;
        }
        Obj monitor = monitors[screen_number];
        m.print(cat("Capturing screenshot of screen ", screen_number, "..."));
        Obj shot = grabber.call("grab", monitor);
        // The grab's raw pixels: blue, green, red and a filler byte, made into RGB.
        Obj image = m.global("Image").call("frombytes", "RGB", shot.attr("size"), shot.attr("bgra"), "raw",
                                           "BGRX");
        image.call("save", save_path, "PNG");
        m.print(cat(kScreenshotSaved, save_path));
    });
    return none();
}

KESTRUNE_DECLARE(extract_performance_logs_and_append_to_csv,
    "Extracts the performance logs from the WebDriver session and appends them to a CSV file,\n"
    "adding the columns \"Step Type\", \"Action Type\" and \"time_date\".\n"
    "\n"
    "Args:\n"
    "    driver: The WebDriver instance.\n"
    "    file_path: Path of the CSV file.\n"
    "    step_type: The step type.\n"
    "    action_type: The action type.",
    (driver, required), (file_path, required), (step_type, required), (action_type, required));
Obj extract_performance_logs_and_append_to_csv(Module m, Obj driver, Obj file_path, Obj step_type,
                                               Obj action_type) {
    Obj body_present = m.global("EC").call("presence_of_all_elements_located",
                                            tuple(m.global("By").attr("TAG_NAME"), "body"));
    m.global("WebDriverWait")(driver, kBodyWaitSeconds).call("until", body_present);

    Obj entries;
    Caught failed;
    // A failing script is caught as an ordinary error; the function then prints a line and returns
    // None instead of a table, so callers get None on this path.
    try {
        entries = driver.call("execute_script", "\n"
            "            var performance = window.performance || window.mozPerformance || window.msPerformance || "
            "window.webkitPerformance || {};\n"
            "            return performance.getEntriesByType('resource');\n"
            "            ");
    } catch (Ordinary& e) {
        failed.take(e);
    }
    if (Except e{failed}) {
        m.print("Error fetching performance logs: ");
        return none();
    }
    // One timestamp is taken per call and shared by every row appended in it.
    Obj when = now_text(m, kTimestampFormat);

    Obj rows = list();
    for (Obj entry : iterate(entries)) {
        Obj row = dict();
        // The default applies only when an entry lacks the key; a key present with a null value
        // keeps that value.
        for (const TimingField& f : kTimingFields) row.setitem(f.key, entry.call("get", f.key, absent_value(f.absent)));
        row.setitem(kStepTypeColumn, step_type);
        row.setitem(kActionTypeColumn, action_type);
        row.setitem(kTimeColumn, when);
        append(rows, row);
    }
    // Passing row_columns fixes the column order to kTimingFields followed by the three step
    // columns.
    Obj table = m.global("pd").call("DataFrame", rows, kw("columns", row_columns()));
    // Added by insert at the end: an item assignment from here would look
    // like chained assignment to pandas, which counts references.
    table.call("insert", len(table.attr("columns")), "Total_Response_time", table["duration"]);
    // A page without resource entries leaves the log as it is.
    if (len(table) == 0) return table;

    // An existing file gets the rows with no header line; a new file gets the header first, so the
    // header is written once per file.
    if (truthy(m.global("os").attr("path").call("exists", file_path)))
        table.call("to_csv", file_path, kw("mode", "a"), kw("header", false), kw("index", false));
    else
        table.call("to_csv", file_path, kw("index", false));
    m.print(cat("Data appended to ", file_path));
    // The returned table includes the Total_Response_time column, though it was also written to
    // the file.
    return table;
}

KESTRUNE_DECLARE(export_network_logs,
    "Captures the login step with a screenshot and extracts the performance logs.\n"
    "\n"
    "Args:\n"
    "    driver: The WebDriver instance.\n"
    "    Service_name: Name of the service.\n"
    "    Screenshots_path: The folder where screenshots are saved.\n"
    "    file_path: The CSV file for the performance logs (has a default).\n"
    "    step_type: The step type (has a default).\n"
    "    action_type: The action type (has a default).\n"
    "    zoom_level: The zoom level applied before taking the screenshot (default 70).\n"
    "\n"
    "Returns:\n"
    "    The extracted performance data.",
    (driver, required), (Service_name, required), (Screenshots_path, required), (file_path, required),
    (step_type, required), (action_type, required), (Base_path, required), (zoom_level, 70));
// The result is whatever extraction returns: the table, or None when the timing script failed.
Obj export_network_logs(Module m, Obj driver, Obj Service_name,
                        [[maybe_unused]] Obj Screenshots_path /* accepted, never read: the capture goes under Base_path */,
                        Obj file_path, Obj step_type, Obj action_type, Obj Base_path,
                        [[maybe_unused]] Obj zoom_level /* accepted, never read: the zoom is left as it is */) {
    // Both helpers are reached through m.global; the screenshot is taken through the driver into
    // Base_path/Service_name, with step_type as its step name, before the logs are read.
    m.global("capture_screenshot")(Base_path, kw("service_name", Service_name), kw("step_name", step_type),
                                   kw("use_webdriver", true), kw("driver", driver));
    return m.global("extract_performance_logs_and_append_to_csv")(driver, file_path, step_type, action_type);
}

}  // namespace kestrune::sessions
