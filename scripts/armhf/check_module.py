"""Checks the armhf extension in a wheel with readelf and prints what it found:
ELF32 for ARM, EABI version 5 with the hard-float calling convention, only
PyInit_kestrune exported, no glibc symbol version newer than Debian 11's
(2.31), and NEEDED only libc, libpthread and the dynamic loader.

Usage: python3 check_module.py WHEEL
Exits non-zero, naming every failed check, when one fails.
"""
import re
import subprocess
import sys
import tempfile
import zipfile

NEWEST_GLIBC = (2, 31)
ALLOWED_NEEDED = {"libc.so.6", "libpthread.so.0", "ld-linux-armhf.so.3"}
EXPORTS = ["PyInit_kestrune"]


def readelf(*args):
    return subprocess.run(["readelf", "-W", *args], capture_output=True, text=True, check=True).stdout


def field(header, name):
    match = re.search(rf"^\s*{name}:\s*(.*)$", header, re.M)
    return match.group(1).strip() if match else ""


def check(path):
    failures = []
    header = readelf("-h", path)
    elf_class, machine, flags = field(header, "Class"), field(header, "Machine"), field(header, "Flags")
    attributes = readelf("-A", path)
    vfp_args = field(attributes, "Tag_ABI_VFP_args")
    needed = re.findall(r"\(NEEDED\)\s+Shared library: \[(.*?)\]", readelf("-d", path))
    exported = []
    for line in readelf("--dyn-syms", path).splitlines():
        cols = line.split()
        # Num: Value Size Type Bind Vis Ndx Name
        if len(cols) >= 8 and cols[4] in ("GLOBAL", "WEAK") and cols[6] != "UND":
            exported.append(cols[7].split("@")[0])
    glibc = sorted({tuple(int(p) for p in v.split(".")) for v in re.findall(r"GLIBC_([0-9.]+)", readelf("-V", path))})
    newest = ".".join(map(str, glibc[-1])) if glibc else "none"

    print(f"class: {elf_class}; machine: {machine}")
    print(f"flags: {flags}; VFP arguments: {vfp_args}")
    print(f"NEEDED: {', '.join(needed)}")
    print(f"exported: {', '.join(exported)}")
    print(f"newest GLIBC symbol version: {newest}")

    if elf_class != "ELF32":
        failures.append(f"class is {elf_class}, not ELF32")
    if machine != "ARM":
        failures.append(f"machine is {machine}, not ARM")
    if "Version5 EABI" not in flags or "hard-float ABI" not in flags:
        failures.append(f"flags {flags!r} are not EABI version 5, hard-float")
    if vfp_args != "VFP registers":
        failures.append(f"floating-point arguments are passed in {vfp_args or 'core registers'}")
    if not needed or set(needed) - ALLOWED_NEEDED:
        failures.append(f"NEEDED beyond libc, libpthread and the loader: {sorted(set(needed) - ALLOWED_NEEDED)}")
    if exported != EXPORTS:
        failures.append(f"exports {exported}, not only PyInit_kestrune")
    if glibc and glibc[-1] > NEWEST_GLIBC:
        failures.append(f"needs GLIBC_{newest}, newer than {'.'.join(map(str, NEWEST_GLIBC))}")
    return failures


def main(wheel):
    with zipfile.ZipFile(wheel) as archive, tempfile.TemporaryDirectory() as tmp:
        modules = [n for n in archive.namelist() if re.fullmatch(r"quendrolix/kestrune\..*\.so", n)]
        if len(modules) != 1:
            sys.exit(f"check_module: expected one quendrolix/kestrune.*.so in {wheel}, found {modules}")
        print(f"{modules[0]}:")
        failures = check(archive.extract(modules[0], tmp))
    for failure in failures:
        print(f"FAILED: {failure}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main(sys.argv[1])
