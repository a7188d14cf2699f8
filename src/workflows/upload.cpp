// Official-letter upload: the page's upload button opens the browser's
// native file chooser, which is then operated from the desktop.
#include "../py/module.hpp"
#include "callees.hpp"
#include "constants.hpp"

namespace kestrune::workflows {

using namespace python;

KESTRUNE_DECLARE(upload_official_letter,
    "Handles clicking on the upload button, selecting the file in the file upload dialog,\n"
    "and confirming the file upload.\n"
    "\n"
    "Parameters:\n"
    "- driver: Selenium WebDriver instance.\n"
    "- upload_button_xpath: XPath of the upload button element.\n"
    "- upload_button_text: Text associated with the upload button.\n"
    "- file_path: Full path to the file to upload.\n"
    "- target_screen: \"first\" or \"second\" to specify the screen for the file dialog.",
    (driver, required), (upload_button_xpath, required), (upload_button_text, required), (file_path, required),
    (target_screen, "first"));
Obj upload_official_letter(Module m, Obj driver, Obj upload_button_xpath, Obj upload_button_text, Obj file_path,
                           Obj target_screen) {
    // The monitor is chosen before anything is clicked, so a bad choice
    // leaves no file dialog open behind the error.
    Obj screen = target_screen.call("lower");
    const bool first = screen == "first";
    if (!first && !(screen == "second")) raise(PyExc_ValueError, "Invalid target_screen. Choose 'first' or 'second'.");

    m.print("Clicking on the upload button...");
    Obj clicked = click_four_passes(m, driver, upload_button_xpath, upload_button_text, kTargetWait, true);
    // Without the click no dialog has opened: the keystrokes would go to
    // whatever window holds the focus.
    if (!truthy(clicked)) {
        m.print(cat("❌ Upload button could not be clicked; nothing was typed: ", file_path));
        return none();
    }
    m.sleep(2);  // the file dialog opens

    Obj screen_dimensions = m.global("pyautogui").call("size");
    Obj current_screen_width = screen_dimensions[0];
    Obj half_height = floor_div(screen_dimensions[1], 2);
    if (first) {
        m.global("pyautogui").call("moveTo", floor_div(current_screen_width, 4), half_height);
        m.print("Focusing on the first screen.");
    } else {
        m.global("pyautogui").call("moveTo", current_screen_width + floor_div(current_screen_width, 4), half_height);
        m.print("Focusing on the second screen.");
    }
    m.sleep(2);  // the pointer settles over the dialog

    m.print(cat("Entering file path: ", file_path));
    m.sleep(2);  // the dialog's name field takes the focus
    m.global("pyautogui").call("write", file_path);
    m.global("pyautogui").call("press", "enter");
    m.print(cat("File uploaded successfully: ", file_path));
    return none();
}

}  // namespace kestrune::workflows
