# Builds for Debian's armhf (ARMv7-A, Thumb-2, VFPv3-D16, hard-float) with the
# host's clang and lld against the armhf root file system that scripts/armhf.sh
# makes: headers, C runtime, libgcc and libstdc++ all come from that root, so
# the module needs no glibc newer than the root's.
#
# CMake is not put into cross-compiling mode: the armhf interpreter it asks for
# the Python paths and the extension suffix is the build's own venv python, a
# wrapper that runs it under qemu on this host, so configuring needs no
# emulator; the compiler target and the sysroot alone make the code armhf.
#
# KESTRUNE_ARMHF_ROOT (environment) names the root.
if(NOT DEFINED ENV{KESTRUNE_ARMHF_ROOT})
  message(FATAL_ERROR "KESTRUNE_ARMHF_ROOT must name the armhf root file system")
endif()
set(CMAKE_SYSROOT "$ENV{KESTRUNE_ARMHF_ROOT}")

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET arm-linux-gnueabihf)
set(CMAKE_CXX_COMPILER_TARGET arm-linux-gnueabihf)
# Debian's armhf baseline.
set(_armhf_flags "-march=armv7-a -mfpu=vfpv3-d16 -mfloat-abi=hard -mthumb")
set(CMAKE_C_FLAGS_INIT "${_armhf_flags}")
set(CMAKE_CXX_FLAGS_INIT "${_armhf_flags}")
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-fuse-ld=lld")
endforeach()
