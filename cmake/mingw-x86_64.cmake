# Cross build for 64-bit Windows with Debian's mingw-w64: the 64-bit
# modules as build/win64/NAME.mexw64, and the own host as
# build/win64/mexhost.exe with libmx.dll and libmex.dll beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MINGW_PREFIX x86_64-w64-mingw32)

# What distinguishes the 64-bit Windows modules.
set(WINDOWS_MODULE_BITS 64)
set(WINDOWS_MODULE_SUFFIX ".mexw64")
set(WINDOWS_MODULE_ENTRY "mexFunction")
set(WINDOWS_GCC_RUNTIME libgcc_s_seh-1.dll)

include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
