# make dist: the release archives, in build/dist:
#   exactmex-VERSION-windows-x86.zip      the 32-bit Windows modules (build/win32)
#   exactmex-VERSION-windows-x64.zip      the 64-bit Windows modules (build/win64)
#   exactmex-VERSION-linux-x86_64.tar.gz  the Linux modules (build/mexa64)
#   exactmex-VERSION.tar.gz               the Octave package (build/pkg), as it is
#   SHA256SUMS                            their checksums, as sha256sum writes them
# A module archive holds one folder, named like the archive, with each
# module and its help text NAME.m, a README with the install steps for its
# platform (cmake/dist/) and the licence, COPYING. Its modules are the
# deliverable ones the build defines (add_mex_module into build/mexa64), so
# that a new module is in the archives without a second edit; nothing of the
# own host (mexhost.exe and its libraries) and nothing of the tests goes in.
# The files are put together by cmake/dist/make_dist.cmake, which the test
# dist_archives runs too. Included once every module is defined.

set(DIST_DIR ${CMAKE_BINARY_DIR}/dist)
set(DIST_FILES_DIR ${CMAKE_BINARY_DIR}/dist-files)
set(DIST_NAME ${PROJECT_NAME}-${PROJECT_VERSION})

# The deliverable modules, by the Windows build that makes them.
set(DIST_MODULES)
set(DIST_WINDOWS_X86_MODULES)
set(DIST_WINDOWS_X64_MODULES)
get_property(dist_entries GLOBAL PROPERTY MEX_MODULE_GROUPS)
foreach(entry ${dist_entries})
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 directory)
  list(GET parts 1 name)
  get_target_property(output_dir module_${name} LIBRARY_OUTPUT_DIRECTORY)
  if(NOT "${output_dir}" STREQUAL "${MEXA64_DIR}")
    continue()
  endif()
  list(APPEND DIST_MODULES ${name})
  if(directory IN_LIST WINDOWS_32BIT_DIRECTORIES)
    list(APPEND DIST_WINDOWS_X86_MODULES ${name})
  else()
    list(APPEND DIST_WINDOWS_X64_MODULES ${name})
  endif()
endforeach()

# Writes the README of the archive TOP.EXTENSION from README_TEMPLATE and the
# archive's list of files, DIST_FILES_DIR/TOP.EXTENSION.txt (one path a line):
# each module NAME (NAMES...) as DIRECTORY/NAMESUFFIX with its help text, the
# README and the licence.
function(dist_module_archive top extension readme_template readme suffix directory)
  set(names ${ARGN})
  list(LENGTH names DIST_MODULE_COUNT)
  set(DIST_TOP ${top})
  set(files)
  foreach(name ${names})
    list(APPEND files ${directory}/${name}${suffix})
    get_target_property(source_dir module_${name} SOURCE_DIR)
    if(EXISTS ${source_dir}/${name}.m)
      list(APPEND files ${source_dir}/${name}.m)
    endif()
  endforeach()
  configure_file(${readme_template} ${DIST_FILES_DIR}/${top}/${readme} @ONLY)
  list(APPEND files ${DIST_FILES_DIR}/${top}/${readme} ${CMAKE_SOURCE_DIR}/COPYING)
  list(JOIN files "\n" text)
  file(WRITE ${DIST_FILES_DIR}/${top}${extension}.txt "${text}\n")
endfunction()

set(DIST_LINUX_TOP ${DIST_NAME}-linux-x86_64)
dist_module_archive(${DIST_LINUX_TOP} .tar.gz ${CMAKE_SOURCE_DIR}/cmake/dist/README-linux-x86_64.in
                    README .mexa64 ${MEXA64_DIR} ${DIST_MODULES})
set(DIST_MANIFESTS ${DIST_FILES_DIR}/${DIST_LINUX_TOP}.tar.gz.txt)
if(BUILD_WINDOWS)
  set(DIST_WINDOWS_X86_TOP ${DIST_NAME}-windows-x86)
  set(DIST_WINDOWS_X64_TOP ${DIST_NAME}-windows-x64)
  dist_module_archive(${DIST_WINDOWS_X86_TOP} .zip ${CMAKE_SOURCE_DIR}/cmake/dist/README-windows-x86.txt.in
                      README.txt .dll ${WIN32_DIR} ${DIST_WINDOWS_X86_MODULES})
  dist_module_archive(${DIST_WINDOWS_X64_TOP} .zip ${CMAKE_SOURCE_DIR}/cmake/dist/README-windows-x64.txt.in
                      README.txt .mexw64 ${WIN64_DIR} ${DIST_WINDOWS_X64_MODULES})
  list(PREPEND DIST_MANIFESTS ${DIST_FILES_DIR}/${DIST_WINDOWS_X86_TOP}.zip.txt
                              ${DIST_FILES_DIR}/${DIST_WINDOWS_X64_TOP}.zip.txt)
