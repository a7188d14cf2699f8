# Cross-builds for CPython 3.11 on Windows x86-64 with Debian's MinGW-w64 GCC
# (its win32 thread model: no winpthread DLL), linking the universal C runtime
# as python.exe does.
#
# KESTRUNE_WINDOWS_SDK (environment) names the folder scripts/windows.sh
# fills: include/ (CPython 3.11's Include/ and PC/pyconfig.h),
# libpython311.dll.a (the import library made from the interpreter's
# python311.dll), bin/python3.11-config and ucrt.specs (the compiler's specs
# with the universal runtime in place of msvcrt).
#
# In cross mode FindPython asks a configuration tool for the target's
# extension suffix and libraries, looking first under Python_ROOT_DIR: the SDK
# folder holds bin/python3.11-config (python-config.sh beside this file), which
# answers for CPython 3.11 on Windows x86-64; the host's own would give the
# Linux suffix and -ldl.  The headers and the import library are named outright.
if(NOT DEFINED ENV{KESTRUNE_WINDOWS_SDK})
  message(FATAL_ERROR "KESTRUNE_WINDOWS_SDK must name the folder with CPython's Windows headers and import library")
endif()
set(_sdk "$ENV{KESTRUNE_WINDOWS_SDK}")

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-win32)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# _UCRT: the MinGW headers declare the universal runtime's functions.
set(_crt_flags "-specs=${_sdk}/ucrt.specs -D_UCRT")
set(CMAKE_C_FLAGS_INIT "${_crt_flags}")
set(CMAKE_CXX_FLAGS_INIT "${_crt_flags}")
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-specs=${_sdk}/ucrt.specs")
endforeach()

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "${_sdk}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(Python_INCLUDE_DIR "${_sdk}/include" CACHE PATH "CPython 3.11's Windows headers")
set(Python_LIBRARY "${_sdk}/libpython311.dll.a" CACHE FILEPATH "import library of python311.dll")
set(Python_ROOT_DIR "${_sdk}" CACHE PATH "where FindPython looks first")
