// Table rows and text similarity: the checkbox of a numbered row of the
// portal's list table, the first table row that meets enough criteria, and
// the similarity ratio of two texts.
#include "../help_texts.hpp"
#include "../py/module.hpp"
#include "../py/statements.hpp"
#include "constants.hpp"
#include "presence.hpp"

namespace kestrune::interaction {
namespace {

using namespace python;

// label.lower().strip()
Obj normalised(const Obj& label) { return label.call("lower").call("strip"); }

}  // namespace

KESTRUNE_FUNCTION(click_checkbox_by_row, help::click_checkbox_by_row,
                  (driver, required), (row_index, required)) {
    for (Lit tmpl : kRowCheckboxXpathTemplates) {
        Obj checkbox_xpath = py(tmpl).call("format", row_index);
        try {
            scroll_to(m, driver, checkbox_xpath, kScrollCenterScript).call("click");
            m.print(cat(kCheckboxClicked, row_index, kUsingXpath, checkbox_xpath));
            m.sleep(kCheckboxPause);
            return none();
        } catch (PyError& e) {
            if (!e.matches(tuple(m.global("NoSuchElementException"), m.global("ElementNotInteractableException"))))
                throw;
            m.print(cat(kCheckboxNotClicked, row_index, kUsingXpath, checkbox_xpath, kErrorColon));
        }
    }
    m.print(cat(kCheckboxFailed, row_index, kAfterAllBaseXpaths));
    return none();
}

KESTRUNE_FUNCTION(find_matching_row, help::find_matching_row,
                  (df, required), (criteria, required), (match_threshold, 0.5)) {
    // The caller's table keeps the normalised labels, whatever follows.
    df.setattr("columns", df.attr("columns").attr("str").call("lower").attr("str").call("strip"));

    Obj wanted = dict();
    for (Obj item : iterate(criteria.call("items"))) {
        auto [key, value] = unpack<2>(item);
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
            if (contains(row, column) && row[column] == expected) ++match_count;
        }
        Obj match_ratio = py(match_count) / total_criteria;
        if (match_ratio >= match_threshold) return label;
    }
    return py(-1);
}

KESTRUNE_FUNCTION(similar, help::similar,
                  (a, required), (b, required)) {
    return m.global("SequenceMatcher")(none(), a, b).call("ratio");
}

}  // namespace kestrune::interaction
