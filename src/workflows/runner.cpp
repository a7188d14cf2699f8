// The step runner: a caller's list of step records performed one after the
// other through the page primitives, with a screenshot and performance-log
// rows after every step that completed.
#include "../py/module.hpp"
#include "callees.hpp"
#include "../mail/text.hpp"
#include "constants.hpp"

namespace kestrune::workflows {
namespace {

using namespace python;

constexpr int kClickRetries = 2;
constexpr int kInputAttempts = 3;
constexpr int kInputTimeout = 10;
constexpr int kInputDelay = 1;
constexpr int kValidationReadWait = 1;
constexpr const char kSwitchLang[] = "switch_lang";
constexpr const char kAppCancelNo[] = "app_cancel_No";

// Positions in a step record.
constexpr int kStepName = 0;
constexpr int kAction = 1;
constexpr int kElements = 2;
constexpr int kLabels = 3;
constexpr int kDelay = 4;
constexpr int kValues = 5;

// record[i] -- the record's own indexing, with the interpreter's errors.
Obj item(const Obj& record, int i) { return record[py(i)]; }

// f"{value}", or `fallback` when the value cannot be shown.
template <typename F> Obj text_or(const Obj& value, F&& fallback) {
    Caught failed;
    try {
        return format(value);
    } catch (Ordinary& e) {
        failed.take(e);
    }
    if (Except e{failed}) {
        return fallback();
    }
    return none();  // not reached: the try returns or the handler does
}

// "⚠️ Error during '<step>': <message>".  A record without a readable step
// name is named by its position in the list.
void report_failure(Module m, const Obj& step_name, Py_ssize_t position, const Except& error) {
    // Shown in the error line in place of the name of a record whose item 0
    // cannot be read (or cannot be shown): its position in the list, from 1.
    auto by_position = [&] { return cat("record ", position, " (no step name)"); };
    Obj name = step_name.empty() ? by_position() : text_or(step_name, by_position);
    // Shown in place of an error message that cannot be turned into text.
    Obj message = text_or(error.value(), [] { return py("<exception str() failed>"); });
    m.print(cat("⚠️ Error during '", name, "': ", message));
}

Obj new_context() {
    Obj context = dict();
    context.setitem(kSwitchLang, none());
    context.setitem(kAppCancelNo, none());
    return context;
}

Obj step_value(const Obj& step_name, const Obj& value) {
    Obj record = dict();
    record.setitem(kStep, step_name);
    record.setitem(kValue, value);
    return record;
}

// The extra work of the three reserved names after a "Scrap_data" read.
void reserved_work(Module m, const Obj& step_name, const Obj& extracted, const Obj& driver,
                   const Obj& application_validation_box, const Obj& context) {
    if (step_name == "Scrap Application_number") {
        // The application number is the last piece of the text read.
        Obj pieces = extracted.call("split", "-");
        Obj number = pieces[py(-1)].call("strip");
        // The module attribute a "Scrap Application_number" step binds.
        m.set("App_number", number);
        m.print(cat("✅ Extracted App Number: ", number));
    }
    if (step_name == "Getting_application_validation") {
        Obj app_cancel = read_text(m, driver, application_validation_box, kValidationReadWait);
        if (truthy(app_cancel)) {
            context.setitem(kAppCancelNo, m.global("extract_application_number")(extracted));
            m.print(context[kAppCancelNo]);
        }
    }
    if (step_name == "Detect_language") {
        Obj lang = m.global("detect_language")(extracted);
        Obj switch_lang = none();
        if (lang == mail::kLanguageEnglish) switch_lang = py(false);
        else if (lang == mail::kLanguageArabic) switch_lang = py(true);
        context.setitem(kSwitchLang, switch_lang);
        m.print("lang ===>", lang, "| switch_lang ===>", context[kSwitchLang]);
    }
}

}  // namespace

KESTRUNE_DECLARE(run_steps,
    no_help,
    (driver, required), (step_list, required), (web_app_name, required), (file_path, required),
    (Base_path, required), (SERVICE_NAME, required), (Screenshots_path, required),
    (application_validation_box, None), (sleep_time, 0.5));
Obj run_steps(Module m, Obj driver, Obj step_list, Obj web_app_name, Obj file_path, Obj Base_path,
              [[maybe_unused]] Obj SERVICE_NAME /* accepted, never read */,
              Obj Screenshots_path, Obj application_validation_box, Obj sleep_time) {
    Obj results = list();
    Obj context = new_context();

    Py_ssize_t position = 0;
    for (Obj record : iterate(step_list)) {
        ++position;
        Obj step_name;
        Caught failed;
        try {
            step_name = item(record, kStepName);
            Obj action = item(record, kAction);
            Obj el_list = item(record, kElements);
            Obj labels = item(record, kLabels);
            Obj delay = item(record, kDelay);

            m.print(cat("\n=== STEP: ", step_name, " ==="));

            if (action == "click") {  // actions compare exactly
                m.global("clicking_on_element_by_all_option")(driver, el_list, labels, kw("max_retries", kClickRetries),
                                                              kw("scroll", true));
            } else if (action == "input") {
                for (Obj value : iterate(item(record, kValues))) {
                    m.global("input_data_by_all_option")(driver, el_list, no_caption(), list(value), list(value),
                                                         kw("max_attempts", kInputAttempts),
                                                         kw("timeout", kInputTimeout), kw("scroll", false),
                                                         kw("input_delay", kInputDelay));
                }
            } else if (action == "get_url") {
                Obj url = item(item(record, kValues), 0);
                driver.call("get", url);
                m.print(cat("🌐 Navigated to: ", url));
            } else if (action == "Scrap_data") {
                Obj extracted = read_text(m, driver, el_list);
                append(results, step_value(step_name, extracted));
                reserved_work(m, step_name, extracted, driver, application_validation_box, context);
            }

            m.sleep(delay);
            // Diagnostics service name: web application, separator, step name.
            m.global("export_network_logs")(driver, cat(web_app_name, " - ", step_name), Screenshots_path,
                                            kw("file_path", file_path), kw("step_type", step_name),
                                            kw("action_type", step_name), kw("Base_path", Base_path));
            m.sleep(sleep_time);
        } catch (Ordinary& e) {
            failed.take(e);
        }
        if (Except e{failed}) {
            report_failure(m, step_name, position, e);
        }
    }
    return tuple(context, results);
}

}  // namespace kestrune::workflows
