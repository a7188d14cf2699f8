/* A stand-in for Windows' bcryptprimitives.dll, for the wine test prefix only
 * (never shipped): wine 8.0 lacks the DLL, and cryptography's Rust extension
 * (google-auth) imports ProcessPrng from it.  It fills the buffer from the
 * system's random generator, RtlGenRandom (advapi32's SystemFunction036), and
 * like Windows' own always reports success. */
#include <windows.h>
#include <ntsecapi.h>

__declspec(dllexport) BOOL WINAPI ProcessPrng(PBYTE data, SIZE_T size)
{
    while (size > 0) {
        ULONG chunk = size > 0x40000000 ? 0x40000000 : (ULONG)size;
        RtlGenRandom(data, chunk);
        data += chunk;
        size -= chunk;
    }
    return TRUE;
}
