// The typing primitive: one value into one form field (or one day of a date
// picker), found through candidate XPaths -- optionally inside a shadow
// root -- and then through visible texts; and the two shadow-root lookups
// it uses.
#include "../py/module.hpp"
#include "constants.hpp"
#include "typing.hpp"
#include "passes.hpp"
#include "presence.hpp"
#include "xpath_text.hpp"

namespace kestrune::interaction {
namespace {

using namespace python;

constexpr const char kTagClose[] = ">";
constexpr const char kTextFieldError[] = "Error inputting data in Text field: ";
constexpr const char kCalendarError[] = "❌ Error inputting data in Calendar field";

// The element at `xpath` once it is clickable.
Obj clickable(Module m, const Obj& driver, const Obj& timeout, const Obj& xpath) {
    return wait_until(m, driver, timeout, kClickableCondition, xpath);
}

// A field whose type attribute says "password" never has its value printed.
bool is_password(const Obj& element) {
    Obj type = element.call("get_dom_attribute", "type");
    // The located field's type attribute that marks a password: its value is never printed.
    return PyUnicode_Check(type.get()) && type.call("lower") == "password";
}

// A value handed over as a SecretList (a password) is never printed either.
bool is_secret(Module m, const Obj& data) {
    return PyObject_TypeCheck(data.get(), reinterpret_cast<PyTypeObject*>(state_of(m.get())->secret_list));
}

// The entry mode, from `field_type` compared exactly.
struct Mode {
    bool text_field, calendar, others;
};
Mode mode_of(const Obj& field_type) {
    Mode mode{field_type == kTextField, false, false};
    mode.calendar = !mode.text_field && field_type == "Calender";
    mode.others = !mode.text_field && !mode.calendar && field_type == kOthersField;
    return mode;
}

// Pauses, empties the field for "Text_field", shows the value when asked
// (never a password's) and types it: a text whole, a list item after item.
void type_value(Module m, const Obj& element, const Obj& data, const Obj& input_delay, Mode mode, bool show_value) {
    m.sleep(input_delay);
    if (mode.text_field) element.call("clear");
    if (show_value && !is_secret(m, data) && !is_password(element)) m.print(data);
    element.call("send_keys", data);
}

// Opens the date picker at `picker_xpath` and clicks the day cell of `calender_date`.
void pick_day(Module m, const Obj& driver, const Obj& timeout, const Obj& picker_xpath, const Obj& calender_date) {
    clickable(m, driver, timeout, picker_xpath).call("click");
    Obj day_xpath = xpath_with_text("//td[normalize-space()='", str(calender_date), "' and contains(@class, 'day')]");
    clickable(m, driver, timeout, day_xpath).call("click");
}

enum class Entry { Succeeded, Failed, Refused };

// The XPath phase's entry step for one located field.  Succeeded: the call
// ends with True; Refused: it ends with False; Failed: next candidate.
Entry enter_by_xpath(Module m, const Obj& driver, const Obj& element, const Obj& xpath, const Obj& data,
                     const Obj& calender_date, const Obj& timeout, const Obj& input_delay, bool use_shadow,
                     Mode mode) {
    if (mode.text_field || mode.others) {
        Caught failed;
        try {
            type_value(m, element, data, input_delay, mode, mode.text_field);
            m.print(cat("Data input successfullysssssssssssssssssssss using XPath: '", xpath, "'"));
            return Entry::Succeeded;
        } catch (Ordinary& e) {
            failed.take(e);
        }
        if (Except e{failed}) {
            m.print(kTextFieldError);
            return Entry::Failed;
        }
    }
    if (mode.calendar) {
        Caught failed;
        try {
            if (use_shadow) {
                m.print("⚠️ Calendar field not supported inside Shadow DOM");
                return Entry::Refused;
            }
            pick_day(m, driver, timeout, xpath, calender_date);
            m.print("✅ Calendar date selected successfully");
            return Entry::Succeeded;
        } catch (Ordinary& e) {
            failed.take(e);
        }
        if (Except e{failed}) {
            m.print(kCalendarError);
            return Entry::Failed;
        }
    }
    m.print(cat("Data input successfully using XPathsssssssssssssssssssssssss: '", xpath, "'"));
    return Entry::Succeeded;
}

// The visible-text phase's entry step for the field found by `text_input`;
// true when the value went in (or nothing was to be entered).  "others"
// types without emptying the field, as the XPath phase does.
bool enter_by_text(Module m, const Obj& driver, const Obj& element, const Obj& text_input, const Obj& data,
                   const Obj& calender_date, const Obj& timeout, const Obj& input_delay, Mode mode) {
    Caught failed;
    try {
        if (mode.text_field || mode.others) type_value(m, element, data, input_delay, mode, false);
        else if (mode.calendar) pick_day(m, driver, timeout, exact_text_xpath(text_input), calender_date);
        return true;
    } catch (Ordinary& e) {
        failed.take(e);
    }
    if (Except e{failed}) {
        m.print(mode.calendar ? py(kCalendarError) : py(kTextFieldError));
        return false;
    }
    return false;  // not reached: the try returns or the handler does
}

}  // namespace

Obj secret_list(Module m, const Obj& item) {
    return Obj::borrow(state_of(m.get())->secret_list)(list(item));
}

KESTRUNE_DECLARE(get_shadow_root,
    no_help,
    (driver, required), (tag_name, required));
Obj get_shadow_root(Module m, Obj driver, Obj tag_name) {
    Obj host = driver.call("find_element", m.global("By").attr("TAG_NAME"), tag_name);
    return driver.call("execute_script", "return arguments[0].shadowRoot", host);
}

KESTRUNE_DECLARE(shadow_find,
    no_help,
    (shadow_root, required), (css_selector, required));
Obj shadow_find(Module m, Obj shadow_root, Obj css_selector) {
    return shadow_root.call("find_element", m.global("By").attr("CSS_SELECTOR"), css_selector);
}

KESTRUNE_DECLARE(input_data_by_all_option,
    "Tries to input data into elements located by multiple XPaths or text values, up to max_attempts times,\n"
    "with a delay before input so that the page registers the action.\n"
    "\n"
    "Args:\n"
    "    driver: The WebDriver instance.\n"
    "    x_paths_input: List of XPaths of the element.\n"
    "    text_input_list: List of visible texts of the element.\n"
    "    data: The data to input.\n"
    "    max_attempts: Maximum number of attempts.\n"
    "    timeout: Time in seconds to wait for each element.\n"
    "    scroll: Whether to scroll to the element first.\n"
    "    input_delay: Delay in seconds before input (default 2 seconds).\n"
    "\n"
    "Returns:\n"
    "    True if the input was successful, False if all attempts fail.",
    (driver, required), (x_paths_input, required), (text_input_list, required), (data, required),
    (calender_date, required), (max_attempts, 3), (timeout, 10), (scroll, false), (input_delay, 2),
    (shadow_host_tag, None), (field_type, kTextField));
Obj input_data_by_all_option(Module m, Obj driver, Obj x_paths_input, Obj text_input_list, Obj data,
                             Obj calender_date, Obj max_attempts, Obj timeout, Obj scroll, Obj input_delay,
                             Obj shadow_host_tag, Obj field_type) {
    const Mode mode = mode_of(field_type);

    // Shadow root: a host that is missing, or has no open root, is reported
    // as not found.
    const bool use_shadow = !shadow_host_tag.is_none();
    Obj shadow_root = none();
    if (use_shadow) {
        bool found = false;
        Caught failed;
        try {
            shadow_root = m.global("get_shadow_root")(driver, shadow_host_tag);
            found = !shadow_root.is_none();
            if (found) m.print(cat("✅ Shadow root found for <", shadow_host_tag, kTagClose));
        } catch (Ordinary& e) {
            failed.take(e);
        }
        if (Except e{failed}) {
            found = false;
        }
        if (!found) {
            m.print(cat("❌ Failed to get shadow root for <", shadow_host_tag, kTagClose));
            return py(false);
        }
    }

    Obj retry_count = py(0);

    // Scroll block: every text in turn, on the page itself.
    if (truthy(scroll)) {
        for (Obj text : iterate(text_input_list)) {
            Caught failed;
            try {
                scroll_to(m, driver, exact_text_xpath(text), kScrollTopScript);
                m.print(cat(kScrolledToText, text));
            } catch (Ordinary& e) {
                failed.take(e);
            }
            if (Except e{failed}) {
                m.print(kScrollToTextFailed);
            }
        }
    }

    // XPath phase: only a field that never became clickable (or would not
    // take input) counts as a failed candidate here; any other error of the
    // lookup reaches the caller.
    while (retry_count < max_attempts) {
        for (Obj xpath : iterate(x_paths_input)) {
            Caught failed;
            try {
                m.print(attempt_line(" to input data using XPath: '", retry_count, xpath));
                Obj element = use_shadow ? m.global("shadow_find")(shadow_root, xpath)
                                         : clickable(m, driver, timeout, xpath);
                switch (enter_by_xpath(m, driver, element, xpath, data, calender_date, timeout, input_delay,
                                       use_shadow, mode)) {
                    case Entry::Succeeded: return py(true);
                    case Entry::Refused: return py(false);
                    case Entry::Failed: break;
                }
            } catch (PyError& e) {
                failed.take(e);
            }
            if (Except e{failed}) {
                if (!e.matches(tuple(m.global("TimeoutException"), m.global("ElementNotInteractableException"))))
                    e.raise();
                m.print(cat("Could not find/interact with element using XPath '", xpath, "', retrying."));
            }
        }
        retry_count = retry_count + 1;
    }

    m.print("Failed to input using XPaths, trying to input based on text.");
    retry_count = py(0);

    // Visible-text phase: always on the page itself; no ordinary error leaves it.
    while (retry_count < max_attempts) {
        for (Obj text_input : iterate(text_input_list)) {
            Caught failed;
            try {
                m.print(attempt_line(" to input data using text: '", retry_count, text_input));
                Obj element;
                Caught missed;
                try {
                    m.print("# Option 1: Input data based on text");
                    element = clickable(m, driver, timeout, exact_text_xpath(text_input));
                } catch (PyError& e) {
                    missed.take(e);
                }
                if (Except e{missed}) {
                    if (!e.matches(m.global("TimeoutException"))) e.raise();
                    m.print(cat(kExactTextMissedBefore, text_input, kExactTextMissedAfter));
                    continue;
                }
                if (!enter_by_text(m, driver, element, text_input, data, calender_date, timeout, input_delay,
                                   mode))
                    continue;
                m.print(cat("Data input successfully using text: '", text_input, "'"));
                return py(true);
            } catch (Ordinary& e) {
                failed.take(e);
            }
            if (Except e{failed}) {
                m.print(cat("An error occurred while trying to input data for text '", text_input, "':"));
            }
        }
        retry_count = retry_count + 1;
        m.sleep(retry_count);
    }

    m.print(cat("Failed to input data for provided text inputs after ", max_attempts, " attempts."));
    return py(false);
}

}  // namespace kestrune::interaction
