# Cross build for 32-bit Windows with Debian's mingw-w64: the elementwise
# modules and timer as build/win32/NAME.dll, and the own host as
# build/win32/mexhost.exe with libmx.dll and libmex.dll beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(MINGW_PREFIX i686-w64-mingw32)

# What distinguishes the 32-bit Windows modules.
set(WINDOWS_MODULE_BITS 32)
set(WINDOWS_MODULE_SUFFIX ".dll")
set(WINDOWS_MODULE_ENTRY "_mexFunction")
# An error that the host raises ends the call by unwinding through the
# module's frames with the host's unwinder. A module's own copy of the
# runtime could not resume that unwinding after a cleanup of its own (each
# copy keeps its own registry of DWARF-2 frames), so the 32-bit modules
# have no cleanups: built without C++ exceptions, with unwind tables, they
# are passed through without running destructors, as a Windows host does.
set(WINDOWS_MODULE_COMPILE_OPTIONS -fno-exceptions -fasynchronous-unwind-tables)
# The unwinder of the host process, shared by every library in it (DWARF-2
# exceptions cross library boundaries only through one registry of frames).
set(WINDOWS_GCC_RUNTIME libgcc_s_dw2-1.dll)

include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
