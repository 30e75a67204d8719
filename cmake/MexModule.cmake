# Modules are built for two hosts from the same sources:
#   build/mexa64/NAME.mexa64     the own host (and MATLAB's Linux binary
#                                interface): links the own host's libmx and libmex
#   build/octave/NAME.mex        GNU Octave: compiled against Octave's installed
#                                headers (EXACTMEX_OCTAVE selects them)
#   build/octave-native/NAME.oct GNU Octave's native function interface, which
#                                spares the copies that Octave makes of every
#                                MEX argument and result (see add_mex_module)
# and, in the Windows cross builds of the same tree, for Windows hosts
# (cmake/WindowsModule.cmake): build/win32/NAME.dll or build/win64/NAME.mexw64.
# The two MEX files for Linux export only mexFunction, under the symbol
# version MEX, and bind their own symbols first (-Bsymbolic). That binds only
# the module's own definitions: a symbol it takes from a linked library is
# still looked up in the host's global scope first, so a module that must
# reach one particular library under names the host also defines (the ILP64
# BLAS) loads it itself (see linalg/ilp64_blas.cc).

set(OCTAVE_MODULE_DIR ${CMAKE_BINARY_DIR}/octave)
set(OCTAVE_NATIVE_DIR ${CMAKE_BINARY_DIR}/octave-native)
option(BUILD_OCTAVE_MODULES "Build every module for GNU Octave too" ON)
if(SANITIZE OR FUZZ OR WIN32)
  # Octave does not carry the sanitizer runtime, nor run on the Windows builds.
  set(BUILD_OCTAVE_MODULES OFF)
endif()

# Every module links only the code that it uses: its sources and the object
# sets it links are compiled with each function and each datum in a section
# of its own, and the link drops every section that the module's exports
# (mexFunction, or Octave's installer) do not reach, so that a module carries
# none of the fast paths and routines of its object set that other modules
# use. Applied to every flavour, the Windows ones and the Octave package's
# build too (cmake/OctavePackage.cmake takes a target's options as they are).
set(MODULE_SECTION_COMPILE_OPTIONS -ffunction-sections -fdata-sections)
set(MODULE_SECTION_LINK_OPTIONS -Wl,--gc-sections)

# The directories whose modules the Windows builds make 32-bit (NAME.dll);
# the modules of every other directory are 64-bit (NAME.mexw64). The release
# archives (cmake/Dist.cmake) sort the modules by it too.
set(WINDOWS_32BIT_DIRECTORIES elementwise timer)

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/WindowsModule.cmake)
else()
  # The threads of the opt-in parallel mode (gateway/parallel.h), which the
  # Windows builds leave out.
  find_package(Threads REQUIRED)
endif()

if(BUILD_OCTAVE_MODULES)
  find_program(MKOCTFILE mkoctfile REQUIRED)
  execute_process(COMMAND ${MKOCTFILE} -p OCTINCLUDEDIR OUTPUT_VARIABLE OCTAVE_INCLUDE_DIR
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${MKOCTFILE} -p OCTLIBDIR OUTPUT_VARIABLE OCTAVE_LIBRARY_DIR
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  find_library(OCTINTERP_LIBRARY octinterp PATHS ${OCTAVE_LIBRARY_DIR} REQUIRED NO_DEFAULT_PATH)
  find_library(OCTAVE_LIBRARY octave PATHS ${OCTAVE_LIBRARY_DIR} REQUIRED NO_DEFAULT_PATH)
endif()

set(MEX_EXPORT_MAP ${CMAKE_SOURCE_DIR}/cmake/mexfunction.map)
set(OCT_EXPORT_MAP ${CMAKE_SOURCE_DIR}/cmake/octfunction.map)

function(set_module_properties target)
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${MEX_EXPORT_MAP})
  target_compile_options(${target} PRIVATE ${MODULE_SECTION_COMPILE_OPTIONS})
  target_link_options(${target} PRIVATE
    -Wl,--version-script=${MEX_EXPORT_MAP}
    -Wl,-Bsymbolic
    ${MODULE_SECTION_LINK_OPTIONS})
  target_link_libraries(${target} PRIVATE Threads::Threads)
  # In the fuzzing build the sanitizer runtime is part of the fuzzer
  # program, so the modules leave its symbols to be found there.
  if(NOT FUZZ)
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# Compiles the target against Octave's installed headers (both as <mex.h>
# and as <octave/oct.h>).
function(use_octave_headers target)
  target_compile_definitions(${target} PRIVATE EXACTMEX_OCTAVE)
  get_filename_component(octave_include_parent ${OCTAVE_INCLUDE_DIR} DIRECTORY)
  target_include_directories(${target} SYSTEM PRIVATE ${OCTAVE_INCLUDE_DIR} ${octave_include_parent})
