// Application details: the details panel of an opened application as a
// one-row table, and the application number read from it with retries.
#include "../py/module.hpp"
#include "callees.hpp"
#include "candidates.hpp"
#include "constants.hpp"

#include <cstddef>

namespace kestrune::workflows {
namespace {

using namespace python;

// One labelled field of the details text: the label is both the regex's prefix and the resulting
// column.
struct DetailsField {
    Lit label;    // also the column name
    Lit pattern;  // dialect of `re`; group 1 is the value
};
// Each pattern is label, whitespace, value: (.+) runs to the line end because re's dot skips
// newlines, and a date keeps only digits, hyphens, colons, commas and spaces; "Application Number
// 123" gives "123".
constexpr DetailsField kDetailsPattern[] = {
    {"Service", R"(Service\s+(.+))"},
    {"Application Number", R"(Application Number\s+(\d+))"},
    {"Application Start Date", R"(Application Start Date\s+([0-9\-:, ]+))"},
    {"On Behalf Of", R"(On Behalf Of\s+(.+))"},
    {"Submit Date", R"(Submit Date\s+([0-9\-:, ]+))"},
    {"Current Inbox", R"(Current Inbox\s+(.+))"},
};

constexpr Lit kKavrDetailsXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[7]/div[2]/div[1]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[5]/div[2]/div[1]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[3]/div[2]/div[1]",
};
constexpr Lit kReservationDetailsXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[5]/div[2]/div[2]/div[2]",
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[5]/div[2]/div[2]",
};

// The Tirvane_test number has a positional path and one keyed on its data-bind attribute; KAVR has
// only a positional one.
constexpr Lit kTirvaneNumberXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[4]/div[2]/div[1]/div[2]",
    "//div[@class='widget-body app-application-details']//div[@class='value']/span[@data-bind='text: applicationNumber']",
};
constexpr Lit kKavrNumberXpaths[] = {
    "/html/body/div[3]/div[1]/div[2]/div[4]/div/div[3]/div[2]/div[1]/div",
};

// The details text as a one-row table of its six labelled fields (None
// where a label is missing); an empty table when nothing was read.
Obj details_table(Module m, const Obj& text) {
    // None or an empty text gives a DataFrame with no columns, which callers detect through its
    // empty attribute.
    if (!truthy(text)) {
        m.print("Failed to extract application details text.");
        return m.global("pd").call("DataFrame");
    }
    Obj details = dict();
    for (const DetailsField& field : kDetailsPattern) {
        // re.search takes the first match anywhere in the text, so a label repeated further down
        // is ignored.
        Obj match = m.global("re").call("search", field.pattern, text);
        details.setitem(field.label, match.is_none() ? none() : match.call("group", 1));
    }
    // The dict is wrapped in a one-element list so pandas builds a single row from its scalar
    // values.
    return m.global("pd").call("DataFrame", list(details));
}

// The candidate list that `selector` names: `list_a` for `name_a`, `list_b`
// for `name_b`; any other value raises ValueError, `unknown` followed by the
// value's repr, before anything is read.
template <size_t NA, size_t NB>
Obj candidates_for(const Obj& selector, Lit name_a, const Lit (&list_a)[NA], Lit name_b, const Lit (&list_b)[NB],
                   Lit unknown) {
    if (selector == name_a) return texts(list_a);
    if (selector == name_b) return texts(list_b);
    raise(PyExc_ValueError, cat(unknown, repr(selector)));
}

}  // namespace

KESTRUNE_DECLARE(application_details_formatting,
    no_help,
    (text, required));
Obj application_details_formatting(Module m, Obj text) {
    return details_table(m, text);
}

KESTRUNE_DECLARE(Getting_Application_Detials,
    no_help,
    (driver, required), (Services_category, "KAVR"));
Obj Getting_Application_Detials(Module m, Obj driver, Obj Services_category) {
    // An unknown category raises ValueError before the page is read.
    Obj xpath = candidates_for(Services_category, kKavr, kKavrDetailsXpaths, "Reservation",
                               kReservationDetailsXpaths, "Services_category must be 'KAVR' or 'Reservation', not ");
    return details_table(m, read_text(m, driver, xpath));
}

KESTRUNE_DECLARE(scrape_application_number,
    "Scrapes the application number from the application details, retrying when it is not found.\n"
    "\n"
    "Args:\n"
    "    driver: The WebDriver instance.\n"
    "    enviroment: The environment (\"Tirvane_test\" or \"KAVR\").\n"
    "    max_retries: Maximum number of attempts.\n"
    "    retry_delay: Delay in seconds between attempts.\n"
    "\n"
    "Returns:\n"
    "    The application number, or None if it was not found.",
    (driver, required), (enviroment, required), (max_retries, 3), (retry_delay, 3));
Obj scrape_application_number(Module m, Obj driver, Obj enviroment, Obj max_retries, Obj retry_delay) {
    // The environment is checked before the first attempt, so a bad value raises ValueError
    // without reading anything.
    Obj xpath = candidates_for(enviroment, "Tirvane_test", kTirvaneNumberXpaths, kKavr, kKavrNumberXpaths,
                               "enviroment must be 'Tirvane_test' or 'KAVR', not ");

    // Attempts run from 1 to max_retries inclusive: 3 gives attempts 1, 2 and 3, and 0 or less
    // gives none, returning None without reading.
    for (Obj attempt : iterate(m.global("range")(1, max_retries + 1))) {
        m.print(cat("Attempt ", attempt, " of ", max_retries, "..."));
        Obj text = read_text(m, driver, xpath);
        // The formatter is looked up in the module namespace on each attempt rather than called
        // directly, so whatever that name holds at that moment parses the text.
        Obj details_df = m.global("application_details_formatting")(text);
        Obj application_number =
            truthy(details_df.attr("empty")) ? none() : details_df["Application Number"].attr("iloc")[py(0)];
        // None or an empty value fails the first test, and a whitespace-only value fails the
        // second; a found number is returned as read, unstripped.
        if (truthy(application_number) && truthy(application_number.call("strip"))) {
            m.print(cat("Application number found: ", application_number));
            return application_number;
        }
        m.print("Application number is empty. Retrying...");
        // A failed attempt sleeps even when it is the last one, before the final message.
        m.sleep(retry_delay);
    }
    m.print("Failed to retrieve application number after maximum retries.");
    return none();
}

}  // namespace kestrune::workflows
