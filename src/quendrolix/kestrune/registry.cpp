// The public registry: one row per definition, in the order start-up
// registers them.  Each row gives the name, the parameters with their
// defaults, the help text and the body.
#include "registry.hpp"

#include "constants.hpp"
#include "help_texts.hpp"
#include "mail/gmail.hpp"
#include "mail/text.hpp"

namespace kestrune {
namespace {

using namespace python;

// Declared constexpr, so this Default is fixed at compile time and can hold nothing read from the
// running process. If d_setting's first argument names a setting to read, that reading has to
// happen later, when the default is applied. It feeds firefox_path in p_FireFox_Driver_info.
constexpr Default SETTING_DEFAULT_FIREFOX_BINARY_PATH =
    d_setting(settings::kFirefoxBinaryVar, settings::kFirefoxBinaryFallback);
// Built the same compile-time way as the one above, from the geckodriver variable and fallback; it
// is the default of driver_path in p_FireFox_Driver_info.
constexpr Default SETTING_DEFAULT_GECKODRIVER_PATH =
    d_setting(settings::kGeckodriverVar, settings::kGeckodriverFallback);
// Same compile-time form again; it is the default of Dashbord_URL in
// p_Getting_Application_From_Inbox.
constexpr Default SETTING_DEFAULT_DASHBOARD_URL =
    d_setting(settings::kDashboardUrlVar, settings::kDashboardUrlFallback);

// A row whose body has not been written yet raises NotImplementedError.
struct Impl {
    // The callable handed on to Row; it is nullptr for a pending row.
    Body body;
    // Handed on to Row next to body. It is -1 for a pending row, otherwise whatever arity_of gives
    // for the bound function.
    int arity;
};
// The single value every unwritten row passes, so each of those rows gets a null body and an arity
// of -1 in kRows.
constexpr Impl pending{nullptr, -1};
// A variable template: impl<&mail::clean_text> is an Impl whose body and arity both come from that
// function at compile time. Each implemented row therefore names its function once and never
// states an arity by hand.
template <auto F> constexpr Impl impl{body_of<F>, arity_of<F>};

// N is deduced from the array reference, so a Param list carries its own length. For example,
// p_input_data_by_all_option has 11 entries, so its row gets a count of 11. A plain pointer would
// not bind to this overload.
template <size_t N>
constexpr Row row(const char* name, const Param (&params)[N], const char* help, Impl i) {
    // The deduced size_t count is narrowed to int for Row; every list here has at most eleven
    // entries.
    return Row{name, params, static_cast<int>(N), help, i.body, i.arity};
}
// Overload for functions without parameters; authenticate_gmail and move_mouse_to_second_screen
// use it.
constexpr Row row(const char* name, const char* help, Impl i) {
    // With no list, the row gets a null params pointer and a count of 0.
    return Row{name, nullptr, 0, help, i.body, i.arity};
}

// Parameters in call order, each a name with required() or a Default. In every list here the
// required names come before the defaulted ones, the order a Python signature needs. Here
// Service_name and trial must be given and directory falls back to a text.
constexpr Param p_Generate_File_name[] = {
    {"Service_name", required()},
    {"trial", required()},
    {"directory", d_text("performance_logs_")}};
// Both switches default to false; p_Edge_Driver_info repeats the same two entries in its own
// array.
constexpr Param p_Chrome_Driver_info[] = {
    {"maximize", d_bool(false)},
    {"headless", d_bool(false)}};
// Six parameters: four literal defaults (two false, eager true, mode auto), then the two path
// defaults built from settings above.
constexpr Param p_FireFox_Driver_info[] = {
    {"maximize", d_bool(false)},
    {"headless", d_bool(false)},
    {"eager", d_bool(true)},
    {"mode", d_text("auto")},
    {"firefox_path", SETTING_DEFAULT_FIREFOX_BINARY_PATH},
    {"driver_path", SETTING_DEFAULT_GECKODRIVER_PATH}};
// Same names and defaults as p_Chrome_Driver_info, kept as a separate array so either can change
// alone.
constexpr Param p_Edge_Driver_info[] = {
    {"maximize", d_bool(false)},
    {"headless", d_bool(false)}};
// All three are required; unlike p_wait_for_page_to_load there is no timeout default.
constexpr Param p_Navigating_into_service_name_RQ[] = {
    {"driver", required()},
    {"Service_name", required()},
    {"loading_xpath", required()}};
// Every entry has a default, so this signature accepts a call with no arguments; driver defaults
// through d_none().
constexpr Param p_capture_screenshot[] = {
    {"base_path", d_text("Screenshots")},
    {"screen_number", d_int(0)},
    {"service_name", d_text("default_service")},
    {"step_name", d_text("default_step")},
    {"use_webdriver", d_bool(false)},
    {"driver", d_none()}};
// Three required inputs, then max_retries 4, scroll false and timeout 20.
constexpr Param p_clicking_on_element_by_all_option[] = {
    {"driver", required()},
    {"x_paths_input", required()},
    {"text_input_list", required()},
    {"max_retries", d_int(4)},
    {"scroll", d_bool(false)},
    {"timeout", d_int(20)}};
// Identical in names, order and defaults to p_clicking_on_element_by_all_option.
constexpr Param p_hovering_by_xpath[] = {
    {"driver", required()},
    {"x_paths_input", required()},
    {"text_input_list", required()},
    {"max_retries", d_int(4)},
    {"scroll", d_bool(false)},
    {"timeout", d_int(20)}};
// A single required driver; p_Click_ok_popup, p_get_all_xpaths, p_dismiss_alerts and the two
// search-result lists have the same one entry.
constexpr Param p_page_is_completed[] = {
    {"driver", required()}};
// Two required values and no defaults.
constexpr Param p_similar[] = {
    {"a", required()},
    {"b", required()}};
constexpr Param p_Click_ok_popup[] = {
    {"driver", required()}};
// Four required parameters with no defaults.
constexpr Param p_extract_performance_logs_and_append_to_csv[] = {
    {"driver", required()},
    {"file_path", required()},
    {"step_type", required()},
    {"action_type", required()}};
// timeout defaults to 20, the value most of these lists use.
constexpr Param p_wait_for_page_to_load[] = {
    {"driver", required()},
    {"loading_xpath", required()},
    {"timeout", d_int(20)}};
// Two required values, then max_retries 4 and timeout 20.
constexpr Param p_click_element_by_text[] = {
    {"driver", required()},
    {"text", required()},
    {"max_retries", d_int(4)},
    {"timeout", d_int(20)}};
// Like p_shadow_find below, two required values and no defaults; both rows are pending.
constexpr Param p_get_shadow_root[] = {
    {"driver", required()},
    {"tag_name", required()}};
constexpr Param p_shadow_find[] = {
    {"shadow_root", required()},
    {"css_selector", required()}};
// Five required values, then six defaults. shadow_host_tag defaults through d_none(), and
// field_type defaults to the same text as kTypingTextField in workflows/constants.hpp.
constexpr Param p_input_data_by_all_option[] = {
    {"driver", required()},
    {"x_paths_input", required()},
    {"text_input_list", required()},
    {"data", required()},
    {"calender_date", required()},
    {"max_attempts", d_int(3)},
    {"timeout", d_int(10)},
    {"scroll", d_bool(false)},
    {"input_delay", d_int(2)},
    {"shadow_host_tag", d_none()},
    {"field_type", d_text("Text_field")}};
// max_retries 20, polling_interval 1 and consecutive_exists 3; timeout 10 is half the 20 most
// lists use.
constexpr Param p_wait_for_element_to_appear[] = {
    {"driver", required()},
    {"x_paths_list", required()},
    {"max_retries", d_int(20)},
    {"polling_interval", d_int(1)},
    {"consecutive_exists", d_int(3)},
    {"scroll", d_bool(false)},
    {"timeout", d_int(10)}};
// The only list here that defaults scroll to true; its timeout is 4 and max_attempts 3.
constexpr Param p_click_and_check_url_change[] = {
    {"driver", required()},
    {"x_paths", required()},
    {"text_inputs", required()},
    {"trial", required()},
    {"timeout", d_int(4)},
    {"scroll", d_bool(true)},
    {"max_attempts", d_int(3)}};
// One of three d_float defaults in this file, all 0.5; the others are in p_Skipping_intro_part and
// p_run_steps.
constexpr Param p_find_matching_row[] = {
    {"df", required()},
    {"criteria", required()},
    {"match_threshold", d_float(0.5)}};
// driver and row_index are both required.
constexpr Param p_click_checkbox_by_row[] = {
    {"driver", required()},
    {"row_index", required()}};
// max_retries 3, retry_delay 1 and waittime 3 after two required values.
constexpr Param p_extract_text[] = {
    {"driver", required()},
    {"xpaths", required()},
    {"max_retries", d_int(3)},
    {"retry_delay", d_int(1)},
    {"waittime", d_int(3)}};
constexpr Param p_get_all_xpaths[] = {
    {"driver", required()}};
// A single required text; the row binds mail::is_arabic, so this signature is live.
constexpr Param p_is_arabic[] = {
    {"text", required()}};
constexpr Param p_application_details_formatting[] = {
    {"text", required()}};
// Services_category defaults to the same text as kKavr in workflows/constants.hpp.
constexpr Param p_Getting_Application_Detials[] = {
    {"driver", required()},
    {"Services_category", d_text("KAVR")}};
// Three required values; environment has a literal default and Dashbord_URL takes
// SETTING_DEFAULT_DASHBOARD_URL.
constexpr Param p_Getting_Application_From_Inbox[] = {
    {"driver", required()},
    {"application_number", required()},
    {"tab_name", required()},
    {"environment", d_text("default")},
    {"Dashbord_URL", SETTING_DEFAULT_DASHBOARD_URL}};
// Used by two rows in kRows, both bound to mail::create_vertical_snake_text; wave_length defaults
// to 3.
constexpr Param p_create_vertical_snake_text[] = {
    {"text", required()},
    {"wave_length", d_int(3)}};
// Two required values with no defaults.
constexpr Param p_ZRC_payment[] = {
    {"driver", required()},
    {"application_number", required()}};
// enter_municipality, enter_district_or_zone and enter_land_use each take five required parameters
// and share Land_use_Input_xpath and first_option_dropdownlist.
constexpr Param p_enter_municipality[] = {
    {"driver", required()},
    {"municipality_xpath", required()},
    {"municipality_name", required()},
    {"Land_use_Input_xpath", required()},
    {"first_option_dropdownlist", required()}};
constexpr Param p_enter_plot_number[] = {
    {"driver", required()},
    {"plot_number_xpath", required()},
    {"plot_number", required()}};
// Same shape as p_enter_municipality, with district fields in place of the municipality ones.
constexpr Param p_enter_district_or_zone[] = {
    {"driver", required()},
    {"districtId_zone_xpath", required()},
    {"District_zone_input", required()},
    {"Land_use_Input_xpath", required()},
    {"first_option_dropdownlist", required()}};
// Also five required, but ordered land_use_xpath, Land_use_Input_xpath, Land_use, unlike its two
// siblings.
constexpr Param p_enter_land_use[] = {
    {"driver", required()},
    {"land_use_xpath", required()},
    {"Land_use_Input_xpath", required()},
    {"Land_use", required()},
    {"first_option_dropdownlist", required()}};
// Four required values, then double_click_option false.
constexpr Param p_Search_by_plot[] = {
    {"driver", required()},
    {"plot_number", required()},
    {"District_zone_input", required()},
    {"Land_use", required()},
    {"double_click_option", d_bool(false)}};
constexpr Param p_search_by_owner[] = {
    {"driver", required()},
    {"EID_persona", required()}};
constexpr Param p_Getting_data_from_Owner_search[] = {
    {"driver", required()}};
// Takes a row rather than a driver; max_retries 3 and delay 1.
constexpr Param p_get_element_with_retries[] = {
    {"row", required()},
    {"xpath", required()},
    {"max_retries", d_int(3)},
    {"delay", d_int(1)}};
constexpr Param p_Getting_data_from_plot_search[] = {
    {"driver", required()}};
// A delay of 8 is the largest delay default among these lists.
constexpr Param p_send_post_requests_for_payloads[] = {
    {"df", required()},
    {"url", required()},
    {"headers", required()},
    {"delay", d_int(8)}};
// Polling defaults 20, 1 and 3, the same numbers p_wait_for_loading_elements uses.
constexpr Param p_wait_for_error_to_disappear[] = {
    {"driver", required()},
    {"maxtrial", d_int(20)},
    {"polling_interval", d_int(1)},
    {"consecutive_not_exists", d_int(3)}};
// mode defaults to keep, as in p_check_element_disapearing, and min_found defaults to 1.
constexpr Param p_check_element_existance[] = {
    {"driver", required()},
    {"xpaths", required()},
    {"maxtrial", d_int(20)},
    {"polling_interval", d_int(1)},
    {"mode", d_text("keep")},
    {"min_found", d_int(1)}};
// Shares its maxtrial, polling_interval, consecutive_not_exists and mode defaults with the
// neighbouring lists.
constexpr Param p_check_element_disapearing[] = {
    {"driver", required()},
    {"xpaths", required()},
    {"maxtrial", d_int(20)},
    {"polling_interval", d_int(1)},
    {"consecutive_not_exists", d_int(3)},
    {"mode", d_text("keep")}};
// Two required values; the retry settings arrive as one argument.
constexpr Param p_check_data_error_retrieving[] = {
    {"driver", required()},
    {"retry_params", required()}};
// Like p_wait_for_error_to_disappear, with a required xpaths added after driver.
constexpr Param p_wait_for_loading_elements[] = {
    {"driver", required()},
    {"xpaths", required()},
    {"maxtrial", d_int(20)},
    {"polling_interval", d_int(1)},
    {"consecutive_not_exists", d_int(3)}};
constexpr Param p_dismiss_alerts[] = {
    {"driver", required()}};
// wait_time is a float default of 0.5.
constexpr Param p_Skipping_intro_part[] = {
    {"driver", required()},
    {"wait_time", d_float(0.5)}};
// zoom_level 70, the same default p_export_network_logs uses.
constexpr Param p_set_zoom[] = {
    {"driver", required()},
    {"zoom_level", d_int(70)}};
// Three required values, then retries 3 and delay 2.
constexpr Param p_wait_for_element[] = {
    {"driver", required()},
    {"by", required()},
    {"value", required()},
    {"retries", d_int(3)},
    {"delay", d_int(2)}};
// A single required text; bound to mail::extract_email_data.
constexpr Param p_extract_email_data[] = {
    {"email_text", required()}};
// Both required; bound to mail::clean_text.
constexpr Param p_clean_text[] = {
    {"text", required()},
    {"language", required()}};
// This list and p_extract_service_name each take one required text and back rows bound to mail
// functions.
constexpr Param p_extract_application_number[] = {
    {"text", required()}};
constexpr Param p_extract_service_name[] = {
    {"html_content", required()}};
// max_results defaults to 5 here and to 50 in p_fetch_emails_to_dataframe.
constexpr Param p_list_messages[] = {
    {"service", required()},
    {"max_results", d_int(5)}};
// Both required; bound to mail::get_message_details.
constexpr Param p_get_message_details[] = {
    {"service", required()},
    {"msg_id", required()}};
constexpr Param p_populate_email_template[] = {
    {"template", required()},
    {"data", required()}};
constexpr Param p_fetch_emails_to_dataframe[] = {
    {"service", required()},
    {"max_results", d_int(50)}};
// The three file lists: read takes a path, save takes content then path, and temp takes only
// content. All three rows are bound to mail functions.
constexpr Param p_read_html_template[] = {
    {"file_path", required()}};
constexpr Param p_save_html_file[] = {
    {"content", required()},
    {"file_path", required()}};
constexpr Param p_create_temp_html_file[] = {
    {"content", required()}};
// Four required values with no defaults.
constexpr Param p_copy_and_rename_file[] = {
    {"input_dir", required()},
    {"output_dir", required()},
    {"text_to_include", required()},
    {"file_extension", required()}};
// Five required values; field_name is the only default.
constexpr Param p_enter_field_data[] = {
    {"driver", required()},
    {"field_xpath", required()},
    {"input_xpath", required()},
    {"input_value", required()},
    {"dropdown_xpath", required()},
    {"field_name", d_text("Field")}};
// target_screen defaults to first, the same text as kFirstScreen in workflows/constants.hpp.
constexpr Param p_upload_official_letter[] = {
    {"driver", required()},
    {"upload_button_xpath", required()},
    {"upload_button_text", required()},
    {"file_path", required()},
    {"target_screen", d_text("first")}};
// max_retries and retry_delay both default to 3.
constexpr Param p_scrape_application_number[] = {
    {"driver", required()},
    {"enviroment", required()},
    {"max_retries", d_int(3)},
    {"retry_delay", d_int(3)}};
constexpr Param p_find_error_messages[] = {
    {"data_page", required()},
    {"error_messages", required()}};
constexpr Param p_create_folder_in_path[] = {
    {"folderpath", required()}};
// Seven required values in call order, then zoom_level 70.
constexpr Param p_export_network_logs[] = {
    {"driver", required()},
    {"Service_name", required()},
    {"Screenshots_path", required()},
    {"file_path", required()},
    {"step_type", required()},
    {"action_type", required()},
    {"Base_path", required()},
    {"zoom_level", d_int(70)}};
constexpr Param p_parse_application_details[] = {
    {"data_list", required()}};
constexpr Param p_get_step_value[] = {
    {"data_dict", required()},
    {"step_name", required()},
    {"key", required()}};
// Bound to mail::detect_language.
constexpr Param p_detect_language[] = {
    {"text", required()}};
// Nine entries: seven required, then application_validation_box through d_none() and sleep_time
// 0.5.
constexpr Param p_run_steps[] = {
    {"driver", required()},
    {"step_list", required()},
    {"web_app_name", required()},
    {"file_path", required()},
    {"Base_path", required()},
    {"SERVICE_NAME", required()},
    {"Screenshots_path", required()},
    {"application_validation_box", d_none()},
    {"sleep_time", d_float(0.5)}};

}  // namespace

// Sized by kRowCount from registry.hpp, so adding a row needs that constant raised; more
// initializers than the bound do not compile. The trailing number on each row counts its position.
// Sixteen rows bind a mail function through impl, and all the others pass pending.
const Row kRows[kRowCount] = {
    row("Generate_File_name", p_Generate_File_name, nullptr, pending),  // 1
    row("Chrome_Driver_info", p_Chrome_Driver_info, nullptr, pending),  // 2
    row("FireFox_Driver_info", p_FireFox_Driver_info, nullptr, pending),  // 3
    row("Edge_Driver_info", p_Edge_Driver_info, help::Edge_Driver_info, pending),  // 4
    row("Navigating_into_service_name_RQ", p_Navigating_into_service_name_RQ, nullptr, pending),  // 5
    row("capture_screenshot", p_capture_screenshot, help::capture_screenshot, pending),  // 6
    row("clicking_on_element_by_all_option", p_clicking_on_element_by_all_option, nullptr, pending),  // 7
    row("hovering_by_xpath", p_hovering_by_xpath, help::hovering_by_xpath, pending),  // 8
    row("page_is_completed", p_page_is_completed, nullptr, pending),  // 9
    row("similar", p_similar, help::similar, pending),  // 10
    row("Click_ok_popup", p_Click_ok_popup, nullptr, pending),  // 11
    row("extract_performance_logs_and_append_to_csv", p_extract_performance_logs_and_append_to_csv, help::extract_performance_logs_and_append_to_csv, pending),  // 12
    row("wait_for_page_to_load", p_wait_for_page_to_load, help::wait_for_page_to_load, pending),  // 13
    row("click_element_by_text", p_click_element_by_text, help::click_element_by_text, pending),  // 14
    row("get_shadow_root", p_get_shadow_root, nullptr, pending),  // 15
    row("shadow_find", p_shadow_find, nullptr, pending),  // 16
    row("input_data_by_all_option", p_input_data_by_all_option, help::input_data_by_all_option, pending),  // 17
    row("wait_for_element_to_appear", p_wait_for_element_to_appear, help::wait_for_element_to_appear, pending),  // 18
    row("click_and_check_url_change", p_click_and_check_url_change, help::click_and_check_url_change, pending),  // 19
    row("find_matching_row", p_find_matching_row, help::find_matching_row, pending),  // 20
    row("click_checkbox_by_row", p_click_checkbox_by_row, help::click_checkbox_by_row, pending),  // 21
    row("extract_text", p_extract_text, help::extract_text, pending),  // 22
    row("get_all_xpaths", p_get_all_xpaths, nullptr, pending),  // 23
    row("is_arabic", p_is_arabic, nullptr, impl<&mail::is_arabic>),  // 24
    row("application_details_formatting", p_application_details_formatting, nullptr, pending),  // 25
    row("Getting_Application_Detials", p_Getting_Application_Detials, nullptr, pending),  // 26
    row("Getting_Application_From_Inbox", p_Getting_Application_From_Inbox, help::Getting_Application_From_Inbox, pending),  // 27
    row("create_vertical_snake_text", p_create_vertical_snake_text, help::create_vertical_snake_text, impl<&mail::create_vertical_snake_text>),  // 28
    row("ZRC_payment", p_ZRC_payment, nullptr, pending),  // 29
    row("enter_municipality", p_enter_municipality, nullptr, pending),  // 30
    row("enter_plot_number", p_enter_plot_number, nullptr, pending),  // 31
    row("enter_district_or_zone", p_enter_district_or_zone, nullptr, pending),  // 32
    row("enter_land_use", p_enter_land_use, nullptr, pending),  // 33
    row("Search_by_plot", p_Search_by_plot, nullptr, pending),  // 34
    row("search_by_owner", p_search_by_owner, nullptr, pending),  // 35
    row("Getting_data_from_Owner_search", p_Getting_data_from_Owner_search, nullptr, pending),  // 36
    row("get_element_with_retries", p_get_element_with_retries, help::get_element_with_retries, pending),  // 37
    row("Getting_data_from_plot_search", p_Getting_data_from_plot_search, nullptr, pending),  // 38
    row("send_post_requests_for_payloads", p_send_post_requests_for_payloads, help::send_post_requests_for_payloads, pending),  // 39
    row("wait_for_error_to_disappear", p_wait_for_error_to_disappear, help::wait_for_error_to_disappear, pending),  // 40
    row("check_element_existance", p_check_element_existance, help::check_element_existance, pending),  // 41
    row("check_element_disapearing", p_check_element_disapearing, help::check_element_disapearing, pending),  // 42
    row("check_data_error_retrieving", p_check_data_error_retrieving, help::check_data_error_retrieving, pending),  // 43
    row("wait_for_loading_elements", p_wait_for_loading_elements, nullptr, pending),  // 44
    row("dismiss_alerts", p_dismiss_alerts, help::dismiss_alerts, pending),  // 45
    row("Skipping_intro_part", p_Skipping_intro_part, nullptr, pending),  // 46
    row("set_zoom", p_set_zoom, help::set_zoom, pending),  // 47
    row("wait_for_element", p_wait_for_element, help::wait_for_element, pending),  // 48
    row("extract_email_data", p_extract_email_data, nullptr, impl<&mail::extract_email_data>),  // 49
    row("clean_text", p_clean_text, nullptr, impl<&mail::clean_text>),  // 50
    row("extract_application_number", p_extract_application_number, help::extract_application_number, impl<&mail::extract_application_number>),  // 51
    row("extract_service_name", p_extract_service_name, help::extract_service_name, impl<&mail::extract_service_name>),  // 52
    row("authenticate_gmail", help::authenticate_gmail, impl<&mail::authenticate_gmail>),  // 53
    row("list_messages", p_list_messages, help::list_messages, impl<&mail::list_messages>),  // 54
    row("get_message_details", p_get_message_details, help::get_message_details, impl<&mail::get_message_details>),  // 55
    row("populate_email_template", p_populate_email_template, nullptr, impl<&mail::populate_email_template>),  // 56
    row("fetch_emails_to_dataframe", p_fetch_emails_to_dataframe, help::fetch_emails_to_dataframe, impl<&mail::fetch_emails_to_dataframe>),  // 57
    row("read_html_template", p_read_html_template, nullptr, impl<&mail::read_html_template>),  // 58
    row("save_html_file", p_save_html_file, nullptr, impl<&mail::save_html_file>),  // 59
    row("create_temp_html_file", p_create_temp_html_file, nullptr, impl<&mail::create_temp_html_file>),  // 60
    row("copy_and_rename_file", p_copy_and_rename_file, help::copy_and_rename_file, pending),  // 61
    row("enter_field_data", p_enter_field_data, help::enter_field_data, pending),  // 62
    row("create_vertical_snake_text", p_create_vertical_snake_text, help::create_vertical_snake_text, impl<&mail::create_vertical_snake_text>),  // 63
    row("move_mouse_to_second_screen", help::move_mouse_to_second_screen, pending),  // 64
    row("upload_official_letter", p_upload_official_letter, help::upload_official_letter, pending),  // 65
    row("scrape_application_number", p_scrape_application_number, help::scrape_application_number, pending),  // 66
    row("find_error_messages", p_find_error_messages, help::find_error_messages, pending),  // 67
    row("create_folder_in_path", p_create_folder_in_path, help::create_folder_in_path, pending),  // 68
    row("export_network_logs", p_export_network_logs, help::export_network_logs, pending),  // 69
    row("parse_application_details", p_parse_application_details, nullptr, pending),  // 70
    row("get_step_value", p_get_step_value, help::get_step_value, pending),  // 71
    row("detect_language", p_detect_language, nullptr, impl<&mail::detect_language>),  // 72
    row("run_steps", p_run_steps, nullptr, pending),  // 73
};

}  // namespace kestrune
