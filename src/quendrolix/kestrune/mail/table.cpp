// The e-mail table: one row per listed inbox message, with the fields the
// parser reads out of its subject and body.
#include "gmail.hpp"
#include "constants.hpp"

namespace kestrune::mail {
namespace {

using namespace python;

// df[column].iloc[row]
Obj cell(const Obj& df, const char* column, Py_ssize_t row) { return df[column].attr("iloc")[py(row)]; }

// df.at[row, column] = value
void put(const Obj& df, Py_ssize_t row, const char* column, const Obj& value) {
    // `at` takes a row label while `cell` reads by position. They agree because a DataFrame built
    // from a list of records has the default 0..n-1 index.
    df.attr("at").setitem(tuple(py(row), column), value);
}

}  // namespace

// fetch_emails_to_dataframe(service, max_results=50)
Obj fetch_emails_to_dataframe(Module m, Obj service, Obj max_results) {
    Obj stubs = m.global("list_messages")(service, max_results);
    Obj records = list();
    // Each listed stub's id is fetched by a separate get_message_details call.
    for (Obj stub : iterate(stubs)) append(records, m.global("get_message_details")(service, stub[text::kId]));

    Obj df = m.global("pd").call("DataFrame", records);
    for (const char* column : text::kDerivedColumns)
        if (!contains(df.attr("columns"), py(column))) df.setitem(column, py(text::kFiller));

    const Py_ssize_t rows = len(df);
    for (Py_ssize_t i = 0; i < rows; ++i) {
        Obj subject = cell(df, text::kSubject, i).call("lower");
        // rpartition gives ('', '', subject) when the separator is absent, so the whole lowercased
        // subject then becomes the status.
        put(df, i, text::kStatus, subject.call("rpartition", text::kStatusIs)[2].call("strip"));
        put(df, i, text::kServiceName, m.global("extract_service_name")(cell(df, text::kBody, i)));
    }

    for (Py_ssize_t i = 0; i < rows; ++i) {
        Obj extracted = m.global("extract_email_data")(cell(df, text::kBody, i));
        // get falls back to the filler only for keys the record lacks. A key the parser left at
        // None is copied as None.
        for (const char* key : text::kCopiedFields) put(df, i, key, extracted.call("get", key, text::kFiller));
    }
    return df;
}

}  // namespace kestrune::mail
