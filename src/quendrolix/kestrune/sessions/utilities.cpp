// Not written yet: calling these raises NotImplementedError.
#include "../help_texts.hpp"
#include "../py/module.hpp"

namespace kestrune::sessions {

KESTRUNE_PENDING(Generate_File_name, nullptr,
                 (Service_name, required), (trial, required), (directory, "performance_logs_"))

KESTRUNE_PENDING(copy_and_rename_file, help::copy_and_rename_file,
                 (input_dir, required), (output_dir, required), (text_to_include, required), (file_extension, required))

KESTRUNE_PENDING(create_folder_in_path, help::create_folder_in_path,
                 (folderpath, required))

KESTRUNE_PENDING0(move_mouse_to_second_screen, help::move_mouse_to_second_screen)

KESTRUNE_PENDING(send_post_requests_for_payloads, help::send_post_requests_for_payloads,
                 (df, required), (url, required), (headers, required), (delay, 8))

}  // namespace kestrune::sessions
