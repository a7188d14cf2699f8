"""A Gmail service on the real googleapiclient request path, its HTTP layer
replaced by a scripted sequence of responses (no network), and message
resources in the API's shape."""
import base64
import json
from urllib.parse import parse_qs, urlsplit

from googleapiclient.discovery import build
from googleapiclient.http import HttpMockSequence

NOT_FOUND = (404, {"error": {"code": 404, "message": "Requested entity was not found.", "status": "NOT_FOUND"}})


def gmail(*responses):
    """(service, http): each response is (status, JSON body); `http.request_sequence`
    records every request made."""
    http = HttpMockSequence([({"status": str(status)}, json.dumps(body)) for status, body in responses])
    return build("gmail", "v1", http=http, static_discovery=True), http


def requests(http):
    """Path and query parameters of each recorded request."""
    out = []
    for uri, method, _body, _headers in http.request_sequence:
        parts = urlsplit(uri)
        out.append((method, parts.path, parse_qs(parts.query)))
    return out


def b64(data):
    if isinstance(data, str):
        data = data.encode("utf-8")
    return base64.urlsafe_b64encode(data).decode("ascii")


def part(mime, data=None, **extra):
    body = {"size": 0} if data is None else {"size": len(data), "data": b64(data)}
    return {"mimeType": mime, "body": body, **extra}


def message(msg_id, headers=(), parts=None, body=None, mime="text/plain", internal_date="0"):
    """A message resource; `headers` is a list of (name, value) pairs.  With
    `parts` the payload is multipart, else it carries `body` itself."""
    payload = {"mimeType": mime, "headers": [{"name": n, "value": v} for n, v in headers]}
    if parts is not None:
        payload["parts"] = list(parts)
    else:
        payload["body"] = part(mime, body)["body"]
    return {"id": msg_id, "threadId": msg_id, "internalDate": internal_date, "payload": payload}
