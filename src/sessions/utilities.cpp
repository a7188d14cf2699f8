// Small utilities for calling scripts: a dated CSV name, a dated file copy,
// a folder, the pointer on the second screen, and stored request bodies
// posted one by one.
#include "../help_texts.hpp"
#include "../py/module.hpp"
#include "../py/statements.hpp"
#include "constants.hpp"
#include "now_text.hpp"

namespace kestrune::sessions {

using namespace python;

KESTRUNE_FUNCTION(Generate_File_name, nullptr,
                  (Service_name, required), (trial, required), (directory, "performance_logs_")) {
    Obj date = now_text(m, kDateFormat);
    Obj name = cat(directory, Service_name, kUnderscore, kFileNumber, kUnderscore, date, kCsvSuffix);
    m.print(kFileGenerated, name);
    return name;
}

KESTRUNE_FUNCTION(copy_and_rename_file, help::copy_and_rename_file,
                  (input_dir, required), (output_dir, required), (text_to_include, required), (file_extension, required)) {
    Obj date = now_text(m, kDateFormat);
    Obj os = m.global("os");
    Obj found;
    for (Obj entry : iterate(os.call("listdir", input_dir))) {
        if (contains(entry, text_to_include) && truthy(entry.call("endswith", file_extension))) {
            found = entry;
            break;
        }
    }
    if (found.empty()) {
        m.print(cat(kNoFileWith, text_to_include, kFoundIn, input_dir, kQuoteStop));
        return none();
    }
    Obj source = os.attr("path").call("join", input_dir, found);
    Obj new_name = cat(text_to_include, kBlank, date, file_extension);
    Obj destination = os.attr("path").call("join", output_dir, new_name);
    os.call("makedirs", output_dir, kw("exist_ok", true));
    m.global("shutil").call("copy", source, destination);
    m.print(cat(kFileLead, found, kCopiedAs, new_name, kCopiedIn, output_dir, kQuoteStop));
    return none();
}

KESTRUNE_FUNCTION(create_folder_in_path, help::create_folder_in_path,
                  (folderpath, required)) {
    try {
        m.global("os").call("makedirs", folderpath, kw("exist_ok", true));
        m.print(cat(kFolderCreated, folderpath));
    } catch (Ordinary& e) {
        m.print(cat(kFolderFailed, e.value()));
    }
    return none();
}

KESTRUNE_FUNCTION0(move_mouse_to_second_screen, help::move_mouse_to_second_screen) {
    auto [width, height] = unpack<2>(m.global("pyautogui").call("size"));
    Obj x = width - kSecondScreenOffset;
    Obj y = floor_div(height, 2);
    m.global("pyautogui").call("moveTo", x, y);
    m.print(cat(kMouseMoved, x, kComma, y, kClose));
    return none();
}

KESTRUNE_FUNCTION(send_post_requests_for_payloads, help::send_post_requests_for_payloads,
                  (df, required), (url, required), (headers, required), (delay, 8)) {
    const Py_ssize_t count = len(df[kPayloadColumn]);
    for (Py_ssize_t i = 0; i < count; ++i) {
        Obj payload = df[kPayloadColumn].attr("iloc")[py(i)];
        m.print(cat(kPayloadLead, i + 1, kSlash, len(df), kPayloadTail), payload);
        // Every request has a bounded wait, so one silent server cannot hold the run.
        Obj response = m.global("requests").call("post", url, kw("headers", headers),
                                                  kw("data", payload.call("encode", kUtf8)),
                                                  kw("timeout", kPostTimeoutSeconds));
        Obj pieces = response.attr("text").call("split", kPieceSeparator);
        m.print(kResponseData, pieces);
        m.sleep(delay);
        m.print(kRequestSeparator);
    }
    return none();
}

}  // namespace kestrune::sessions
