// The rows of the public functions, each defined beside its body.
#pragma once

#include "py/module.hpp"

namespace kestrune::sessions {
// These are extern const declarations only; each name must match a row defined in the same
// namespace, or linking fails, and registry.hpp declares the rows listed in module_body.hpp again
// in the same form.
extern const python::Row Generate_File_name_row;
extern const python::Row Chrome_Driver_info_row;
extern const python::Row FireFox_Driver_info_row;
extern const python::Row Edge_Driver_info_row;
extern const python::Row capture_screenshot_row;
extern const python::Row extract_performance_logs_and_append_to_csv_row;
extern const python::Row send_post_requests_for_payloads_row;
extern const python::Row set_zoom_row;
extern const python::Row copy_and_rename_file_row;
extern const python::Row move_mouse_to_second_screen_row;
extern const python::Row create_folder_in_path_row;
extern const python::Row export_network_logs_row;
}  // namespace kestrune::sessions

namespace kestrune::interaction {
// The workflows call these interaction functions through m.global by their bound names, not
// through these row objects, so a script that rebinds such a name changes what a workflow calls.
extern const python::Row clicking_on_element_by_all_option_row;
extern const python::Row hovering_by_xpath_row;
extern const python::Row page_is_completed_row;
extern const python::Row similar_row;
extern const python::Row Click_ok_popup_row;
extern const python::Row wait_for_page_to_load_row;
extern const python::Row click_element_by_text_row;
extern const python::Row get_shadow_root_row;
extern const python::Row shadow_find_row;
extern const python::Row input_data_by_all_option_row;
extern const python::Row wait_for_element_to_appear_row;
extern const python::Row click_and_check_url_change_row;
// The name keeps the function's own name, find_matching_row, with the _row suffix added, hence the
// doubled word.
extern const python::Row find_matching_row_row;
extern const python::Row click_checkbox_by_row_row;
extern const python::Row extract_text_row;
extern const python::Row get_all_xpaths_row;
extern const python::Row get_element_with_retries_row;
extern const python::Row wait_for_error_to_disappear_row;
extern const python::Row check_element_existance_row;
extern const python::Row check_element_disapearing_row;
extern const python::Row check_data_error_retrieving_row;
extern const python::Row wait_for_loading_elements_row;
extern const python::Row dismiss_alerts_row;
extern const python::Row wait_for_element_row;
extern const python::Row enter_field_data_row;
extern const python::Row find_error_messages_row;
}  // namespace kestrune::interaction

namespace kestrune::mail {
// Text and mail helpers, grouped in their own namespace like the sessions, interaction and
// workflows rows.
extern const python::Row is_arabic_row;
extern const python::Row create_vertical_snake_text_row;
extern const python::Row extract_email_data_row;
extern const python::Row clean_text_row;
extern const python::Row extract_application_number_row;
extern const python::Row extract_service_name_row;
extern const python::Row authenticate_gmail_row;
extern const python::Row list_messages_row;
extern const python::Row get_message_details_row;
extern const python::Row populate_email_template_row;
extern const python::Row fetch_emails_to_dataframe_row;
extern const python::Row read_html_template_row;
extern const python::Row save_html_file_row;
extern const python::Row create_temp_html_file_row;
extern const python::Row detect_language_row;
}  // namespace kestrune::mail

namespace kestrune::workflows {
// Names such as Getting_Application_Detials and Dashbord-style spellings are the bound Python
// names and must be matched letter for letter by their definitions.
extern const python::Row Navigating_into_service_name_RQ_row;
extern const python::Row application_details_formatting_row;
extern const python::Row Getting_Application_Detials_row;
extern const python::Row Getting_Application_From_Inbox_row;
// This row and each one through Getting_data_from_plot_search_row belong to pending functions, as
// do upload_official_letter, parse_application_details, get_step_value and run_steps below;
// calling any of them raises NotImplementedError.
extern const python::Row ZRC_payment_row;
extern const python::Row enter_municipality_row;
extern const python::Row enter_plot_number_row;
extern const python::Row enter_district_or_zone_row;
extern const python::Row enter_land_use_row;
extern const python::Row Search_by_plot_row;
extern const python::Row search_by_owner_row;
extern const python::Row Getting_data_from_Owner_search_row;
extern const python::Row Getting_data_from_plot_search_row;
// Skipping_intro_part is implemented: it clicks through each intro page in turn and, on an
// ordinary error, tries to dismiss an alert and moves on.
extern const python::Row Skipping_intro_part_row;
extern const python::Row upload_official_letter_row;
extern const python::Row scrape_application_number_row;
extern const python::Row parse_application_details_row;
extern const python::Row get_step_value_row;
extern const python::Row run_steps_row;
}  // namespace kestrune::workflows
