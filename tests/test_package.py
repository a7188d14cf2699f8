"""What the installed package holds and what the extension links against."""
import importlib.metadata
import shutil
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