endfunction()

# Compiles the target for the native host layer (gateway/hostlayer_native.h).
function(use_octave_native_host_layer target)
  target_compile_definitions(${target} PRIVATE EXACTMEX_OCTAVE_NATIVE)
  get_filename_component(octave_include_parent ${OCTAVE_INCLUDE_DIR} DIRECTORY)
  target_include_directories(${target} SYSTEM PRIVATE ${OCTAVE_INCLUDE_DIR} ${octave_include_parent})
endfunction()

# The host layer (gateway/hostlayer.h) of each host: one implementation per
# host, linked into the modules built for it. The MEX hosts share the inline
# operations of gateway/hostlayer_mex.h; in Octave the layer reaches
# Octave's own function files through gateway/octave_own_function.cc.
set(HOST_LAYER_SOURCES_MEX ${CMAKE_SOURCE_DIR}/gateway/hostlayer_mex.cc)
set(HOST_LAYER_SOURCES_OCTAVE_MEX
  ${CMAKE_SOURCE_DIR}/gateway/hostlayer_octave_mex.cc
  ${CMAKE_SOURCE_DIR}/gateway/octave_own_function.cc)
set(HOST_LAYER_SOURCES_OCTAVE_NATIVE
  ${CMAKE_SOURCE_DIR}/gateway/hostlayer_native.cc
  ${CMAKE_SOURCE_DIR}/gateway/octave_own_function.cc)

