# The Windows files, made by two cross builds of this same source tree with
# Debian's mingw-w64 (cmake/mingw-i686.cmake, cmake/mingw-x86_64.cmake):
#   build/win32  NAME.dll of the 32-bit modules, mexhost.exe and its libraries
#   build/win64  NAME.mexw64 of the 64-bit modules, mexhost.exe and its libraries
#   build/win64-tests  the 64-bit test modules and the stand-in of the host's
#                BLAS (libmwblas.dll) that the Windows tests use
# Built with the rest when both cross compilers are present; the sanitizer
# build makes none.
find_program(MINGW32_CXX i686-w64-mingw32-g++-win32)
find_program(MINGW64_CXX x86_64-w64-mingw32-g++-win32)
option(WINDOWS_BUILDS "Cross-build the Windows files where the mingw-w64 compilers are present" ON)
set(BUILD_WINDOWS OFF)
if(WINDOWS_BUILDS AND MINGW32_CXX AND MINGW64_CXX AND NOT SANITIZE AND NOT FUZZ)
  set(BUILD_WINDOWS ON)
endif()

set(WIN32_DIR ${CMAKE_BINARY_DIR}/win32)
set(WIN64_DIR ${CMAKE_BINARY_DIR}/win64)

if(BUILD_WINDOWS)
  include(ExternalProject)
  foreach(flavour win32 win64)
    if(flavour STREQUAL win32)
      set(toolchain ${CMAKE_SOURCE_DIR}/cmake/mingw-i686.cmake)
    else()
      set(toolchain ${CMAKE_SOURCE_DIR}/cmake/mingw-x86_64.cmake)
    endif()
    ExternalProject_Add(windows_${flavour}
      SOURCE_DIR ${CMAKE_SOURCE_DIR}
      PREFIX ${CMAKE_BINARY_DIR}/cross/${flavour}
      BINARY_DIR ${CMAKE_BINARY_DIR}/cross/${flavour}/build
      CMAKE_ARGS
        -DCMAKE_TOOLCHAIN_FILE=${toolchain}
        -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
        -DWINDOWS_OUTPUT_DIR=${CMAKE_BINARY_DIR}/${flavour}
        -DWINDOWS_TEST_OUTPUT_DIR=${CMAKE_BINARY_DIR}/${flavour}-tests
      BUILD_ALWAYS ON
      INSTALL_COMMAND "")
  endforeach()
endif()
