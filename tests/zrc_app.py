"""The payment application for the tests: the pages under fixtures/zrc served
under the application's own path ("/ords/f?p=100" and its page numbers) by a
small server on 127.0.0.1 that checks the login, answers the application
search and records every payment it receives."""
import http.server
import json
import pathlib
import threading
from urllib.parse import parse_qs, urlsplit

PAGES = pathlib.Path(__file__).parent / "fixtures" / "zrc"
START_PATH = "/ords/f?p=100"
TILE_CAPTION = "منظومة التحصيل ZRC"
NEW_PAYMENT = "الدفع الجديد"


def row(*cells, link=True, dialog="two-frames"):
    """A transaction row: its cells in order; the first holds the payment
    link unless `link` is false; `dialog` is the variant of the dialog the
    link opens (see cashbox.html)."""
    return {"cells": list(cells), "link": link, "dialog": dialog}


class PaymentApp:
    """State of one run: the account, the transactions of each application,
    the outcome the application gives for each (application, line), and
    what it received."""

    def __init__(self, username, password):
        self.username = username
        self.password = password
        self.password_type = "password"  # the password field's type attribute; None: no attribute
        self.applications = {}  # number -> rows
        self.outcomes = {}      # (number, line) -> "paid" | "already" | "both" | "pending"
        self.logins = []        # (username, password) as received
        self.payments = []      # {"app", "line", "method", "outcome"} as received

    def add(self, number, rows, outcomes=None):
        self.applications[number] = rows
        for line, outcome in (outcomes or {}).items():
            self.outcomes[(number, line)] = outcome

    def pay(self, payment):
        key = (payment.get("app"), payment.get("line"))
        outcome = self.outcomes.get(key, "paid")
        if outcome == "paid":
            self.outcomes[key] = "already"
        self.payments.append(dict(payment, outcome=outcome))
        return outcome

    def paid_lines(self):
        return [(p["app"], p["line"], p["method"]) for p in self.payments]


class _Handler(http.server.BaseHTTPRequestHandler):
    app = None  # set per server

    def log_message(self, *args):
        pass

    def _send(self, status, body=b"", content_type="text/html; charset=utf-8", location=None):
        self.send_response(status)
        if location:
            self.send_header("Location", location)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(body)

    def _page(self, name, **replace):
        text = (PAGES / name).read_text(encoding="utf-8")
        for key, value in replace.items():
            text = text.replace(key, value)
        self._send(200, text.encode("utf-8"))

    def do_GET(self):
        parts = urlsplit(self.path)
        query = parse_qs(parts.query)
        if parts.path == "/ords/f":
            page = query.get("p", [""])[0]
            error = "wrong user name or password" if "error" in query else ""
            if page == "100":
                kind = self.app.password_type
                return self._page("login.html", LOGIN_ERROR=error,
                                  PASSWORD_TYPE="" if kind is None else f' type="{kind}"')
            if page == "100:1":
                return self._page("home.html")
            if page == "100:18":
                return self._page("cashbox.html")
        if parts.path == "/ords/transactions":
            number = query.get("app", [""])[0]
            found = self.app.applications.get(number, [])
            return self._send(200, json.dumps(found).encode("utf-8"), "application/json")
        self._send(404, b"not found")

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length).decode("utf-8")
        if self.path == "/ords/wwv_flow.accept":
            form = parse_qs(body, keep_blank_values=True)
            user = form.get("username", [""])[0]
            password = form.get("password", [""])[0]
            self.app.logins.append((user, password))
            if (user, password) == (self.app.username, self.app.password):
                return self._send(303, location="/ords/f?p=100:1")
            return self._send(303, location="/ords/f?p=100&error=1")
        if self.path == "/ords/pay":
            outcome = self.app.pay(json.loads(body))
            return self._send(200, outcome.encode("utf-8"), "text/plain; charset=utf-8")
        self._send(404, b"not found")


class Server:
    """The application served on 127.0.0.1; `start_url` is the whole start
    address, as the setting holds it."""

    def __init__(self):
        handler = type("Handler", (_Handler,), {})
        self._handler = handler
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()
        self.start_url = f"http://127.0.0.1:{self._server.server_address[1]}{START_PATH}"

    def serve(self, app):
        self._handler.app = app

    def close(self):
        self._server.shutdown()
        self._server.server_close()
