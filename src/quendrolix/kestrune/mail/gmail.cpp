// Gmail reader: authorisation, the inbox listing and the reading of one
// message, all through the Google API client the namespace holds.
#include "gmail.hpp"
#include "constants.hpp"

namespace kestrune::mail {
namespace {

using namespace python;

Obj bit_or(const Obj& a, const Obj& b) { return Obj::steal(PyNumber_Or(a.get(), b.get())); }

// Writes the token text to "token.json", created readable and writable by
// the owner alone: the mode is given to the call that creates the file, so
// no other user can open it at any moment.  The file object is the
// platform's text mode ("w", default encoding), as open() would give.
void write_token(Module m, const Obj& token_text) {
    Obj os = m.global("os");
    Obj flags = bit_or(bit_or(os.attr("O_WRONLY"), os.attr("O_CREAT")), os.attr("O_TRUNC"));
    // Windows: keep the C runtime out of line-end translation; the text
    // layer does it, as for a file opened with open().
    if (os.hasattr("O_BINARY")) flags = bit_or(flags, os.attr("O_BINARY"));
    Obj fd = os.call("open", text::kTokenFile, flags, text::kOwnerOnly);

    Obj file;
    try {
        file = os.call("fdopen", fd, text::kWriteMode);
    } catch (const PyError&) {
        Caught e;
        os.call("close", fd);
        e.reraise();
    }
    try {
        file.call("write", token_text);
    } catch (const PyError&) {
        Caught e;
        file.call("close");
        e.reraise();
    }
    file.call("close");
}

// The line printed for an API error.
void report(Module m, const Caught& e) { m.print(cat(text::kErrorLine, e.value())); }

// service.users().messages()
Obj messages_of(const Obj& service) { return service.call("users").call("messages"); }

// Value of the first header called `name` (exact case), else `fallback`.
Obj header(const Obj& headers, const char* name, const char* fallback) {
    for (Obj h : iterate(headers))
        if (h[text::kName] == name) return h[text::kValue];
    return py(fallback);
}

// Text of a message body: Base64 "data" decoded as UTF-8, undecodable bytes
// becoming replacement characters; a body without "data" is empty.
Obj body_text(Module m, const Obj& body) {
    if (!contains(body, py(text::kData))) return py("");
    Obj raw = m.global("base64").call("urlsafe_b64decode", body[text::kData]);
    return raw.call("decode", text::kUtf8, text::kReplace);
}

}  // namespace

// authenticate_gmail()
Obj authenticate_gmail(Module m) {
    Obj creds;
    if (truthy(m.global("os").attr("path").call("exists", text::kTokenFile))) {
        creds = m.global("Credentials").call("from_authorized_user_file", text::kTokenFile, m.global("SCOPES"));
    } else {
        Obj flow = m.global("InstalledAppFlow")
                       .call("from_client_secrets_file", text::kClientSecretsFile, m.global("SCOPES"));
        creds = flow.call("run_local_server", kw("port", 0));
        write_token(m, creds.call("to_json"));
    }
    return m.global("build")(text::kApiName, text::kApiVersion, kw("credentials", creds));
}

// list_messages(service, max_results=5)
Obj list_messages(Module m, Obj service, Obj max_results) {
    try {
        Obj results = messages_of(service)
                          .call("list", kw("userId", text::kUserMe), kw("maxResults", max_results),
                                kw("labelIds", list(text::kInboxLabel)))
                          .call("execute");
        return results.call("get", text::kMessages, list());
    } catch (const PyError&) {
        Caught e;
        if (!e.is(m.global("HttpError"))) e.reraise();
        report(m, e);
        return list();
    }
}

// get_message_details(service, msg_id)
Obj get_message_details(Module m, Obj service, Obj msg_id) {
    try {
        Obj message = messages_of(service).call("get", kw("userId", text::kUserMe), kw("id", msg_id)).call("execute");
        Obj headers = message[text::kPayload][text::kHeaders];
        Obj subject = header(headers, text::kSubjectHeader, text::kNoSubject);
        Obj sender = header(headers, text::kFromHeader, text::kNoSender);

        Obj millis = m.global("int")(message[text::kInternalDate]);
        Obj seconds = Obj::steal(PyNumber_TrueDivide(millis.get(), py(text::kMillisecondsPerSecond).get()));
        Obj when = m.global("datetime").call("fromtimestamp", seconds).call("strftime", text::kTimeFormat);

        Obj payload = message[text::kPayload];
        Obj body;
        if (contains(payload, py(text::kParts))) {
            body = py("");
            for (Obj part : iterate(payload[text::kParts])) {
                if (part[text::kMimeType] == text::kTextPlain) {
                    body = body_text(m, part[text::kBody]);
                    break;
                }
            }
        } else {
            body = body_text(m, payload[text::kBody]);
        }

        Obj record = dict();
        record.setitem(text::kSubject, subject);
        record.setitem(text::kSender, sender);
        record.setitem(text::kBody, body);
        record.setitem(text::kTime, when);
        return record;
    } catch (const PyError&) {
        Caught e;
        if (!e.is(m.global("HttpError"))) e.reraise();
        report(m, e);
        Obj record = dict();
        for (const char* key : {text::kSubject, text::kSender, text::kBody, text::kTime})
            record.setitem(key, py(text::kError));
        return record;
    }
}

}  // namespace kestrune::mail
