// The land search result readers: the owner results column by column, the
// plot results row by row, each into a table of fixed columns.
#include "../interaction/presence.hpp"
#include "../py/module.hpp"
#include "constants.hpp"

namespace kestrune::workflows {
namespace {

using namespace python;

// How an owner-result element gives its value: its text, "Has Status" or
// "No Status" by whether it is displayed, or its selected state.
enum class OwnerValue { Text, Status, Selected };
struct OwnerColumn {
    Lit name;
    Lit striped;  // in the table of class "table table-striped table-bordered table-hover"
    Lit hover;    // in the table of class "table table-hover"
    OwnerValue value;
};
constexpr OwnerColumn kOwnerColumns[] = {
    {"Land Use", "//table[@class='table table-striped table-bordered table-hover']//td[@data-bind='text: landUseName']",
     "//table[@class='table table-hover']//td[@data-bind='text: landUseName']", OwnerValue::Text},
    {"District", "//table[@class='table table-striped table-bordered table-hover']//td[@data-bind='text: districtName']",
     "//table[@class='table table-hover']//td[@data-bind='text: districtName']", OwnerValue::Text},
    {"Community", "//table[@class='table table-striped table-bordered table-hover']//td[@data-bind='text: communityName']",
     "//table[@class='table table-hover']//td[@data-bind='text: communityName']", OwnerValue::Text},
    {"Road", "//table[@class='table table-striped table-bordered table-hover']//td[@data-bind='text: roadName']",
     "//table[@class='table table-hover']//td[@data-bind='text: roadName']", OwnerValue::Text},
    {"Plot Number", "//table[@class='table table-striped table-bordered table-hover']//td[@data-bind='text: plotNumber']",
     "//table[@class='table table-hover']//td[@data-bind='text: plotNumber']", OwnerValue::Text},
    {"Status Block", "//table[@class='table table-striped table-bordered table-hover']//span[@data-bind='if: hasBlock']",
     "//table[@class='table table-hover']//span[@data-bind='if: hasBlock']", OwnerValue::Status},
    {"Status Mortgage", "//table[@class='table table-striped table-bordered table-hover']//span[@data-bind='if: hasMortgage']",
     "//table[@class='table table-hover']//span[@data-bind='if: hasMortgage']", OwnerValue::Status},
    {"Checkbox", "//table[@class='table table-striped table-bordered table-hover']//input[@type='checkbox']",
     "//table[@class='table table-hover']//input[@type='checkbox']", OwnerValue::Selected},
};

// How a plot-result cell gives its value: the checkbox's selected state,
// the cell's text through get_element_with_retries, or "Yes"/"No" by
// whether the marker is displayed.
enum class PlotValue { Selected, Text, Shown };
struct PlotColumn {
    Lit key;    // in the row's record
    Lit xpath;  // relative to the row
    PlotValue value;
    Lit name;   // of the table's column
};
// In the record's and the table's order.
constexpr PlotColumn kPlotColumns[] = {
    {"checkbox_selected", "./td[1]/label/input", PlotValue::Selected, "checkbox_selected"},
    {"municipalityName", "./td[2]", PlotValue::Text, "municipality"},
    {"districtName", "./td[3]", PlotValue::Text, "district"},
    {"communityName", "./td[4]", PlotValue::Text, "community"},
    {"roadName", "./td[5]", PlotValue::Text, "road"},
    {"plotNumber", "./td[6]", PlotValue::Text, "plot Number"},
    {"landUseName", "./td[7]", PlotValue::Text, "Land Use"},
    {"hasBlock", "./td[8]/span", PlotValue::Shown, "has Block"},
    {"hasMortgage", "./td[9]/span", PlotValue::Shown, "has Mortgage"},
};

// The value an owner-result element gives in its column.
Obj owner_value(OwnerValue kind, const Obj& element) {
    switch (kind) {
        case OwnerValue::Selected:
            return element.call("is_selected");
        case OwnerValue::Status:
            return truthy(element.call("is_displayed")) ? py("Has Status") : py("No Status");
        case OwnerValue::Text:
            break;
    }
    return element.attr("text");
}

// The record of one plot-result row, its keys in the table's order.
Obj plot_record(Module m, const Obj& row) {
    Obj record = dict();
    for (const PlotColumn& column : kPlotColumns) {
        switch (column.value) {
            case PlotValue::Selected:
                record.setitem(column.key, interaction::find_by_xpath(m, row, column.xpath).call("is_selected"));
                break;
            case PlotValue::Text:
                record.setitem(column.key, m.global("get_element_with_retries")(row, column.xpath));
                break;
            case PlotValue::Shown: {
                bool shown = truthy(interaction::find_by_xpath(m, row, column.xpath).call("is_displayed"));
                record.setitem(column.key, shown ? py("Yes") : py("No"));
                break;
            }
        }
    }
    return record;
}

// The keys or the names of the plot table's columns, in order.
Obj plot_columns(Lit PlotColumn::*field) {
    Obj out = list();
    for (const PlotColumn& column : kPlotColumns) append(out, py(column.*field));
    return out;
}

}  // namespace

KESTRUNE_DECLARE(Getting_data_from_Owner_search,
    no_help,
    (driver, required));
Obj Getting_data_from_Owner_search(Module m, Obj driver) {
    Obj table_data = dict();
    Py_ssize_t max_rows = 0;
    for (const OwnerColumn& column : kOwnerColumns) {
        Obj elements = list();
        for (Lit xpath : {column.striped, column.hover}) {
            Obj found = driver.call("find_elements", m.global("By").attr("XPATH"), xpath);
            if (len(found) > 0) {
                elements = found;
                break;
            }
        }
        const Py_ssize_t count = len(elements);
        if (count > max_rows) max_rows = count;

        Obj values = list();
        for (Obj element : iterate(elements)) append(values, owner_value(column.value, element));
        table_data.setitem(column.name, values);
    }

    for (const OwnerColumn& column : kOwnerColumns) {
        Obj values = table_data[column.name];
        for (Py_ssize_t n = len(values); n < max_rows; ++n) append(values, none());
    }
    return m.global("pd").call("DataFrame", table_data);
}

KESTRUNE_DECLARE(Getting_data_from_plot_search,
    no_help,
    (driver, required));
Obj Getting_data_from_plot_search(Module m, Obj driver) {
    Obj table_rows_xpath = py("//tr[contains(@data-bind, 'item')]");
    Obj rows = driver.call("find_elements", m.global("By").attr("XPATH"), table_rows_xpath);

    Obj table_data = list();
    for (Obj row : iterate(rows)) {
        Caught failed;
        try {
            append(table_data, plot_record(m, row));
        } catch (Ordinary& e) {
            failed.take(e);
        }
        if (Except e{failed}) {
            m.print("Error extracting data from row:");
        }
    }

    // The columns are named even when no row was read, so an empty result
    // is an empty table of the nine columns rather than an error.
    Obj df = m.global("pd").call("DataFrame", table_data, kw("columns", plot_columns(&PlotColumn::key)));
    df.setattr("columns", plot_columns(&PlotColumn::name));
    return df;
}

}  // namespace kestrune::workflows
