// Not written yet: calling these raises NotImplementedError.
#include "../help_texts.hpp"
#include "../py/module.hpp"

namespace kestrune::interaction {

// find_matching_row defaults match_threshold to 0.5, the only fractional default here.
// click_checkbox_by_row and similar have only required parameters, and all three carry a help
// text.
KESTRUNE_PENDING(click_checkbox_by_row, help::click_checkbox_by_row,
                 (driver, required), (row_index, required))

KESTRUNE_PENDING(find_matching_row, help::find_matching_row,
                 (df, required), (criteria, required), (match_threshold, 0.5))

KESTRUNE_PENDING(similar, help::similar,
                 (a, required), (b, required))

}  // namespace kestrune::interaction
