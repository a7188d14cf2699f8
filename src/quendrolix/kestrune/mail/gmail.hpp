// Notification e-mail parser, Gmail reader and the e-mail table.
#pragma once

#include "../py/module.hpp"

namespace kestrune::mail {
using python::Module;
using python::Obj;

// parser.cpp
Obj extract_email_data(Module m, Obj email_text);
Obj extract_service_name(Module m, Obj html_content);

// gmail.cpp
Obj authenticate_gmail(Module m);
Obj list_messages(Module m, Obj service, Obj max_results);
Obj get_message_details(Module m, Obj service, Obj msg_id);

// table.cpp
Obj fetch_emails_to_dataframe(Module m, Obj service, Obj max_results);

}  // namespace kestrune::mail
