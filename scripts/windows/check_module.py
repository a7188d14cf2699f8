"""Checks the Windows extension in a wheel with MinGW's objdump and prints
what it found: a PE32+ DLL for x86-64, importing only the interpreter's
python311.dll, KERNEL32.dll and the universal C runtime through its
api-ms-win-crt-*-l1-1-0 sets (no vcruntime140: the C++ runtime is linked
in), and exporting only PyInit_kestrune.

Usage: python3 check_module.py WHEEL
Exits non-zero, naming every failed check, when one fails.
"""
import re
import subprocess
import sys
import tempfile
import zipfile

OBJDUMP = "x86_64-w64-mingw32-objdump"
MODULE = "quendrolix/kestrune.cp311-win_amd64.pyd"
REQUIRED = {"python311.dll", "kernel32.dll"}
RUNTIME = re.compile(r"api-ms-win-crt-[a-z]+-l1-1-0\.dll")
EXPORTS = ["PyInit_kestrune"]


def check(path):
    failures = []
    headers = subprocess.run([OBJDUMP, "-p", path], capture_output=True, text=True, check=True).stdout
    file_format = re.search(r"file format (\S+)", headers)
    file_format = file_format.group(1) if file_format else "unknown"
    magic = re.search(r"^Magic\s+(.*)$", headers, re.M)
    magic = " ".join(magic.group(1).split()) if magic else "none"
    characteristics = re.search(r"^Characteristics\s+\S+\s*\n((?:\s+\S.*\n)*)", headers, re.M)
    characteristics = characteristics.group(1) if characteristics else ""
    imported = re.findall(r"DLL Name: (\S+)", headers)
    # The export table lists the exported names under [Ordinal/Name Pointer] Table.
    table = headers.split("[Ordinal/Name Pointer] Table", 1)
    exported = re.findall(r"^\s+\[\s*\d+\]\s+(\S+)\s*$", table[1].split("\n\n", 1)[0], re.M) if len(table) > 1 else []

    print(f"format: {file_format}; magic: {magic}")
    print(f"imports: {', '.join(imported)}")
    print(f"exports: {', '.join(exported)}")

    if file_format != "pei-x86-64" or not magic.startswith("020b"):
        failures.append(f"not a PE32+ x86-64 image (format {file_format}, magic {magic})")
    if "DLL" not in characteristics:
        failures.append("not a DLL")
    lowered = {name.lower() for name in imported}
    if not REQUIRED <= lowered:
        failures.append(f"does not import {sorted(REQUIRED - lowered)}")
    others = sorted(name for name in imported if name.lower() not in REQUIRED and not RUNTIME.fullmatch(name.lower()))
    if others:
        failures.append(f"imports beyond python311, KERNEL32 and the C runtime: {others}")
    if exported != EXPORTS:
        failures.append(f"exports {exported}, not only PyInit_kestrune")
    return failures


def main(wheel):
    with zipfile.ZipFile(wheel) as archive, tempfile.TemporaryDirectory() as tmp:
        modules = [n for n in archive.namelist() if re.fullmatch(r"quendrolix/kestrune\..*", n)]
        if modules != [MODULE]:
            sys.exit(f"check_module: expected only {MODULE} in {wheel}, found {modules}")
        print(f"{MODULE}:")
        failures = check(archive.extract(MODULE, tmp))
    for failure in failures:
        print(f"FAILED: {failure}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main(sys.argv[1])
