"""Notification parser against a plain Python reading of the same steps.

Both parse the same 10,000 generated notification bodies with `print`
silenced in their namespaces and the same `clean_text`.  Run with a display
(the module imports pyautogui):

    xvfb-run -a python bench/bench_parser.py
"""
import random
import re
import sys
import time
import types

import quendrolix.kestrune as kestrune

BODIES = 10_000
ROUNDS = 7


def _python_clean_text(text, language):
    if language == "arabic":
        text = re.sub("[^\\u0600-\\u06FF\\u0660-\\u0669\\u061B\\u061F\\u0621-\\u064A\\s,.،؛!-]", "", text)
    elif language == "english":
        text = re.sub(r"[^a-zA-Z0-9\s,.?!-]", "", text)
    return text.strip()


def _clean_text():
    try:
        kestrune.clean_text("a", "english")
        return kestrune.clean_text
    except NotImplementedError:
        return _python_clean_text


# The plain reading, written the way a script would: module-level names looked
# up at each use.  Its status pattern stops at the end of the line, like the
# module's, so both do the same work.
plain = types.ModuleType("plain")
plain.re = re
plain.print = lambda *a, **k: None
exec(
    '''
def extract_email_data(email_text):
    email_text = email_text.replace("\\r\\n", "\\n")
    extracted_data = {
        "application_number": None, "status": None,
        "service_name_en": None, "service_name_ar": None,
        "username_en": None, "username_ar": None,
        "link_en": None, "link_ar": None,
        "content_message_en": None, "content_message_ar": None,
        "complete_application_instruction_en": None,
        "complete_application_instruction_ar": None,
        "required_action_en": None, "required_action_ar": None,
    }
    details = {
        "application_number": r"Application Number: (\\d+)",
        "status": r"Status is ([\\w\\t\\x1f \\xa0\\u1680\\u2000-\\u200a\\u202f\\u205f\\u3000]+)",
        "service_name_en": r"Service Name: ([^\\n]+)",
        "service_name_ar": r"اسم الخدمة: ([^\\n]+)",
        "username_en": r"Hello ([^,]+),",
        "username_ar": r"أهلاً بك\\s*([^،,]+)\\s*[،,]",
    }
    link_patterns = {
        "link_en": [
            r"please click on: (https?://[^\\s]+)",
            r"kindly click on: (https?://[^\\s]+)",
            r"kindly complete the payment (https?://[^\\s]+)",
            r"kindly complete the payment: (https?://[^\\s]+)",
        ],
        "link_ar": [
            r"يُرجى زيارة: (https?://[^\\s]+)",
            r"عبر زيارة: (https?://[^\\s]+)",
            r"الدفع عبر الرابط التالي: (https?://[^\\s]+)",
        ],
    }
    matches = {key: re.search(pattern, email_text) for key, pattern in details.items()}
    print(matches["username_ar"])
    for key, match in matches.items():
        if match:
            extracted_data[key] = match.group(1).strip()
    for key, patterns in link_patterns.items():
        for pattern in patterns:
            match = re.search(pattern, email_text)
            if match:
                extracted_data[key] = match.group(1).strip()
                break
    if extracted_data["username_en"]:
        pattern = f"Hello {re.escape(extracted_data['username_en'])},(.+?)Service Name:"
        match = re.search(pattern, email_text, re.DOTALL)
        if match:
            extracted_data["content_message_en"] = clean_text(match.group(1).strip(), "english")
            print(extracted_data["content_message_en"])
    if extracted_data["username_ar"]:
        print(extracted_data["username_ar"])
        pattern = f"أهلاً بك {re.escape(extracted_data['username_ar'])}،(.+?)اسم الخدمة:"
        match = re.search(pattern, email_text, re.DOTALL)
        if match:
            content = clean_text(match.group(1).strip(), "arabic")
            extracted_data["content_message_ar"] = re.sub(r"\\s+", " ", content).strip()
            print(extracted_data["content_message_ar"])
    if extracted_data["status"] and "Pending Action" in extracted_data["status"]:
        extracted_data["required_action_en"] = "<div><strong>Required Action:</strong> You need to complete the application details in order to proceed.</div>"
        extracted_data["required_action_ar"] = "<div><strong>الإجراء المطلوب:</strong> يُرجى استكمال المعاملة لمتابعة تقديم طلبك.</div>"
    else:
        extracted_data["required_action_en"] = ""
        extracted_data["required_action_ar"] = ""
    if extracted_data["application_number"]:
        match = re.search(r"(To complete your application|For more information)(.+?)http", email_text, re.DOTALL)
        if match:
            extracted_data["complete_application_instruction_en"] = f"{match.group(1)}{match.group(2)}".strip()
        match = re.search(r"(لمزيد من المعلومات|لاستكمال الطلب)(.+?)http", email_text, re.DOTALL)
        if match:
            extracted_data["complete_application_instruction_ar"] = f"{match.group(1)}{match.group(2)}".strip()
    return extracted_data
''',
    plain.__dict__,
)

STATUSES = ["Pending Action", "Approved", "Rejected", "Under Review"]
NAMES_EN = ["Guest", "Ahmed Ali", "Sara (2", "J. Smith", "Omar+Co"]
NAMES_AR = ["محمد", "سارة علي", "أحمد", "ليلى"]
SERVICES = ["Plot Survey", "Land Registration", "Building Permit"]


def generate(n, seed=7):
    rng = random.Random(seed)
    bodies = []
    for i in range(n):
        eol = "\r\n" if i % 3 == 0 else "\n"
        lines = [
            f"Hello {rng.choice(NAMES_EN)},",
            f"Your application has been updated. Status is {rng.choice(STATUSES)}.",
            f"To complete your application, kindly click on: https://portal.invalid/app/{i}",
            f"Application Number: {rng.randrange(10**11, 10**12)}",
            f"Service Name: {rng.choice(SERVICES)}",
            "",
            f"أهلاً بك {rng.choice(NAMES_AR)}،",
            "تم تحديث طلبك.",
            "لاستكمال الطلب يُرجى زيارة: https://portal.invalid/ar/" + str(i),
            "اسم الخدمة: مسح الأرض",
        ]
        bodies.append(eol.join(lines))
    return bodies


def timed(parse, bodies):
    start = time.perf_counter()
    for body in bodies:
        parse(body)
    return time.perf_counter() - start


def main():
    bodies = generate(BODIES)
    clean = _clean_text()
    plain.clean_text = clean
    saved = dict(vars(kestrune))
    kestrune.print = plain.print
    kestrune.clean_text = clean
    try:
        for body in bodies[:200]:
            assert kestrune.extract_email_data(body) == plain.extract_email_data(body)
        # Rounds alternate between the two; the best round of each counts.
        module_time = plain_time = float("inf")
        for _ in range(ROUNDS):
            module_time = min(module_time, timed(kestrune.extract_email_data, bodies))
            plain_time = min(plain_time, timed(plain.extract_email_data, bodies))
    finally:
        for name in ("print", "clean_text"):
            if name in saved:
                setattr(kestrune, name, saved[name])
            else:
                delattr(kestrune, name)
    print(f"clean_text: {'module' if clean is not _python_clean_text else 'Python stand-in'}")
    print(f"module: {module_time * 1e6 / BODIES:8.2f} us/body")
    print(f"plain : {plain_time * 1e6 / BODIES:8.2f} us/body")
    print(f"module / plain = {module_time / plain_time:.3f}")


if __name__ == "__main__":
    sys.exit(main())
