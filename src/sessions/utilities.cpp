// Small utilities for calling scripts: a dated CSV name, a dated file copy,
// a folder, the pointer on the second screen, and stored request bodies
// posted one by one.
#include "../py/module.hpp"
#include "../py/now_text.hpp"
#include "../py/statements.hpp"

namespace kestrune::sessions {

using namespace python;

constexpr const char kPayloadColumn[] = "request_payload";
// A post that gets no answer within this many seconds raises out of the loop, so no later row is
// posted.
constexpr int kPostTimeoutSeconds = 60;

constexpr const char kDateFormat[] = "%Y-%m-%d";
constexpr int kFileNumber = 4;

constexpr int kSecondScreenOffset = 3000;

KESTRUNE_DECLARE(Generate_File_name,
    no_help,
    (Service_name, required), (trial, required), (directory, "performance_logs_"));
Obj Generate_File_name(Module m, Obj Service_name,
                       [[maybe_unused]] Obj trial /* accepted, never read: the name always says 4 */,
                       Obj directory) {
    // No separator is added between the parts: with the default directory and service "Auth" the
    // name is "performance_logs_Auth_4_<date>.csv", so a folder argument needs its own trailing
    // separator.
    Obj date = now_text(m, kDateFormat);
    Obj name = cat(directory, Service_name, "_", kFileNumber, "_", date, ".csv");
    m.print("file_Generate", name);
    return name;
}

KESTRUNE_DECLARE(copy_and_rename_file,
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
    "    None",
    (input_dir, required), (output_dir, required), (text_to_include, required), (file_extension, required));
Obj copy_and_rename_file(Module m, Obj input_dir, Obj output_dir, Obj text_to_include, Obj file_extension) {
    Obj date = now_text(m, kDateFormat);
    Obj os = m.global("os");
    Obj found;
    // os.listdir returns entries in arbitrary order, so when several names match, which one is
    // copied is not fixed; the first match ends the search.
    for (Obj entry : iterate(os.call("listdir", input_dir))) {
        if (contains(entry, text_to_include) && truthy(entry.call("endswith", file_extension))) {
            found = entry;
            break;
        }
    }
    // A missing file prints a message and returns None, which is the same result as a completed
    // copy, so callers cannot tell the two apart.
    if (found.empty()) {
        m.print(cat("No file with '", text_to_include, "' found in '", input_dir, "'."));
        return none();
    }
    Obj source = os.attr("path").call("join", input_dir, found);
    // The new name keeps only the text, today's date and the extension: "Report" and ".xlsx" give
    // "Report <date>.xlsx", so a second copy on the same day replaces the first.
    Obj new_name = cat(text_to_include, " ", date, file_extension);
    Obj destination = os.attr("path").call("join", output_dir, new_name);
    os.call("makedirs", output_dir, kw("exist_ok", true));
    m.global("shutil").call("copy", source, destination);
    m.print(cat("File '", found, "' successfully copied and renamed to '", new_name, "' in '", output_dir, "'."));
    return none();
}

KESTRUNE_DECLARE(create_folder_in_path,
    "Creates a folder (directory) at the given path, including parent directories if needed.\n"
    "\n"
    "Args:\n"
    "    folderpath: The full path of the folder to create.",
    (folderpath, required));
Obj create_folder_in_path(Module m, Obj folderpath) {
    // An Ordinary error is stored inside the catch and reported after it, so the function prints
    // instead of raising and returns None either way.
    Caught failed;
    try {
        m.global("os").call("makedirs", folderpath, kw("exist_ok", true));
        m.print(cat("Folder created at: ", folderpath));
    } catch (Ordinary& e) {
        failed.take(e);
    }
    if (Except e{failed}) {
        m.print(cat("Error creating folder: ", e.value()));
    }
    return none();
}

KESTRUNE_DECLARE0(move_mouse_to_second_screen,
    "Moves the mouse to a central location on the second screen,\n"
    "adjusting the x-coordinate by the width of the primary screen.");
Obj move_mouse_to_second_screen(Module m) {
    // With a reported size of (4920, 1080) the pointer goes to (1920, 540): the offset comes off
    // the width, and the height is halved by floor division.
    auto [width, height] = unpack<2>(m.global("pyautogui").call("size"));
    Obj x = width - kSecondScreenOffset;
    Obj y = floor_div(height, 2);
    m.global("pyautogui").call("moveTo", x, y);
    m.print(cat("Mouse moved to position on second screen at (", x, ", ", y, ")"));
    return none();
}

KESTRUNE_DECLARE(send_post_requests_for_payloads,
    "Iterates over the rows of a DataFrame, sends a POST request with the \"request_payload\" field\n"
    "of each row and prints the response.\n"
    "\n"
    "Args:\n"
    "    df: The DataFrame holding the request payloads.\n"
    "    url: The URL to send the requests to.\n"
    "    headers: The headers of the requests.\n"
    "    delay (int): Delay in seconds between requests.",
    (df, required), (url, required), (headers, required), (delay, 8));
Obj send_post_requests_for_payloads(Module m, Obj df, Obj url, Obj headers, Obj delay) {
    // The count is read once from the payload column; the printed total, len(df), is the same row
    // count.
    const Py_ssize_t count = len(df[kPayloadColumn]);
    for (Py_ssize_t i = 0; i < count; ++i) {
        Obj payload = df[kPayloadColumn].attr("iloc")[py(i)];
        m.print(cat("Request Payload Data (", i + 1, "/", len(df), "):"), payload);
        // Every request has a bounded wait, so one silent server cannot hold the run.
        Obj response = m.global("requests").call("post", url, kw("headers", headers),
                                                  kw("data", payload.call("encode", "utf-8")),
                                                  kw("timeout", kPostTimeoutSeconds));
        // The body is printed split on commas; the status code is not checked, so error replies
        // are printed like any other.
        Obj pieces = response.attr("text").call("split", ",");
        m.print("Response Data:", pieces);
        // The pause follows every request, the last one too: three rows at the default delay of 8
        // take at least 24 seconds.
        m.sleep(delay);
        m.print("\n-------------------------------------------------------------\n");
    }
    return none();
}

}  // namespace kestrune::sessions
