"""Text helpers, template filling and snake text: the module against a plain Python reading.

Run with the installed module (pyautogui needs a display):
    xvfb-run -a python bench/bench_text.py
"""
import os
import sys
import time

import quendrolix.kestrune as kestrune

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
import plain_readings as plain  # noqa: E402

SIZE = 1_000_000


# ---- inputs -------------------------------------------------------------------------------

ENGLISH = (
    "Your application 202401234567 for the service \"Building Permit (Renewal)\" is now "
    "Pending Action: please upload the signed letter, then pay the fees. Reference: KAVR/2024 - "
    "Café Müller, İstanbul office.\r\n"
)
ARABIC = (
    "طلبكم رقم ١٢٣٤٥٦٧٨٩٠١٢ لخدمة «تجديد رخصة البناء» بانتظار إجراء: يرجى رفع الخطاب الموقع، "
    "ثم دفع الرسوم؛ هل لديكم استفسار؟ شكراً لكم.\n"
)


def mixed_text(size):
    parts, n = [], 0
    while n < size:
        for chunk in (ENGLISH, ARABIC, ARABIC, ENGLISH, "\xa0\U0001f4e7 ok!\n"):
            parts.append(chunk)
            n += len(chunk)
    return "".join(parts)[:size]


FIELDS = [
    "application_number", "status", "service_name_en", "service_name_ar", "username_en", "username_ar",
    "link_en", "link_ar", "content_message_en", "content_message_ar",
    "complete_application_instruction_en", "complete_application_instruction_ar",
    "required_action_en", "required_action_ar",
]


def template_and_data(size):
    row = (
        "<tr><td>{{application_number}}</td><td>{{status}}</td>"
        "<td>{{service_name_en}}</td><td dir=\"rtl\">{{service_name_ar}}</td>"
        "<td>Dear {{username_en}},</td><td dir=\"rtl\">عزيزي {{username_ar}}،</td>"
        "<td><a href=\"{{link_en}}\">Continue</a> | <a href=\"{{link_ar}}\">متابعة</a></td>"
        "<td>{{content_message_en}}</td><td dir=\"rtl\">{{content_message_ar}}</td>"
        "<td>{{complete_application_instruction_en}}</td>"
        "<td dir=\"rtl\">{{complete_application_instruction_ar}}</td>"
        "<td>{{required_action_en}}{{required_action_ar}}</td><td>{{footer_note}}</td></tr>\n"
    )
    template = "<html><body><table>\n" + row * (size // len(row)) + "</table></body></html>\n"
    data = {
        "application_number": "202401234567",
        "status": "Pending Action",
        "service_name_en": "Building Permit Renewal",
        "service_name_ar": "تجديد رخصة البناء",
        "username_en": "Ahmed Ali",
        "username_ar": "أحمد علي",
        "link_en": "https://portal.invalid/continue?app=202401234567&lang=en",
        "link_ar": "https://portal.invalid/continue?app=202401234567&lang=ar",
        "content_message_en": "Your application needs your action.",
        "content_message_ar": "طلبكم بحاجة إلى إجراء منكم.",
        "complete_application_instruction_en": "Open the link and complete the missing steps.",
        "complete_application_instruction_ar": "افتح الرابط وأكمل الخطوات الناقصة.",
        "required_action_en": "<div class=\"action\"><b>Required action:</b> upload the signed letter.</div>",
        "required_action_ar": "",
    }
    return template, data


# ---- timing -----------------------------------------------------------------------------------

def best_of(func, args, repeat):
    best = float("inf")
    result = None
    for _ in range(repeat):
        start = time.perf_counter()
        result = func(*args)
        best = min(best, time.perf_counter() - start)
    return best, result


def main():
    text = mixed_text(SIZE)
    english_only = (ENGLISH * (SIZE // len(ENGLISH) + 1))[:SIZE]
    template, data = template_and_data(SIZE)
    cases = [
        ("detect_language", plain.detect_language, kestrune.detect_language, (text,), 3),
        ("is_arabic (mixed)", plain.is_arabic, kestrune.is_arabic, (text,), 5),
        ("is_arabic (no Arabic)", plain.is_arabic, kestrune.is_arabic, (english_only,), 5),
        ("clean_text arabic", plain.clean_text, kestrune.clean_text, (text, "arabic"), 3),
        ("clean_text english", plain.clean_text, kestrune.clean_text, (text, "english"), 3),
        ("populate_email_template", plain.populate_email_template, kestrune.populate_email_template, (template, data), 5),
        ("create_vertical_snake_text", plain.create_vertical_snake_text, kestrune.create_vertical_snake_text, (text,), 3),
    ]
    print(f"input: {len(text):,} characters of mixed Arabic and English text; template {len(template):,} characters")
    print(f"{'function':<28} {'plain Python':>14} {'module':>12} {'ratio':>8}")
    for name, reading, native, args, repeat in cases:
        plain_time, expected = best_of(reading, args, repeat)
        native_time, got = best_of(native, args, repeat)
        if got != expected:
            raise SystemExit(f"{name}: results differ")
        print(f"{name:<28} {plain_time * 1e3:>11.2f} ms {native_time * 1e3:>9.2f} ms {plain_time / native_time:>7.1f}x")


if __name__ == "__main__":
    main()
