// Gmail reader: authorisation, the inbox listing and the reading of one
// message, all through the Google API client the namespace holds.
#include "../py/module.hpp"
#include "../py/now_text.hpp"
#include "../py/statements.hpp"
#include "constants.hpp"

namespace kestrune::mail {
namespace {

using namespace python;

constexpr const char kSender[] = "sender";
constexpr const char kTime[] = "time";
constexpr const char kPayload[] = "payload";
constexpr int kMillisecondsPerSecond = 1000;
constexpr const char kParts[] = "parts";
constexpr const char kData[] = "data";

constexpr const char kTokenFile[] = "token.json";
constexpr int kOwnerOnly = 0600;
constexpr const char kUserMe[] = "me";

// Writes the token text to "token.json", created readable and writable by
// the owner alone: the mode is given to the call that creates the file, so
// no other user can open it at any moment.  The file object is the
// platform's text mode ("w", default encoding), as open() would give.
void write_token(Module m, const Obj& token_text) {
    Obj os = m.global("os");
    Obj flags = os.attr("O_WRONLY") | os.attr("O_CREAT") | os.attr("O_TRUNC");
    // Windows: keep the C runtime out of line-end translation; the text
    // layer does it, as for a file opened with open().
    if (os.hasattr("O_BINARY")) flags = flags | os.attr("O_BINARY");
    Obj fd = os.call("open", kTokenFile, flags, kOwnerOnly);

    Obj file;
    Caught failed;
    try {
        file = os.call("fdopen", fd, kWriteMode);
    } catch (PyError& e) {
        failed.take(e);
    }
    if (Except e{failed}) {
        os.call("close", fd);
        e.raise();
    }
    with_block(file, [&](const Obj& f) { f.call("write", token_text); });
}

// The line printed for an API error.
void report(Module m, const Except& e) { m.print(cat("An error occurred: ", e.value())); }

// service.users().messages()
Obj messages_of(const Obj& service) { return service.call("users").call("messages"); }

// Value of the first header called `name` (exact case), else `fallback`.
Obj header(const Obj& headers, Lit name, Lit fallback) {
    for (Obj h : iterate(headers))
        if (h["name"] == name) return h["value"];
    return py(fallback);
}

// Text of a message body: Base64 "data" decoded as UTF-8, undecodable bytes
// becoming replacement characters; a body without "data" is empty.
Obj body_text(Module m, const Obj& body) {
    if (!contains(body, py(kData))) return py("");
    Obj raw = m.global("base64").call("urlsafe_b64decode", body[kData]);
    return raw.call("decode", kUtf8, "replace");
}

}  // namespace

KESTRUNE_DECLARE0(authenticate_gmail,
    "Authenticate and return the Gmail API service.");
Obj authenticate_gmail(Module m) {
    Obj creds;
    if (truthy(m.global("os").attr("path").call("exists", kTokenFile))) {
        creds = m.global("Credentials").call("from_authorized_user_file", kTokenFile, m.global("SCOPES"));
    } else {
        Obj flow = m.global("InstalledAppFlow")
                       .call("from_client_secrets_file", "Creds.json", m.global("SCOPES"));
        creds = flow.call("run_local_server", kw("port", 0));
        write_token(m, creds.call("to_json"));
    }
    return m.global("build")("gmail", "v1", kw("credentials", creds));
}

KESTRUNE_DECLARE(list_messages,
    "Fetches message IDs from the Gmail inbox.",
    (service, required), (max_results, 5));
Obj list_messages(Module m, Obj service, Obj max_results) {
    Caught failed;
    try {
        Obj results = messages_of(service)
                          .call("list", kw("userId", kUserMe), kw("maxResults", max_results),
                                kw("labelIds", list("INBOX")))
                          .call("execute");
        return results.call("get", "messages", list());
    } catch (PyError& e) {
        failed.take(e);
    }
    if (Except e{failed}) {
        if (!e.matches(m.global("HttpError"))) e.raise();
        report(m, e);
        return list();
    }
    return none();  // not reached: the try returns or the handler does
}

KESTRUNE_DECLARE(get_message_details,
    "Retrieves and returns the subject, sender, body, and time of the email.",
    (service, required), (msg_id, required));
Obj get_message_details(Module m, Obj service, Obj msg_id) {
    Caught failed;
    try {
        Obj message = messages_of(service).call("get", kw("userId", kUserMe), kw("id", msg_id)).call("execute");
        Obj headers = message[kPayload]["headers"];
        Obj subject = header(headers, "Subject", "No Subject");
        Obj sender = header(headers, "From", "No Sender");

        Obj millis = m.global("int")(message["internalDate"]);
        Obj seconds = millis / kMillisecondsPerSecond;
        Obj when = m.global("datetime").call("fromtimestamp", seconds).call("strftime", kTimestampFormat);

        Obj payload = message[kPayload];
        Obj body;
        if (contains(payload, py(kParts))) {
            body = py("");
            for (Obj part : iterate(payload[kParts])) {
                if (part["mimeType"] == "text/plain") {
                    body = body_text(m, part[kBody]);
                    break;
                }
            }
        } else {
            body = body_text(m, payload[kBody]);
        }

        Obj record = dict();
        record.setitem(kSubject, subject);
        record.setitem(kSender, sender);
        record.setitem(kBody, body);
        record.setitem(kTime, when);
        return record;
    } catch (PyError& e) {
        failed.take(e);
    }
    if (Except e{failed}) {
        if (!e.matches(m.global("HttpError"))) e.raise();
        report(m, e);
        Obj record = dict();
        for (Lit key : {Lit(kSubject), Lit(kSender), Lit(kBody), Lit(kTime)})
            record.setitem(key, py("Error"));
        return record;
    }
    return none();  // not reached: the try returns or the handler does
}

}  // namespace kestrune::mail
