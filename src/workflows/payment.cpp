// The payment workflow: logs into the payment application, searches one
// application and pays its open payment lines in cash, one dialog per line.
#include "../interaction/presence.hpp"
#include "../interaction/typing.hpp"
#include "../py/module.hpp"
#include "callees.hpp"
#include "candidates.hpp"
#include "constants.hpp"

#include <cstddef>
#include <iterator>

namespace kestrune::workflows {
namespace {

using namespace python;

constexpr Lit kZrcLoginXpaths[] = {
    "/html/body/form/div[2]/main/div/div/div/div/div[3]/button/span",
    "/html/body/form/div[2]/main/div/div/div/div/div[3]",
    R"(//*[@id="B106346667283935699"])",
    "",
};
constexpr Lit kZrcLoginTexts[] = {"Login", "login", "LOGIN"};
constexpr Lit kZrcApplicationInputXpaths[] = {
    R"(//*[@id="P18_APLC_NO"])",
    "/html/body/form/div[1]/div/div[2]/main/div[2]/div/div/div/div[2]/div/div[2]/div[2]/div/div/div[1]/div/div[2]/div",
};
constexpr Lit kZrcSearchButtonXpaths[] = {
    R"(//*[@id="B121349173117055956"])",
    "/html/body/form/div[1]/div/div[2]/main/div[2]/div/div/div/div[2]/div/div[3]/button[1]/span",
    "",
};
constexpr Lit kZrcAlreadyPaidXpaths[] = {
    "/html/body/form/div/div[2]/div/div/span[2]/div/div/div/div[2]/div",
};
constexpr Lit kZrcSuccessXpaths[] = {
    "/html/body/form/div/div[2]/div/div/span[1]/div/div/div/div[2]/div/h2",
    "/html/body/form/div/div[2]/div/div/span[1]/div/div/div/div[2]/div",
};
constexpr Lit kZrcBackXpaths[] = {
    R"(//*[@id="B173701938953932846"])",
    "/html/body/form/div/div[2]/div/div/div/div[2]/div/div/div[2]/div[3]/div[1]/button/span",
};
constexpr const char kZrcBackCaption[] = "رجوع";

// PaymentLine: its keys in order; a payment row's fields by word position
// (counted from 0); the payee name spans four words.
constexpr const char kLineRow[] = "Row";
constexpr Lit kPaymentLineColumns[] = {
    "Row", "Target", "Application Number", "Transaction Date", "Payee Name",
    "Amount", "Fee Description", "Receipt Type", "Payment Term",
};
struct WordField {
    Lit key;
    Py_ssize_t word;
};
constexpr WordField kWordsBeforePayee[] = {
    {"Target", 0}, {"Application Number", 1}, {"Transaction Date", 2},
};
constexpr Py_ssize_t kPayeeFirstWord = 3;
constexpr Py_ssize_t kPayeeWordEnd = 7;
constexpr WordField kWordsAfterPayee[] = {
    {"Amount", 7}, {"Fee Description", 8}, {"Receipt Type", 9}, {"Payment Term", 10},
};

// A setting of the payment application as the environment holds it now
// (None when unset).
Obj environ_now(Module m, Lit variable) { return m.global("os").attr("environ").call("get", variable); }

// An outcome message: a non-empty text (extract_text gives False when the
// element is absent, and an empty element counts as absent).
bool has_message(const Obj& status) {
    return PyUnicode_Check(status.get()) && PyUnicode_GET_LENGTH(status.get()) > 0;
}

// Word i of a row, or None when the row is shorter.
Obj word(const Obj& parts, Py_ssize_t i) { return i < len(parts) ? parts[i] : none(); }

// The PaymentLine of a payment row.  A row of fewer than eleven words gets
// None for the fields it lacks (the payee name keeps the words it has), so
// a short informational row never stops the payments.
Obj payment_line(Py_ssize_t n, const Obj& parts) {
    Obj record = dict();
    record.setitem(kLineRow, py(n));
    for (const WordField& f : kWordsBeforePayee) record.setitem(f.key, word(parts, f.word));
    Obj payee = none();
    if (len(parts) > kPayeeFirstWord) {
        Obj names = Obj::steal(run_python(PySequence_GetSlice, parts.get(), kPayeeFirstWord, kPayeeWordEnd));
        payee = py(" ").call("join", names);
    }
    record.setitem("Payee Name", payee);
    for (const WordField& f : kWordsAfterPayee) record.setitem(f.key, word(parts, f.word));
    return record;
}

// The PaymentLine of a one-word row: the word, then None.
Obj one_word_line(Py_ssize_t n, const Obj& row_text) {
    Obj record = dict();
    for (Lit key : kPaymentLineColumns) record.setitem(key, none());
    record.setitem(kLineRow, py(n));
    record.setitem("Target", row_text);
    return record;
}

// The PaymentLine table of the transaction rows the search shows.  It lives
// for the call only; the payment loop goes by the links.
void read_transaction_table(Module m, const Obj& driver) {
    Obj rows = driver.call("find_elements", m.global("By").attr("XPATH"), "/html/body/form/div[1]/div/div[2]/main/div[2]/div/div/div/div[3]/div[2]/div[2]/div/div/div/div[1]/table/tbody/tr");
    Obj data = list();
    Py_ssize_t n = 0;
    for (Obj row : iterate(rows)) {
        ++n;
        Obj row_text = row.attr("text").call("strip");
        if (contains(row_text, py("الدفع الجديد"))) {
            append(data, payment_line(n, row_text.call("split")));
        } else if (len(row_text.call("split")) == 1) {
            append(data, one_word_line(n, row_text));
        }
    }
    m.global("pd").call("DataFrame", data, kw("columns", texts(kPaymentLineColumns)));
}

// The link XPaths of rows 1, 2, ... up to the first row without a link.
// Only ordinary errors end the collection: an interrupt stops the run
// before anything is paid.
Obj collect_payment_links(Module m, const Obj& driver) {
    Obj links = list();
    for (Py_ssize_t n = 1;; ++n) {
        Caught failed;
        try {
            Obj xpath = cat("/html/body/form/div[1]/div/div[2]/main/div[2]/div/div/div/div[3]/div[2]/div[2]/div/div/div/div[1]/table/tbody/tr[", n, "]/td[1]/h3/a");
            interaction::find_by_xpath(m, driver, xpath);
            append(links, xpath);
            m.print(cat("Found element at XPath: ", xpath));
        } catch (Ordinary& e) {
            failed.take(e);
        }
        if (Except e{failed}) {
            m.print(cat("No element found at index ", n, ". Ending loop."));
            return links;
        }
    }
}

// Switches into the dialog frame that holds the payment-method element and
// clicks it; stays at the top document when no frame does.
void choose_payment_method(Module m, const Obj& driver) {
    Obj iframes = driver.call("find_elements", m.global("By").attr("TAG_NAME"), "iframe");
    m.print(cat("Found ", len(iframes), " iframe(s) after popup opened."));
    Py_ssize_t k = 0;
    for (Obj frame : iterate(iframes)) {
        ++k;
        driver.attr("switch_to").call("frame", frame);
        m.print(cat("Switched to iframe ", k, "."));
        Caught failed;
        try {
            Obj target = driver.call("find_element", m.global("By").attr("ID"), "P40008_PAYMENT_METHOD");
            m.print("Target element found in iframe!");
            target.call("click");
            return;
        } catch (Ordinary& e) {
            failed.take(e);
        }
        if (Except e{failed}) {
            m.print(cat("Target element not found in iframe ", k, ":"));
            driver.attr("switch_to").call("default_content");
        }
    }
    m.print("Target element not found in any iframe.");
}

// The rule printed before each payment line: hyphen-minus characters.
constexpr int kZrcRuleWidth = 87;

// Seconds a pass waits for the dialog's back button, which is there at once
// or not at all.
constexpr int kBackButtonWait = 2;

// One payment line: the dialog opened from its link, cash, pay, the outcome
// and back to the top document.
void pay_line(Module m, const Obj& driver, const Obj& link) {
    m.print(py("-") * kZrcRuleWidth);
    m.print("Clicking payment button at XPath:", link);
    Obj xpaths_before = m.global("get_all_xpaths")(driver);
    click_four_passes(m, driver, list(link), no_caption(), kTargetWait, true);
    m.sleep(2);  // the dialog opens
    Obj xpaths_after = m.global("get_all_xpaths")(driver);
    Obj new_xpaths = m.global("set")(xpaths_after) - m.global("set")(xpaths_before);
    m.print("New XPaths after popup:", new_xpaths);

    choose_payment_method(m, driver);

    click_four_passes(m, driver, list(), list(py("نقدي")), kTargetWait, false);
    m.sleep(0.4);  // the dialog takes the choice
    click_four_passes(m, driver, list(), list(py("دفع")), kTargetWait, false);
    m.sleep(0.4);

    Obj already_paid_status = m.global("extract_text")(driver, texts(kZrcAlreadyPaidXpaths), kw("max_retries", 2),
                                                        kw("retry_delay", 0.5));
    Obj successfully_paid_status = m.global("extract_text")(driver, texts(kZrcSuccessXpaths),
                                                             kw("max_retries", 2), kw("retry_delay", 0.5));
    m.sleep(3);  // the outcome settles

    if (has_message(already_paid_status)) {
        m.print("Already paid, clicking on back...");
        click_four_passes(m, driver, texts(kZrcBackXpaths), list(py(kZrcBackCaption)), kBackButtonWait, true);
        m.sleep(1);  // the dialog closes
        driver.attr("switch_to").call("default_content");
        m.sleep(1);
    } else {
        if (has_message(successfully_paid_status)) m.print("Payment Successful, clicking on back...");
        m.sleep(3);
        click_four_passes(m, driver, texts(kZrcBackXpaths), list(py(kZrcBackCaption)), kBackButtonWait, true);
        driver.attr("switch_to").call("default_content");
    }
}

}  // namespace

KESTRUNE_DECLARE(ZRC_payment,
    no_help,
    (driver, required), (application_number, required));
Obj ZRC_payment(Module m, Obj driver, Obj application_number) {
    // The account and the address are settings of the payment application,
    // read from the environment now (none has a built-in value); nothing is
    // loaded or typed unless all of them are there.
    const Lit names[] = {"KESTRUNE_ZRC_URL", "KESTRUNE_ZRC_USERNAME", "KESTRUNE_ZRC_PASSWORD", "KESTRUNE_ZRC_TILE_CAPTION"};
    Obj values[std::size(names)];
    Obj missing = list();
    for (size_t i = 0; i < std::size(names); ++i) {
        values[i] = environ_now(m, names[i]);
        if (!truthy(values[i])) append(missing, py(names[i]));
    }
    if (len(missing) > 0) {
        raise(PyExc_RuntimeError, cat("ZRC_payment needs these settings, which are not set: ", py(", ").call("join", missing)));
    }
    const Obj& start_url = values[0];
    Obj username = list(values[1]);
    Obj password = interaction::secret_list(m, values[2]);  // typed, never printed
    const Obj& tile_caption = values[3];

    driver.call("get", start_url);

    type_into(m, driver, list(py(R"(//*[@id="P101_USERNAME"])")), username);
    type_into(m, driver, list(py(R"(//*[@id="P101_PASSWORD"])")), password);
    click_four_passes(m, driver, texts(kZrcLoginXpaths), texts(kZrcLoginTexts), kTargetWait, true);

    click_four_passes(m, driver, list(), list(tile_caption), kTargetWait, true);
    m.sleep(3);  // the application opens
    click_four_passes(m, driver, list(), list(py("الصندوق (دفع المعاملات)")), kTargetWait, true);

    type_into(m, driver, texts(kZrcApplicationInputXpaths), application_number);
    click_four_passes(m, driver, texts(kZrcSearchButtonXpaths), list(py("بحث ")), kTargetWait, true);

    read_transaction_table(m, driver);
    Obj payment_xpath_buttons = collect_payment_links(m, driver);

    for (Obj link : iterate(payment_xpath_buttons)) pay_line(m, driver, link);

    m.print("Finished processing all payment buttons.");
    return none();
}

}  // namespace kestrune::workflows
