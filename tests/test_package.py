"""What the installed package holds and what the extension links against."""
import importlib.metadata
import pathlib
import re
import shutil
import struct
import subprocess
import sys

import pytest


def test_installed_files_hold_no_sources(kestrune):
    files = [str(f) for f in importlib.metadata.files("quendrolix-kestrune")]
    package_files = [f for f in files if f.startswith("quendrolix/")]
    assert any(f.startswith("quendrolix/kestrune.") and f.endswith((".so", ".pyd")) for f in package_files)
    assert not [f for f in package_files if f.endswith((".cpp", ".hpp", ".h", ".txt", ".cmake"))]
    assert kestrune.__spec__.origin.endswith((".so", ".pyd"))
    assert kestrune.__name__ == "quendrolix.kestrune"


@pytest.mark.skipif(not sys.platform.startswith("linux") or not shutil.which("readelf"),
                    reason="ELF dynamic section, Linux only")
def test_links_only_the_c_library_and_loader(kestrune):
    out = subprocess.run(["readelf", "-d", kestrune.__spec__.origin], capture_output=True, text=True,
                         check=True).stdout
    needed = sorted(line.split("[", 1)[1].rstrip("]") for line in out.splitlines() if "(NEEDED)" in line)
    allowed = ("libc.so", "libpthread.so", "ld-linux", "ld-linux-x86-64.so", "ld-linux-armhf.so",
               "ld-linux-aarch64.so")
    assert needed and all(name.startswith(allowed) for name in needed), needed
    symbols = subprocess.run(["readelf", "--dyn-syms", "-W", kestrune.__spec__.origin], capture_output=True,
                             text=True, check=True).stdout
    exported = [line.split()[-1] for line in symbols.splitlines()
                if (" GLOBAL " in line or " WEAK " in line) and " UND " not in line]
    assert exported == ["PyInit_kestrune"], exported


def pe_imports_and_exports(path):
    """The DLL names a PE32+ image imports and the names it exports, read from
    its import and export directories."""
    data = pathlib.Path(path).read_bytes()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    assert data[pe:pe + 4] == b"PE\0\0"
    machine, sections, _, _, _, optional_size = struct.unpack_from("<HHIIIH", data, pe + 4)
    optional = pe + 24
    assert (machine, struct.unpack_from("<H", data, optional)[0]) == (0x8664, 0x20B)  # x86-64, PE32+
    table = optional + optional_size
    spans = [struct.unpack_from("<IIII", data, table + 40 * i + 8) for i in range(sections)]

    def offset(rva):
        for size, address, raw_size, raw in spans:
            if address <= rva < address + max(size, raw_size):
                return raw + rva - address
        raise AssertionError(f"RVA {rva:#x} in no section")

    def text(rva):
        start = offset(rva)
        return data[start:data.index(b"\0", start)].decode("ascii")

    export_rva, import_rva = (struct.unpack_from("<I", data, optional + 112 + 8 * i)[0] for i in range(2))
    imported = []
    entry = offset(import_rva)
    while struct.unpack_from("<5I", data, entry) != (0,) * 5:
        imported.append(text(struct.unpack_from("<I", data, entry + 12)[0]))
        entry += 20
    count, names = struct.unpack_from("<I4xI", data, offset(export_rva) + 24)
    exported = [text(struct.unpack_from("<I", data, offset(names) + 4 * i)[0]) for i in range(count)]
    return imported, exported


@pytest.mark.skipif(sys.platform != "win32", reason="PE import and export tables, Windows only")
def test_imports_only_the_interpreter_kernel32_and_the_c_runtime(kestrune):
    imported, exported = pe_imports_and_exports(kestrune.__spec__.origin)
    lowered = [name.lower() for name in imported]
    assert "python311.dll" in lowered and "kernel32.dll" in lowered, imported
    # the universal runtime's sets only: no vcruntime140, whose C++ runtime is linked in
    runtime = re.compile(r"api-ms-win-crt-[a-z]+-l1-1-0\.dll")
    assert [name for name in lowered if name not in ("python311.dll", "kernel32.dll")
            and not runtime.fullmatch(name)] == []
    assert exported == ["PyInit_kestrune"]