# add_module_objects(NAME [HOST_LAYER] SOURCE...): sources compiled once per
# host, with the host layer of that host, and linked into modules with
# add_mex_module(... OBJECTS NAME): NAME for the own host (and Windows),
# NAME_octave for Octave's MEX interface.
# HOST_LAYER: the sources reach their host only through gateway/hostlayer.h;
# they are compiled for the native host layer too, as NAME_native.
function(add_module_objects name)
  cmake_parse_arguments(PARSE_ARGV 1 OBJECTS "HOST_LAYER" "" "")
  set(sources ${OBJECTS_UNPARSED_ARGUMENTS})
  set(kind OBJECT)
  set(exclude)
  if(WIN32)
    # Compiled only by the cross build that makes this directory's modules.
    windows_directory_built_here(built_here)
    if(NOT built_here)
      set(exclude EXCLUDE_FROM_ALL)
    endif()
    # The Windows linker drops no function that has an unwind entry (every
    # function here has one), so there the set is an archive, of which a
    # module takes only the object files that it refers to.
    set(kind STATIC)
  endif()
  add_library(${name} ${kind} ${exclude} ${sources} ${HOST_LAYER_SOURCES_MEX})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_compile_options(${name} PRIVATE ${MODULE_SECTION_COMPILE_OPTIONS} ${WINDOWS_MODULE_COMPILE_OPTIONS})
  if(BUILD_OCTAVE_MODULES)
    add_library(${name}_octave OBJECT ${sources} ${HOST_LAYER_SOURCES_OCTAVE_MEX})
    set_target_properties(${name}_octave PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_compile_options(${name}_octave PRIVATE ${MODULE_SECTION_COMPILE_OPTIONS})
    use_octave_headers(${name}_octave)
    if(OBJECTS_HOST_LAYER)
      add_library(${name}_native OBJECT ${sources} ${HOST_LAYER_SOURCES_OCTAVE_NATIVE})
      set_target_properties(${name}_native PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
      target_compile_options(${name}_native PRIVATE ${MODULE_SECTION_COMPILE_OPTIONS})
      use_octave_native_host_layer(${name}_native)
    endif()
  endif()
endfunction()

# The help text NAME.m (comment lines) as the body of a C string literal,
# without the comment signs, as Octave's `help` shows a function file's.
function(octave_help_literal file out)
  set(text "")
  if(EXISTS ${file})
    file(READ ${file} text)
    string(REGEX REPLACE "\n%+" "\n" text "${text}")
    string(REGEX REPLACE "^%+" "" text "${text}")
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(REPLACE "\n" "\\n" text "${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The .oct function NAME in build/octave-native, from the module's sources
# and a generated entry (cmake/octave_entry.cc.in). A HOST_LAYER module is
# compiled for the native host layer and writes into Octave's arrays
# directly; any other module is compiled as for build/octave and runs
# through Octave's own MEX emulation linked into the .oct file, with the
# same arguments, results and messages as its .mex build.
function(add_octave_native_module name host_layer sources objects libraries options)
  set(target octave_native_${name})
  # The Octave package builds the same functions (cmake/OctavePackage.cmake).
  set_property(GLOBAL APPEND PROPERTY OCTAVE_NATIVE_MODULES ${name})
  set(entry ${CMAKE_CURRENT_BINARY_DIR}/octave_entry_${name}.cc)
  set(NAME ${name})
  octave_help_literal(${CMAKE_CURRENT_SOURCE_DIR}/${name}.m HELP)
  if(host_layer)
    set(RUNNER "the native host layer")
    set(CALL "callThroughHostLayer(mexFunction, \"${name}\", interpreter, args, nargout)")
    set(support "")
    list(TRANSFORM objects APPEND _native OUTPUT_VARIABLE native_objects)
  else()
    set(RUNNER "Octave's MEX emulation")
    set(CALL "callThroughMexEmulation(mexFunction, \"${name}\", interpreter, args, nargout)")
    set(support ${CMAKE_SOURCE_DIR}/gateway/octave_mex_emulation.cc)
    list(TRANSFORM objects APPEND _octave OUTPUT_VARIABLE native_objects)
  endif()
  configure_file(${CMAKE_SOURCE_DIR}/cmake/octave_entry.cc.in ${entry} @ONLY)

  add_library(${target} MODULE ${sources} ${entry} ${support})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${name}
    SUFFIX ".oct"
    LIBRARY_OUTPUT_DIRECTORY ${OCTAVE_NATIVE_DIR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${OCT_EXPORT_MAP})
  # Only Octave's installer G<name> is exported.
  target_link_options(${target} PRIVATE
    -Wl,--version-script=${OCT_EXPORT_MAP}
    -Wl,-Bsymbolic
    -Wl,--no-undefined
    ${MODULE_SECTION_LINK_OPTIONS})
  if(host_layer)
    use_octave_native_host_layer(${target})
  else()
    use_octave_headers(${target})
  endif()
  # (no thread library named: Octave's process has it, and the package's
  # build of these files, cmake/OctavePackage.cmake, links Octave's alone)
  target_link_libraries(${target} PRIVATE ${native_objects} ${OCTINTERP_LIBRARY} ${OCTAVE_LIBRARY} ${libraries})
  target_compile_options(${target} PRIVATE ${MODULE_SECTION_COMPILE_OPTIONS} ${options})
  set(help ${CMAKE_CURRENT_SOURCE_DIR}/${name}.m)
  if(EXISTS ${help})
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${help} ${OCTAVE_NATIVE_DIR}/${name}.m)
  endif()
endfunction()

# add_mex_module(NAME SOURCE... [HOST_LAYER] [OBJECTS objects...]
#                [OWN_HOST_LIBRARIES libs...] [LIBRARIES libs...]
#                [COMPILE_OPTIONS options...])
#   HOST_LAYER          the module reaches its host only through
#                       gateway/hostlayer.h: its .oct file uses the native
#                       host layer (its OBJECTS made with HOST_LAYER too)
#   OBJECTS             object sets of add_module_objects, linked in per host
#   OWN_HOST_LIBRARIES  further libraries of the own host (mat), linked into
#                       the .mexa64 only; Octave has them all in one library
#   LIBRARIES           libraries linked into both builds
#   COMPILE_OPTIONS     options for compiling the module's own sources
# A help text NAME.m beside the sources (comment lines only) is copied next
# to the built module, where Octave's `help NAME` reads it while the module
# answers the calls.
function(add_mex_module name)
  cmake_parse_arguments(PARSE_ARGV 1 MODULE "HOST_LAYER" "" "OBJECTS;OWN_HOST_LIBRARIES;LIBRARIES;COMPILE_OPTIONS")
  set(sources ${MODULE_UNPARSED_ARGUMENTS})
  if(WIN32)
    add_windows_module(${name} ${sources} OBJECTS ${MODULE_OBJECTS} COMPILE_OPTIONS ${MODULE_COMPILE_OPTIONS})
    return()
  endif()

  set(target module_${name})
  add_library(${target} MODULE ${sources})
  set_module_properties(${target})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${name}
    SUFFIX ".mexa64"
    LIBRARY_OUTPUT_DIRECTORY ${MEXA64_DIR}
    BUILD_RPATH "$ORIGIN/../lib")
  target_link_libraries(${target} PRIVATE ${MODULE_OBJECTS} mx mex ${MODULE_LIBRARIES})
  if(MODULE_OWN_HOST_LIBRARIES)
    # Named by the module file even where it calls nothing of them.
    target_link_libraries(${target} PRIVATE "-Wl,--push-state,--no-as-needed" ${MODULE_OWN_HOST_LIBRARIES}
                          "-Wl,--pop-state")
  endif()
  target_compile_options(${target} PRIVATE ${MODULE_COMPILE_OPTIONS})

  if(BUILD_OCTAVE_MODULES)
    set(octave_target octave_${name})
    add_library(${octave_target} MODULE ${sources})
    set_module_properties(${octave_target})
    set_target_properties(${octave_target} PROPERTIES
      OUTPUT_NAME ${name}
      SUFFIX ".mex"
      LIBRARY_OUTPUT_DIRECTORY ${OCTAVE_MODULE_DIR})
    use_octave_headers(${octave_target})
    list(TRANSFORM MODULE_OBJECTS APPEND _octave OUTPUT_VARIABLE octave_objects)
    target_link_libraries(${octave_target} PRIVATE ${octave_objects} ${OCTINTERP_LIBRARY} ${OCTAVE_LIBRARY}
                          ${MODULE_LIBRARIES})
    target_compile_options(${octave_target} PRIVATE ${MODULE_COMPILE_OPTIONS})
    add_octave_native_module(${name} "${MODULE_HOST_LAYER}" "${sources}" "${MODULE_OBJECTS}" "${MODULE_LIBRARIES}"
                             "${MODULE_COMPILE_OPTIONS}")
  endif()

  set(help ${CMAKE_CURRENT_SOURCE_DIR}/${name}.m)
  if(EXISTS ${help})
    foreach(dir ${MEXA64_DIR} ${OCTAVE_MODULE_DIR})
      add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${help} ${dir}/${name}.m)
    endforeach()
  endif()
  # The module's group for the fuzzer (make fuzz): the folder of its source.
  # The release archives (cmake/Dist.cmake) take their modules from this list.
  get_filename_component(group ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set_property(GLOBAL APPEND PROPERTY MEX_MODULE_GROUPS "${group}:${name}")
  # Every module, so that tests can depend on all of them at once.
  if(NOT TARGET all_modules)
    add_custom_target(all_modules)
  endif()
  add_dependencies(all_modules ${target})
  if(BUILD_OCTAVE_MODULES)
    add_dependencies(all_modules ${octave_target} octave_native_${name})
  endif()
endfunction()

# add_reference_objects(NAME): the object library NAME compiled once more
# with EXACTMEX_REFERENCE_ONLY, as NAME_reference.
function(add_reference_objects name)
  get_target_property(sources ${name} SOURCES)
  add_library(${name}_reference OBJECT ${sources})
  set_target_properties(${name}_reference PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_compile_options(${name}_reference PRIVATE ${MODULE_SECTION_COMPILE_OPTIONS})
  target_compile_definitions(${name}_reference PRIVATE EXACTMEX_REFERENCE_ONLY)
endfunction()

# add_reference_module(NAME SOURCE... [OBJECTS objects...]): the module for
# the own host with EXACTMEX_REFERENCE_ONLY (no vector fast path), as
# build/reference-mexa64/NAME.mexa64, linking the _reference objects.
set(REFERENCE_MODULE_DIR ${CMAKE_BINARY_DIR}/reference-mexa64)
function(add_reference_module name)
  cmake_parse_arguments(PARSE_ARGV 1 MODULE "" "" "OBJECTS")
  set(target reference_${name})
  add_library(${target} MODULE ${MODULE_UNPARSED_ARGUMENTS})
  set_module_properties(${target})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${name}
    SUFFIX ".mexa64"
    LIBRARY_OUTPUT_DIRECTORY ${REFERENCE_MODULE_DIR}
    BUILD_RPATH "$ORIGIN/../lib")
  target_compile_definitions(${target} PRIVATE EXACTMEX_REFERENCE_ONLY)
  list(TRANSFORM MODULE_OBJECTS APPEND _reference OUTPUT_VARIABLE reference_objects)
  target_link_libraries(${target} PRIVATE ${reference_objects} mx mex)
  if(NOT TARGET all_reference_modules)
    add_custom_target(all_reference_modules)
  endif()
  add_dependencies(all_reference_modules ${target})
endfunction()
