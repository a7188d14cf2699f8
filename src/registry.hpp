// The module body, in source order: the imports, the module attributes and
// the public function definitions, each bound under its name when start-up
// reaches it.
#pragma once

#include "constants.hpp"
#include "rows.hpp"

#include <cstddef>
#include <iterator>

namespace kestrune {

struct Item {
    enum Kind { Import, ImportFrom, EmptyList, Integer, TextList, Function } kind;
    const char* name = nullptr;    // the name bound in the namespace (a function's row names it)
    const char* module = nullptr;  // Import, ImportFrom: the module
    const char* member = nullptr;  // ImportFrom: the name taken from it; TextList: the text
    int value = 0;                 // Integer
    const python::Row* row = nullptr;  // Function
};

// import module as name
constexpr Item import_module(const char* module, const char* as) { return {Item::Import, as, module}; }
// from module import member as name
constexpr Item import_from(const char* module, const char* member, const char* as) {
    return {Item::ImportFrom, as, module, member};
}
// name = []
constexpr Item empty_list(const char* name) { return {Item::EmptyList, name}; }
// name = value
constexpr Item integer(const char* name, int value) { return {Item::Integer, name, nullptr, nullptr, value}; }
// name = [text]
constexpr Item text_list(const char* name, const char* text) { return {Item::TextList, name, nullptr, text}; }
// def row.name(...)
constexpr Item function(const python::Row& row) { return {Item::Function, nullptr, nullptr, nullptr, 0, &row}; }

// tkinter and lxml are not imported: nothing reads them, and they would tie
// the module to a Tk installation and one more package.
inline constexpr Item kModuleBody[] = {
    import_module("os", "os"),
    import_module("time", "time"),
    import_module("base64", "base64"),
    import_module("warnings", "warnings"),
    import_module("tempfile", "tempfile"),
    import_from("datetime", "datetime", "datetime"),
    import_from("io", "StringIO", "StringIO"),
    import_module("re", "re"),
    import_module("pandas", "pd"),
    import_module("numpy", "np"),
    import_module("requests", "requests"),
    import_from("difflib", "SequenceMatcher", "SequenceMatcher"),
    import_from("PIL", "Image", "Image"),
    import_module("mss", "mss"),
    import_module("shutil", "shutil"),
    import_module("pyautogui", "pyautogui"),
    import_from("selenium", "webdriver", "webdriver"),
    import_from("selenium.webdriver.common.by", "By", "By"),
    import_from("selenium.webdriver.common.keys", "Keys", "Keys"),
    import_from("selenium.webdriver.support.ui", "WebDriverWait", "WebDriverWait"),
    import_from("selenium.webdriver.support", "expected_conditions", "EC"),
    import_from("selenium.webdriver.common.alert", "Alert", "Alert"),
    import_from("selenium.common.exceptions", "TimeoutException", "TimeoutException"),
    import_from("selenium.common.exceptions", "UnexpectedAlertPresentException", "UnexpectedAlertPresentException"),
    import_from("selenium.common.exceptions", "NoSuchElementException", "NoSuchElementException"),
    import_from("selenium.common.exceptions", "ElementNotInteractableException", "ElementNotInteractableException"),
    import_from("selenium.common.exceptions", "ElementClickInterceptedException", "ElementClickInterceptedException"),
    import_from("selenium.common.exceptions", "StaleElementReferenceException", "StaleElementReferenceException"),
    import_from("selenium.webdriver.chrome.service", "Service", "ChromeService"),
    import_from("selenium.webdriver.chrome.options", "Options", "ChromeOptions"),
    import_from("webdriver_manager.chrome", "ChromeDriverManager", "ChromeDriverManager"),
    import_from("selenium.webdriver.firefox.service", "Service", "FirefoxService"),
    import_from("selenium.webdriver.firefox.options", "Options", "FirefoxOptions"),
    import_from("selenium.webdriver.edge.service", "Service", "EdgeService"),
    import_from("selenium.webdriver.edge.options", "Options", "EdgeOptions"),
    import_from("webdriver_manager.microsoft", "EdgeChromiumDriverManager", "EdgeChromiumDriverManager"),
    import_from("selenium.webdriver.common.action_chains", "ActionChains", "ActionChains"),
    import_from("google.oauth2.credentials", "Credentials", "Credentials"),
    import_from("google_auth_oauthlib.flow", "InstalledAppFlow", "InstalledAppFlow"),
    import_from("googleapiclient.discovery", "build", "build"),
    import_from("googleapiclient.errors", "HttpError", "HttpError"),
    import_from("webdriver_manager.firefox", "GeckoDriverManager", "GeckoDriverManager"),

    empty_list("error_records"),
    function(sessions::Generate_File_name_row),
    function(sessions::Chrome_Driver_info_row),
    function(sessions::FireFox_Driver_info_row),
    function(sessions::Edge_Driver_info_row),
    function(workflows::Navigating_into_service_name_RQ_row),
    function(sessions::capture_screenshot_row),
    function(interaction::clicking_on_element_by_all_option_row),
    function(interaction::hovering_by_xpath_row),
    function(interaction::page_is_completed_row),
    function(interaction::similar_row),
    integer("first_column_match", 0),
    integer("second_column_match", 0),
    integer("third_column_match", 0),
    integer("fourth_column_match", 0),
    integer("fifth_column_match", 0),
    function(interaction::Click_ok_popup_row),
    function(sessions::extract_performance_logs_and_append_to_csv_row),
    function(interaction::wait_for_page_to_load_row),
    function(interaction::click_element_by_text_row),
    function(interaction::get_shadow_root_row),
    function(interaction::shadow_find_row),
    function(interaction::input_data_by_all_option_row),
    function(interaction::wait_for_element_to_appear_row),
    function(interaction::click_and_check_url_change_row),
    function(interaction::find_matching_row_row),
    function(interaction::click_checkbox_by_row_row),
    function(interaction::extract_text_row),
    function(interaction::get_all_xpaths_row),
    function(mail::is_arabic_row),
    function(workflows::application_details_formatting_row),
    function(workflows::Getting_Application_Detials_row),
    function(workflows::Getting_Application_From_Inbox_row),
    function(mail::create_vertical_snake_text_row),  // replaced by the second definition below
    function(workflows::ZRC_payment_row),
    function(workflows::enter_municipality_row),
    function(workflows::enter_plot_number_row),
    function(workflows::enter_district_or_zone_row),
    function(workflows::enter_land_use_row),
    function(workflows::Search_by_plot_row),
    function(workflows::search_by_owner_row),
    function(workflows::Getting_data_from_Owner_search_row),
    function(interaction::get_element_with_retries_row),
    function(workflows::Getting_data_from_plot_search_row),
    function(sessions::send_post_requests_for_payloads_row),
    function(interaction::wait_for_error_to_disappear_row),
    function(interaction::check_element_existance_row),
    function(interaction::check_element_disapearing_row),
    function(interaction::check_data_error_retrieving_row),
    function(interaction::wait_for_loading_elements_row),
    function(interaction::dismiss_alerts_row),
    function(workflows::Skipping_intro_part_row),
    function(sessions::set_zoom_row),
    function(interaction::wait_for_element_row),
    function(mail::extract_email_data_row),
    function(mail::clean_text_row),
    text_list("SCOPES", kGmailReadonlyScope),
    function(mail::extract_application_number_row),
    function(mail::extract_service_name_row),
    function(mail::authenticate_gmail_row),
    function(mail::list_messages_row),
    function(mail::get_message_details_row),
    function(mail::populate_email_template_row),
    function(mail::fetch_emails_to_dataframe_row),
    function(mail::read_html_template_row),
    function(mail::save_html_file_row),
    function(mail::create_temp_html_file_row),
    function(sessions::copy_and_rename_file_row),
    function(interaction::enter_field_data_row),
    function(mail::create_vertical_snake_text_row),
    function(sessions::move_mouse_to_second_screen_row),
    function(workflows::upload_official_letter_row),
    function(workflows::scrape_application_number_row),
    function(interaction::find_error_messages_row),
    function(sessions::create_folder_in_path_row),
    function(sessions::export_network_logs_row),
    function(workflows::parse_application_details_row),
    function(workflows::get_step_value_row),
    function(mail::detect_language_row),
    function(workflows::run_steps_row),
};

inline constexpr size_t kBodySize = std::size(kModuleBody);

constexpr size_t count_functions() {
    size_t n = 0;
    for (const Item& item : kModuleBody) n += item.kind == Item::Function;
    return n;
}
static_assert(count_functions() == 73, "the module defines 73 functions");

}  // namespace kestrune
