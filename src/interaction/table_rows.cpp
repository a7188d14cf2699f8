// Table rows and text similarity: the checkbox of a numbered row of the
// portal's list table, the first table row that meets enough criteria, and
// the similarity ratio of two texts.
#include "../py/module.hpp"
#include "../py/statements.hpp"
#include "constants.hpp"
#include "presence.hpp"

namespace kestrune::interaction {
namespace {

using namespace python;

// The portal's list table, with and without the form component around it;
// "{}" takes the 1-based row number.
constexpr Lit kRowCheckboxXpathTemplates[] = {"/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div/app-form/form/div[2]/div[2]/div/div[1]/"
    "app-list/div/div[3]/table/tbody/tr[{}]/td[1]/label/span", "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[2]/div[1]/div[1]/div[2]/div/div[1]/"
        "app-list/div/div[3]/table/tbody/tr[{}]/td[1]/label/span"};
// Shared between the success and failure lines of click_checkbox_by_row.
constexpr const char kUsingXpath[] = " using XPath: ";
// Seconds of pause after a successful click, before the call returns.
constexpr int kCheckboxPause = 2;

// label.lower().strip()
Obj normalised(const Obj& label) { return label.call("lower").call("strip"); }

}  // namespace

KESTRUNE_DECLARE(click_checkbox_by_row,
    "Clicks the checkbox in the given row of the table,\n"
    "trying several base XPath patterns until one succeeds.\n"
    "\n"
    "Args:\n"
    "    driver: The WebDriver instance.\n"
    "    row_index: The row number (1-based).",
    (driver, required), (row_index, required));
Obj click_checkbox_by_row(Module m, Obj driver, Obj row_index) {
    for (Lit tmpl : kRowCheckboxXpathTemplates) {
        // "{}" is filled by str.format, so row_index 3 gives ".../tbody/tr[3]/td[1]/label/span".
        Obj checkbox_xpath = py(tmpl).call("format", row_index);
        Caught failed;
        try {
            // The checkbox is scrolled to the middle of the view before the click.
            scroll_to(m, driver, checkbox_xpath, kScrollCenterScript).call("click");
            m.print(cat("Successfully clicked checkbox at row ", row_index, kUsingXpath, checkbox_xpath));
            m.sleep(kCheckboxPause);
            return none();
        } catch (PyError& e) {
            failed.take(e);
        }
        if (Except e{failed}) {
            // Only a missing or non-interactable checkbox moves on to the next template; any other
            // error reaches the caller.
            if (!e.matches(tuple(m.global("NoSuchElementException"), m.global("ElementNotInteractableException"))))
                e.raise();
            m.print(cat("Could not click checkbox at row ", row_index, kUsingXpath, checkbox_xpath, ". Error:"));
        }
    }
    m.print(cat("Failed to click checkbox at row ", row_index, " after trying all base XPaths."));
    // The result is None whether a click happened or not; only the printed lines tell the outcomes
    // apart.
    return none();
}

KESTRUNE_DECLARE(find_matching_row,
    "Finds the row in the DataFrame that matches most of the key-value pairs in criteria.\n"
    "Column names are compared ignoring case and surrounding spaces.\n"
    "\n"
    "Returns:\n"
    "    The index of the matching row, or -1 if no row matches.",
    (df, required), (criteria, required), (match_threshold, 0.5));
// Rows are tried in order and the first whose share of matching criteria reaches match_threshold
// wins, not the best one. With three criteria and two matches the ratio is 0.667, enough for the
// default 0.5; a threshold of zero takes the first row.
Obj find_matching_row(Module, Obj df, Obj criteria, Obj match_threshold) {
    // The caller's table keeps the normalised labels, whatever follows.
    df.setattr("columns", df.attr("columns").attr("str").call("lower").attr("str").call("strip"));

    Obj wanted = dict();
    for (Obj item : iterate(criteria.call("items"))) {
        auto [key, value] = unpack<2>(item);
        // Keys that normalise alike, such as "Name" and " name ", collapse to one entry holding
        // the last value given, which lowers total_criteria.
        wanted.setitem(normalised(key), value);
    }
    const Py_ssize_t total_criteria = len(wanted);
    // No criteria: no row can meet a share of them.
    if (total_criteria == 0) return py(-1);

    for (Obj labelled : iterate(df.call("iterrows"))) {
        auto [label, row] = unpack<2>(labelled);
        Py_ssize_t match_count = 0;
        for (Obj entry : iterate(wanted.call("items"))) {
            auto [column, expected] = unpack<2>(entry);
            // A criterion whose column is missing from the row counts as unmatched rather than
            // raising.
            if (contains(row, column) && row[column] == expected) ++match_count;
        }
        // True division through the Python objects, so the ratio is fractional.
        Obj match_ratio = py(match_count) / total_criteria;
        // The row's index label is returned, not its position.
        if (match_ratio >= match_threshold) return label;
    }
    // Also the answer for an empty table.
    return py(-1);
}

KESTRUNE_DECLARE(similar,
    "Returns the similarity ratio between two strings.",
    (a, required), (b, required));
Obj similar(Module m, Obj a, Obj b) {
    // No junk filter is given; ratio is 2*M/T for M matched characters and T characters in both
    // strings, so "abcd" and "abce" give 2*3/8 = 0.75.
    return m.global("SequenceMatcher")(none(), a, b).call("ratio");
}

}  // namespace kestrune::interaction