endif()
set(DIST_COPIES)
if(BUILD_OCTAVE_MODULES)
  set(DIST_COPIES ${OCTAVE_PACKAGE_ARCHIVE})
endif()
# The script takes its lists joined with "|".
string(REPLACE ";" "|" DIST_MANIFEST_ARGUMENT "${DIST_MANIFESTS}")
string(REPLACE ";" "|" DIST_COPY_ARGUMENT "${DIST_COPIES}")

# A configuration without the Windows builds or the Octave package cannot
# make the whole release: dist then fails, saying what is missing.
set(dist_missing)
if(NOT BUILD_WINDOWS)
  if(NOT MINGW32_CXX OR NOT MINGW64_CXX)
    list(APPEND dist_missing COMMAND ${CMAKE_COMMAND} -E echo
         "make dist: no Windows files, as the mingw-w64 cross compilers are missing (scripts/deps.sh windows installs them)")
  else()
    list(APPEND dist_missing COMMAND ${CMAKE_COMMAND} -E echo
         "make dist: no Windows files in this configuration (configure with -DWINDOWS_BUILDS=ON)")
  endif()
endif()
if(NOT BUILD_OCTAVE_MODULES)
  list(APPEND dist_missing COMMAND ${CMAKE_COMMAND} -E echo
       "make dist: no Octave package in this configuration (configure with -DBUILD_OCTAVE_MODULES=ON)")
endif()
if(dist_missing)
  add_custom_target(dist ${dist_missing} COMMAND ${CMAKE_COMMAND} -E false VERBATIM)
else()
  add_custom_target(dist
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${DIST_DIR} -DMANIFESTS=${DIST_MANIFEST_ARGUMENT}
            -DCOPIES=${DIST_COPY_ARGUMENT} -P ${CMAKE_SOURCE_DIR}/cmake/dist/make_dist.cmake
    COMMENT "Release archives in ${DIST_DIR}"
    VERBATIM)
  add_dependencies(dist all_modules octave_package windows_win32 windows_win64)
endif()

# The test: the same script writes the archives of this configuration into
# the test's own folder, then each archive is unpacked and its files checked
# against the module lists above. No file of the EXCLUDED_DIRS but the
# modules and their help texts may be inside: the own host's libraries and
# programs, the test modules and the stand-in of the host's BLAS, the
# benchmarks' module.
if(BUILD_TESTS)
  list(JOIN DIST_MODULES "," linux_modules)
  list(JOIN DIST_WINDOWS_X86_MODULES "," x86_modules)
  list(JOIN DIST_WINDOWS_X64_MODULES "," x64_modules)
  set(dist_test_arguments
    -DMAKE_DIST=${CMAKE_SOURCE_DIR}/cmake/dist/make_dist.cmake
    -DOUTPUT=${CMAKE_BINARY_DIR}/tests/dist
    -DMANIFESTS=${DIST_MANIFEST_ARGUMENT}
    -DCOPIES=${DIST_COPY_ARGUMENT}
    -DLICENCE=${CMAKE_SOURCE_DIR}/COPYING
    -DLINUX_ARCHIVE=${DIST_LINUX_TOP}.tar.gz
    -DLINUX_MODULES=${linux_modules}
    -DLINUX_EXCLUDED_DIRS=${CMAKE_BINARY_DIR}/lib,${CMAKE_BINARY_DIR}/bench)
  if(BUILD_WINDOWS)
    # The counts of the modules of each word size are checked against fixed
    # figures, besides the lists, so that a module that changes sides shows.
    list(APPEND dist_test_arguments
      -DX86_ARCHIVE=${DIST_WINDOWS_X86_TOP}.zip
      -DX86_MODULES=${x86_modules}
      -DX86_COUNT=33
      -DX86_EXCLUDED_DIRS=${WIN32_DIR}
      -DX64_ARCHIVE=${DIST_WINDOWS_X64_TOP}.zip
      -DX64_MODULES=${x64_modules}
      -DX64_COUNT=11
      -DX64_EXCLUDED_DIRS=${WIN64_DIR},${WIN64_DIR}-tests)
  endif()
  if(BUILD_OCTAVE_MODULES)
    list(APPEND dist_test_arguments -DPACKAGE_ARCHIVE=${OCTAVE_PACKAGE_ARCHIVE})
  endif()
  add_test(NAME dist_archives
    COMMAND ${CMAKE_COMMAND} ${dist_test_arguments} -P ${CMAKE_SOURCE_DIR}/tests/dist/check_archives.cmake)
endif()
