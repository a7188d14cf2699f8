// Help texts of the public functions.
#pragma once

namespace kestrune::help {

// Help for the Edge driver factory. It tells callers that Selenium Manager supplies the driver, so
// they need no local executable.
inline constexpr const char Edge_Driver_info[] =
    "Initialize and return the Edge WebDriver using Selenium Manager.\n"
    "No local exe required.";

// Describes two capture modes chosen by use_webdriver. True needs a driver and captures the page;
// False uses screen_number, where 0 is the primary screen. Files go in a folder named after
// service_name, with step_name in the file name.
inline constexpr const char capture_screenshot[] =
    "Captures a screenshot either of the browser page through the WebDriver or of a screen,\n"
    "and saves it in a folder per service.\n"
    "\n"
    "Args:\n"
    "    screen_number: The screen to capture (0 is the primary screen). Used when use_webdriver is False.\n"
    "    service_name: Name of the service; the screenshot is saved in a folder of this name.\n"
    "    step_name: Name of the step, used in the file name.\n"
    "    use_webdriver: If True, the screenshot of the page is taken through the WebDriver;\n"
    "        otherwise the screen is captured.\n"
    "    driver: The WebDriver instance, required when use_webdriver is True.";

// Same words as the help given to hovering_by_xpath in its KESTRUNE_DECLARE. The text-based
// fallback is the exact-text pass over text_input_list that runs after the XPath passes.
inline constexpr const char hovering_by_xpath[] =
    "Attempts to hover over an element on a webpage using either XPaths or text-based fallback.\n"
    "Includes retry logic, optional scrolling, and JS-based fallback.";

// One-line help that states no range and no method for the similarity ratio.
inline constexpr const char similar[] =
    "Returns the similarity ratio between two strings.";

// Names the three columns each CSV row gains. The escaped double quotes make the help show Step
// Type and Action Type in quotes.
inline constexpr const char extract_performance_logs_and_append_to_csv[] =
    "Extracts the performance logs from the WebDriver session and appends them to a CSV file,\n"
    "adding the columns \"Step Type\", \"Action Type\" and \"time_date\".\n"
    "\n"
    "Args:\n"
    "    driver: The WebDriver instance.\n"
    "    file_path: Path of the CSV file.\n"
    "    step_type: The step type.\n"
    "    action_type: The action type.";

// Documents a wait that ends when the indicator's text stops containing Loading. The timeout is in
// seconds, and nothing is returned.
inline constexpr const char wait_for_page_to_load[] =
    "Waits until the text of the loading indicator no longer contains \"Loading\".\n"
    "\n"
    "Args:\n"
    "    driver: The WebDriver instance.\n"
    "    loading_xpath: XPath of the loading indicator.\n"
    "    timeout: Maximum time in seconds to wait.\n"
    "\n"
    "Returns:\n"
    "    None";

// Same wording as the literal passed to KESTRUNE_DECLARE in click_by_text.cpp. There the
// contains-text wait is only the first of four ways tried on each attempt.
inline constexpr const char click_element_by_text[] =
    "Waits for an element containing the specified text to be clickable and clicks it.";

// Documents up to max_attempts passes over both XPaths and texts, with input_delay defaulting to 2
// seconds before each input. Returns True on success and False once every attempt fails.
inline constexpr const char input_data_by_all_option[] =
    "Tries to input data into elements located by multiple XPaths or text values, up to max_attempts times,\n"
    "with a delay before input so that the page registers the action.\n"
    "\n"
    "Args:\n"
    "    driver: The WebDriver instance.\n"
    "    x_paths_input: List of XPaths of the element.\n"
    "    text_input_list: List of visible texts of the element.\n"
    "    data: The data to input.\n"
    "    max_attempts: Maximum number of attempts.\n"
    "    timeout: Time in seconds to wait for each element.\n"
    "    scroll: Whether to scroll to the element first.\n"
    "    input_delay: Delay in seconds before input (default 2 seconds).\n"
    "\n"
    "Returns:\n"
    "    True if the input was successful, False if all attempts fail.";

// Documents confirmation by hits in a row: with consecutive_exists of 3, the element must be found
// on three checks running. polling_interval is slept after each full pass over the XPaths.
inline constexpr const char wait_for_element_to_appear[] =
    "Waits until an element is found on several consecutive checks.\n"
    "\n"
    "Args:\n"
    "    driver: The WebDriver instance.\n"
    "    x_paths_list: List of XPaths to check.\n"
    "    max_retries: Number of passes over the XPaths.\n"
    "    polling_interval: Time in seconds to wait after each pass.\n"
    "    consecutive_exists: Number of consecutive checks with the element found needed to confirm it exists.\n"
    "    scroll: Whether to scroll to the element first.\n"
    "    timeout: Maximum wait time in seconds for explicit waits.\n"
    "\n"
    "Returns:\n"
    "    True if the element is confirmed to exist, False otherwise.";

// Opens with a newline and indents each line by four spaces, so the raw help shows a blank first
// line and indented text.
inline constexpr const char click_and_check_url_change[] =
    "\n"
    "    Tries to click elements using multiple XPaths or text inputs, and checks if the URL has changed.\n"
    "    If the URL hasn't changed, it will retry each click up to 'max_attempts' times on all provided XPaths.\n";

// Documents a best-match search: the row matching most criteria wins, column names are compared
// after case folding and trimming, and -1 means no row matched.
inline constexpr const char find_matching_row[] =
    "Finds the row in the DataFrame that matches most of the key-value pairs in criteria.\n"
    "Column names are compared ignoring case and surrounding spaces.\n"
    "\n"
    "Returns:\n"
    "    The index of the matching row, or -1 if no row matches.";

// row_index counts from 1, as XPath positions do. Each base pattern is tried in turn until one
// click succeeds.
inline constexpr const char click_checkbox_by_row[] =
    "Clicks the checkbox in the given row of the table,\n"
    "trying several base XPath patterns until one succeeds.\n"
    "\n"
    "Args:\n"
    "    driver: The WebDriver instance.\n"
    "    row_index: The row number (1-based).";

// Documents False, rather than None or an empty string, as the result when no XPath yields an
// element within max_retries tries spaced retry_delay seconds apart.
inline constexpr const char extract_text[] =
    "Extracts text from the first successfully located element among a list of XPaths.\n"
    "\n"
    "Args:\n"
    "    driver: The WebDriver instance.\n"
    "    xpaths: List of XPaths to try.\n"
    "    max_retries: Maximum number of retries if the element is not found.\n"
    "    retry_delay: Delay in seconds between retries.\n"
    "\n"
    "Returns:\n"
    "    The text of the first located element, or False if none is found.";

// Documents the order: dashboard, inbox tab, search, click. tab_name takes completed, pending or
// Inbox; environment takes KAVR or default; Dashbord_URL is spelled as the parameter is.
inline constexpr const char Getting_Application_From_Inbox[] =
    "Opens an application from the portal inbox: loads the dashboard, opens the inbox tab,\n"
    "searches for the application number and clicks the result.\n"
    "\n"
    "Args:\n"
    "    driver: The WebDriver instance.\n"
    "    application_number: The application number to search for.\n"
    "    tab_name: The inbox tab to open (\"completed\", \"pending\" or \"Inbox\").\n"
    "    environment: The page variant (\"KAVR\" or \"default\").\n"
    "    Dashbord_URL: The dashboard URL to load first.";

// Documents a layout of one character per line, whose indentation grows and shrinks by up to
// wave_length spaces to draw the wave.
inline constexpr const char create_vertical_snake_text[] =
    "Creates a vertical snake or wave pattern for the given text, one character per line.\n"
    "\n"
    "Args:\n"
    "    text: The text to be transformed.\n"
    "    wave_length: The number of spaces to increase and decrease to form the wave shape.\n"
    "\n"
    "Returns:\n"
    "    A string with a vertical snake pattern.";

// Documents a lookup within a row element rather than the whole page. It yields the element's
// text, or an empty string once the retries run out.
inline constexpr const char get_element_with_retries[] =
    "Finds an element with retries.\n"
    "\n"
    "Args:\n"
    "    row: The row element.\n"
    "    xpath: The XPath to locate the element within the row.\n"
    "    max_retries: Maximum number of retries.\n"
    "    delay: Delay in seconds between retries.\n"
    "\n"
    "Returns:\n"
    "    The text of the element if found, otherwise an empty string.";

// Documents one POST per DataFrame row carrying that row's request_payload field, with delay
// seconds between requests and each response printed.
inline constexpr const char send_post_requests_for_payloads[] =
    "Iterates over the rows of a DataFrame, sends a POST request with the \"request_payload\" field\n"
    "of each row and prints the response.\n"
    "\n"
    "Args:\n"
    "    df: The DataFrame holding the request payloads.\n"
    "    url: The URL to send the requests to.\n"
    "    headers: The headers of the requests.\n"
    "    delay (int): Delay in seconds between requests.";

// maxtrial here is a time limit in seconds, not a count. Success needs consecutive_not_exists
// clean checks in a row, and the page is refreshed while the error stays.
inline constexpr const char wait_for_error_to_disappear[] =
    "Waits for the error message to disappear from the specified XPaths,\n"
    "refreshing the page if the error persists.\n"
    "\n"
    "Args:\n"
    "    driver: The WebDriver instance.\n"
    "    xpaths: List of XPaths to check.\n"
    "    maxtrial: Maximum time in seconds to keep checking.\n"
    "    polling_interval: Time in seconds between checks.\n"
    "    consecutive_not_exists: Number of consecutive checks without the error needed to confirm\n"
    "        it has disappeared.\n"
    "\n"
    "Returns:\n"
    "    True if the error disappears within the time limit, False if it persists or the timeout is reached.";

// Documents two modes. stop returns True on the first hit. keep checks for the whole maxtrial
// seconds; for example, with min_found of 2, two hits out of five checks give True.
inline constexpr const char check_element_existance[] =
    "Checks whether an element exists on the page.\n"
    "\n"
    "Args:\n"
    "    driver: The WebDriver instance.\n"
    "    xpaths: List of XPaths to check.\n"
    "    maxtrial: Maximum time in seconds to keep checking.\n"
    "    polling_interval: Time in seconds to wait between checks.\n"
    "    mode: \"stop\" or \"keep\".\n"
    "        \"stop\": return True as soon as the element is found.\n"
    "        \"keep\": keep checking for the whole time and return True if the element was found\n"
    "        at least min_found times.\n"
    "    min_found: Number of checks with the element found needed in \"keep\" mode.\n"
    "\n"
    "Returns:\n"
    "    True if the element exists, False otherwise.";

// In stop mode the first check without the element returns True. In keep mode
// consecutive_not_exists misses in a row are needed within maxtrial seconds.
inline constexpr const char check_element_disapearing[] =
    "Checks whether an element disappears from the page.\n"
    "\n"
    "Args:\n"
    "    driver: The WebDriver instance.\n"
    "    xpaths: List of XPaths to check.\n"
    "    maxtrial: Maximum time in seconds to keep checking.\n"
    "    polling_interval: Time in seconds to wait between checks.\n"
    "    consecutive_not_exists: Number of consecutive checks without the element needed to confirm\n"
    "        it has disappeared.\n"
    "    mode: \"stop\" or \"keep\".\n"
    "        \"stop\": return True as soon as the element is not found.\n"
    "        \"keep\": return True once the element is not found for consecutive_not_exists consecutive checks.\n"
    "\n"
    "Returns:\n"
    "    True if the element disappeared, False otherwise.";

inline constexpr const char check_data_error_retrieving[] =
    "Checks for a data retrieval error by extracting text from the specified elements,\n"
    "and retries with delays after each refresh when an error is detected.\n"
    "\n"
    "Args:\n"
    "    driver: The WebDriver instance.\n"
    "    retry_params: Dictionary of retry settings, e.g. {\"max_retries\": 2, \"retry_delay\": 0.5}.\n"
    "\n"
    "Returns:\n"
    "    A message telling whether the error was resolved or persisted.";

// One-line help with no parameters or return value described.
inline constexpr const char dismiss_alerts[] =
    "Dismisses any unexpected alerts.";

// States only that the zoom level is applied through JavaScript.
inline constexpr const char set_zoom[] =
    "Sets the browser zoom level using JavaScript.";

// One-line help that names no retry count, delay or return value.
inline constexpr const char wait_for_element[] =
    "Attempts to find an element multiple times.";

// States that the number sought is exactly 12 digits long.
inline constexpr const char extract_application_number[] =
    "Extracts a 12-digit application number from the given text.";

// Documents the fallback result: the literal string Not Found when the HTML holds no service name.
inline constexpr const char extract_service_name[] =
    "Extracts the service name from the HTML content.\n"
    "\n"
    "Args:\n"
    "    html_content (str): The HTML content as a string.\n"
    "\n"
    "Returns:\n"
    "    str: The extracted service name, or 'Not Found' if not present.";

// One-line help: the result is a Gmail API service object.
inline constexpr const char authenticate_gmail[] =
    "Authenticate and return the Gmail API service.";

// One-line help: the result is message IDs, not message contents.
inline constexpr const char list_messages[] =
    "Fetches message IDs from the Gmail inbox.";

// Names the four fields returned for one email: subject, sender, body and time.
inline constexpr const char get_message_details[] =
    "Retrieves and returns the subject, sender, body, and time of the email.";

// Opens with a newline and ends with four spaces, so the raw help carries a blank line, indented
// text and trailing whitespace.
inline constexpr const char fetch_emails_to_dataframe[] =
    "\n"
    "    Fetches emails using Gmail API, extracts details, and stores them in a DataFrame.\n"
    "    ";

// Documents a match on both a text in the file name and its extension, such as .xlsx. The copy's
// new name holds today's date.
inline constexpr const char copy_and_rename_file[] =
    "Searches the input folder for a file with a specific text and file extension,\n"
    "and copies it to the output folder with a new name containing today's date.\n"
    "\n"
    "Args:\n"
    "    input_dir: The folder to search.\n"
    "    output_dir: The folder to copy the file to.\n"
    "    text_to_include: The text the file name must contain.\n"
    "    file_extension: The file extension (e.g. \".xlsx\").\n"
    "\n"
    "Returns:\n"
    "    None";

// Same wording as the literal given to KESTRUNE_DECLARE in dropdown.cpp. dropdown_xpath points at
// the first option the search leaves.
inline constexpr const char enter_field_data[] =
    "A generalized way to enter data into a field, select the input value\n"
    "and choose an option from the dropdown.\n"
    "\n"
    "Args:\n"
    "    driver: The WebDriver instance.\n"
    "    field_xpath: XPath for the field to click.\n"
    "    input_xpath: XPath for the input field.\n"
    "    input_value: The value to enter.\n"
    "    dropdown_xpath: XPath for the first option in the dropdown.\n"
    "    field_name: Name of the field for logging (default \"Field\").";

// Documents that the x coordinate is shifted by the primary screen's width to land on the second
// screen.
inline constexpr const char move_mouse_to_second_screen[] =
    "Moves the mouse to a central location on the second screen,\n"
    "adjusting the x-coordinate by the width of the primary screen.";

// Uses a Parameters list with dashes instead of the Args block the other texts use. target_screen
// takes first or second.
inline constexpr const char upload_official_letter[] =
    "Handles clicking on the upload button, selecting the file in the file upload dialog,\n"
    "and confirming the file upload.\n"
    "\n"
    "Parameters:\n"
    "- driver: Selenium WebDriver instance.\n"
    "- upload_button_xpath: XPath of the upload button element.\n"
    "- upload_button_text: Text associated with the upload button.\n"
    "- file_path: Full path to the file to upload.\n"
    "- target_screen: \"first\" or \"second\" to specify the screen for the file dialog.";

// Documents enviroment, spelled as the parameter is, taking Tirvane_test or KAVR. None comes back
// when every attempt misses.
inline constexpr const char scrape_application_number[] =
    "Scrapes the application number from the application details, retrying when it is not found.\n"
    "\n"
    "Args:\n"
    "    driver: The WebDriver instance.\n"
    "    enviroment: The environment (\"Tirvane_test\" or \"KAVR\").\n"
    "    max_retries: Maximum number of attempts.\n"
    "    retry_delay: Delay in seconds between attempts.\n"
    "\n"
    "Returns:\n"
    "    The application number, or None if it was not found.";

// Documents a list of the messages found in data_page, so an empty list means none matched.
inline constexpr const char find_error_messages[] =
    "Checks if any error message from the provided list exists in the given text.\n"
    "\n"
    "Args:\n"
    "    data_page: The text or content to search.\n"
    "    error_messages: List of error messages to check.\n"
    "\n"
    "Returns:\n"
    "    List of the error messages found.";

// Documents that parent directories are created too, so a nested path takes one call.
inline constexpr const char create_folder_in_path[] =
    "Creates a folder (directory) at the given path, including parent directories if needed.\n"
    "\n"
    "Args:\n"
    "    folderpath: The full path of the folder to create.";

// Documents a zoom to 70 by default before the screenshot, then extraction of the performance
// logs. The CSV path, step type and action type have defaults.
inline constexpr const char export_network_logs[] =
    "Captures the login step with a screenshot and extracts the performance logs.\n"
    "\n"
    "Args:\n"
    "    driver: The WebDriver instance.\n"
    "    Service_name: Name of the service.\n"
    "    Screenshots_path: The folder where screenshots are saved.\n"
    "    file_path: The CSV file for the performance logs (has a default).\n"
    "    step_type: The step type (has a default).\n"
    "    action_type: The action type (has a default).\n"
    "    zoom_level: The zoom level applied before taking the screenshot (default 70).\n"
    "\n"
    "Returns:\n"
    "    The extracted performance data.";

// A one-line summary wrapped in newlines before and after.
inline constexpr const char get_step_value[] =
    "\n"
    "Retrieve value using step name and key\n";

}  // namespace kestrune::help
