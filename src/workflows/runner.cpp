// The step runner: a caller's list of step records performed one after the
// other through the page primitives, with a screenshot and performance-log
// rows after every step that completed.
#include "../py/module.hpp"
#include "callees.hpp"
#include "constants.hpp"

namespace kestrune::workflows {
namespace {

using namespace python;

// record[i] -- the record's own indexing, with the interpreter's errors.
Obj item(const Obj& record, int i) { return record[py(i)]; }

// f"{value}", or `fallback` when the value cannot be shown.
template <typename F> Obj text_or(const Obj& value, F&& fallback) {
    try {
        return format(value);
    } catch (Ordinary&) {
        return fallback();
    }
}

// "⚠️ Error during '<step>': <message>".  A record without a readable step
// name is named by its position in the list.
void report_failure(Module m, const Obj& step_name, Py_ssize_t position, const PyError& error) {
    auto by_position = [&] { return cat(kUnnamedRecordHead, position, kUnnamedRecordTail); };
    Obj name = step_name.empty() ? by_position() : text_or(step_name, by_position);
    Obj message = text_or(error.value(), [] { return py(kUnprintableError); });
    m.print(cat(kErrorDuringHead, name, kErrorDuringMiddle, message));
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
    if (step_name == kScrapApplicationNumber) {
        Obj pieces = extracted.call("split", kNumberSeparator);
        Obj number = pieces[py(-1)].call("strip");
        m.set(kAppNumber, number);
        m.print(cat(kExtractedAppNumber, number));
    }
    if (step_name == kApplicationValidation) {
        Obj app_cancel = read_text(m, driver, application_validation_box, kValidationReadWait);
        if (truthy(app_cancel)) {
            context.setitem(kAppCancelNo, m.global("extract_application_number")(extracted));
            m.print(context[kAppCancelNo]);
        }
    }
    if (step_name == kDetectLanguage) {
        Obj lang = m.global("detect_language")(extracted);
        Obj switch_lang = none();
        if (lang == kLanguageEnglish) switch_lang = py(false);
        else if (lang == kLanguageArabic) switch_lang = py(true);
        context.setitem(kSwitchLang, switch_lang);
        m.print(kLangLabel, lang, kSwitchLangLabel, context[kSwitchLang]);
    }
}

}  // namespace

KESTRUNE_DECLARE(run_steps,
    no_help,
    (driver, required), (step_list, required), (web_app_name, required), (file_path, required),
    (Base_path, required), (SERVICE_NAME, required), (Screenshots_path, required),
    (application_validation_box, None), (sleep_time, 0.5));
Obj run_steps(Module m, Obj driver, Obj step_list, Obj web_app_name, Obj file_path, Obj Base_path,
              [[maybe_unused]] Obj SERVICE_NAME /* accepted, never read: folders go by App_number */,
              Obj Screenshots_path, Obj application_validation_box, Obj sleep_time) {
    Obj results = list();
    Obj context = new_context();

    Py_ssize_t position = 0;
    for (Obj record : iterate(step_list)) {
        ++position;
        Obj step_name;
        try {
            step_name = item(record, kStepName);
            Obj action = item(record, kAction);
            Obj el_list = item(record, kElements);
            Obj labels = item(record, kLabels);
            Obj delay = item(record, kDelay);

            m.print(cat(kBannerHead, step_name, kBannerTail));

            if (action == kClick) {
                m.global("clicking_on_element_by_all_option")(driver, el_list, labels, kw("max_retries", kClickRetries),
                                                              kw("scroll", true));
            } else if (action == kInput) {
                for (Obj value : iterate(item(record, kValues))) {
                    m.global("input_data_by_all_option")(driver, el_list, no_caption(), list(value), list(value),
                                                         kw("max_attempts", kInputAttempts),
                                                         kw("timeout", kInputTimeout), kw("scroll", false),
                                                         kw("input_delay", kInputDelay));
                }
            } else if (action == kGetUrl) {
                Obj url = item(item(record, kValues), 0);
                driver.call("get", url);
                m.print(cat(kNavigatedTo, url));
            } else if (action == kScrapData) {
                Obj extracted = read_text(m, driver, el_list);
                append(results, step_value(step_name, extracted));
                reserved_work(m, step_name, extracted, driver, application_validation_box, context);
            }

            m.sleep(delay);
            m.global("export_network_logs")(driver, cat(web_app_name, kServiceSeparator, step_name), Screenshots_path,
                                            kw("file_path", file_path), kw("step_type", step_name),
                                            kw("action_type", step_name), kw("Base_path", Base_path));
            m.sleep(sleep_time);
        } catch (Ordinary& e) {
            report_failure(m, step_name, position, e);
        }
    }
    return tuple(context, results);
}

}  // namespace kestrune::workflows
