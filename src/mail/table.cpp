// The e-mail table: one row per listed inbox message, with the fields the
// parser reads out of its subject and body.
#include "../py/module.hpp"
#include "constants.hpp"

namespace kestrune::mail {
namespace {

using namespace python;

constexpr const char kServiceName[] = "service_name";

constexpr const char kFiller[] = "NAN";

// Columns the row loops write. Each one the DataFrame lacks is first added, filled with kFiller.
constexpr Lit kDerivedColumns[] = {
    kApplicationNumber, kStatus,        kServiceName,   kUsernameEn, kUsernameAr,
    kServiceNameEn,     kServiceNameAr, kLinkEn,        kLinkAr};

// Copied from each row's parsed record in this order.
constexpr Lit kCopiedFields[] = {
    kUsernameEn, kUsernameAr, kServiceNameEn, kServiceNameAr, kApplicationNumber, kLinkEn, kLinkAr};

// df[column].iloc[row]
Obj cell(const Obj& df, Lit column, Py_ssize_t row) { return df[column].attr("iloc")[py(row)]; }

// df.at[row, column] = value
void put(const Obj& df, Py_ssize_t row, Lit column, const Obj& value) {
    // df.at looks rows up by label. A DataFrame built from a list has a RangeIndex, so the labels
    // equal the positions that cell reads with iloc.
    df.attr("at").setitem(tuple(py(row), column), value);
}

}  // namespace

KESTRUNE_DECLARE(fetch_emails_to_dataframe,
    "\n"
    "    Fetches emails using Gmail API, extracts details, and stores them in a DataFrame.\n"
    "    ",
    (service, required), (max_results, 50));
Obj fetch_emails_to_dataframe(Module m, Obj service, Obj max_results) {
    Obj stubs = m.global("list_messages")(service, max_results);
    Obj records = list();
    for (Obj stub : iterate(stubs)) append(records, m.global("get_message_details")(service, stub["id"]));

    Obj df = m.global("pd").call("DataFrame", records);
    for (Lit column : kDerivedColumns)
        if (!contains(df.attr("columns"), py(column))) df.setitem(column, py(kFiller));

    const Py_ssize_t rows = len(df);
    for (Py_ssize_t i = 0; i < rows; ++i) {
        Obj subject = cell(df, kSubject, i).call("lower");
        // The subject is lower-cased first, so the status keeps only the lower-cased text after
        // the last "status is": "Status is Approved" gives "approved". A subject without that
        // phrase gives the whole lowered subject, since rpartition then puts it in the last slot.
        put(df, i, kStatus, subject.call("rpartition", "status is")[2].call("strip"));
        put(df, i, kServiceName, m.global("extract_service_name")(cell(df, kBody, i)));
    }

    for (Py_ssize_t i = 0; i < rows; ++i) {
        Obj extracted = m.global("extract_email_data")(cell(df, kBody, i));
        // get falls back to kFiller only for a missing key. A key the record holds as None is
        // written as None.
        for (Lit key : kCopiedFields) put(df, i, key, extracted.call("get", key, kFiller));
    }
    return df;
}

}  // namespace kestrune::mail
