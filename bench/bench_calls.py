"""Call overhead of the module's functions against Python defs doing the
same, and a leak run: a million calls of each shape (binding only, argument errors,
real bodies returning and raising) with resident memory read along the way.

Run under a display (the module imports pyautogui):
    xvfb-run -a python3 bench/bench_calls.py
"""
import gc
import os
import sys
import timeit

import quendrolix.kestrune as k


def rss_kib():
    with open("/proc/self/statm") as f:
        pages = int(f.read().split()[1])
    return pages * os.sysconf("SC_PAGE_SIZE") // 1024


def best(stmt, globals_, number):
    return min(timeit.repeat(stmt, globals=globals_, number=number, repeat=5)) / number * 1e9


def py_get_step_value(data_dict, step_name, key):
    return data_dict.get(step_name, {}).get(key, None)


def py_snake(text, wave_length=3):
    return ""


def py_populate(template, data):
    for key, value in data.items():
        template = template.replace("{{" + key + "}}", str(value))
    return template


def overhead():
    g = {"k": k, "py_get_step_value": py_get_step_value, "py_snake": py_snake, "py_populate": py_populate}
    rows = []
    lookup = "{f}(data_dict={{}}, step_name='a', key='b')"
    rows.append(("3 keywords, two lookups", best(lookup.format(f="k.get_step_value"), g, 200_000),
                 best(lookup.format(f="py_get_step_value"), g, 200_000)))
    bad = "try:\n    {f}(data_dict={{}}, step_name='a', bogus='b')\nexcept TypeError:\n    pass"
    rows.append(("argument error", best(bad.format(f="k.get_step_value"), g, 200_000),
                 best(bad.format(f="py_get_step_value"), g, 200_000)))
    rows.append(("2 keywords, empty template", best("k.populate_email_template(template='', data={})", g, 500_000),
                 best("py_populate(template='', data={})", g, 500_000)))
    rows.append(("2 keywords, empty snake text",
                 best("k.create_vertical_snake_text(text='', wave_length=3)", g, 500_000),
                 best("py_snake(text='', wave_length=3)", g, 500_000)))
    print(f"{'call':32} {'module ns':>10} {'def ns':>10} {'module/def':>11}")
    for name, module_ns, def_ns in rows:
        print(f"{name:32} {module_ns:10.1f} {def_ns:10.1f} {module_ns / def_ns:11.2f}")


def leak_run(calls=1_000_000):
    f = k.get_step_value

    def positional():
        f({}, "a", "b")

    def keywords():
        f(key="b", step_name="a", data_dict={})

    def failing():
        try:
            f({}, "a", "b", "c", data_dict=1)
        except TypeError:
            pass

    def missing():
        try:
            f(key="b")
        except TypeError:
            pass

    def template():
        k.populate_email_template(template="Dear {{name}}, {{n}}", data={"name": "x", "n": "1"})

    def raising_body():
        try:
            k.save_html_file(1, "never-written.html")
        except TypeError:
            pass

    def regex_body():
        k.extract_application_number(text="no number here")

    shapes = [positional, keywords, failing, missing, template, raising_body, regex_body]
    gc.collect()
    print(f"resident memory before: {rss_kib()} KiB")
    for shape in shapes:
        readings = []
        for chunk in range(10):
            for _ in range(calls // 10):
                shape()
            gc.collect()
            readings.append(rss_kib())
        print(f"{shape.__name__:12} {calls} calls: KiB after each tenth {readings}")
    print(f"resident memory after: {rss_kib()} KiB")


if __name__ == "__main__":
    print(sys.version.split()[0])
    overhead()
    leak_run(int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000)
