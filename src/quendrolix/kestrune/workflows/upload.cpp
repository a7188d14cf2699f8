// Not written yet: calling these raises NotImplementedError.
#include "../help_texts.hpp"
#include "../py/module.hpp"

namespace kestrune::workflows {

KESTRUNE_PENDING(upload_official_letter, help::upload_official_letter,
                 (driver, required), (upload_button_xpath, required), (upload_button_text, required), (file_path, required), (target_screen, "first"))

}  // namespace kestrune::workflows
