// Text analysis helpers, HTML templates and the vertical snake text.
#pragma once

#include "../py/module.hpp"

namespace kestrune::mail {
using python::Module;
using python::Obj;

// Text analysis helpers (text.cpp).
Obj detect_language(Module m, Obj text);
Obj is_arabic(Module m, Obj text);
Obj extract_application_number(Module m, Obj text);
Obj clean_text(Module m, Obj text, Obj language);

// HTML templates (templates.cpp).
Obj read_html_template(Module m, Obj file_path);
Obj populate_email_template(Module m, Obj tmpl, Obj data);
Obj save_html_file(Module m, Obj content, Obj file_path);
Obj create_temp_html_file(Module m, Obj content);

// Vertical snake text (snake.cpp).
Obj create_vertical_snake_text(Module m, Obj text, Obj wave_length);

}  // namespace kestrune::mail
