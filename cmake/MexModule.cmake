# Modules are built for two hosts from the same sources:
#   build/mexa64/NAME.mexa64  the own host (and MATLAB's Linux binary
#                             interface): links the own host's libmx and libmex
#   build/octave/NAME.mex     GNU Octave: compiled against Octave's installed
#                             headers (EXACTMEX_OCTAVE selects them)
# Both export only mexFunction, under the symbol version MEX, and bind their
# own symbols first (-Bsymbolic). That binds only the module's own
# definitions: a symbol it takes from a linked library is still looked up in
# the host's global scope first, so a module that must reach one particular
# library under names the host also defines (the ILP64 BLAS) loads it itself
# (see linalg/ilp64_blas.cc).

set(OCTAVE_MODULE_DIR ${CMAKE_BINARY_DIR}/octave)
option(BUILD_OCTAVE_MODULES "Build every module for GNU Octave too" ON)
if(SANITIZE OR FUZZ)
  # Octave does not carry the sanitizer runtime.
  set(BUILD_OCTAVE_MODULES OFF)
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

function(set_module_properties target)
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${MEX_EXPORT_MAP})
  target_link_options(${target} PRIVATE
    -Wl,--version-script=${MEX_EXPORT_MAP}
    -Wl,-Bsymbolic)
  # In the fuzzing build the sanitizer runtime is part of the fuzzer
  # program, so the modules leave its symbols to be found there.
  if(NOT FUZZ)
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# Compiles the target against Octave's installed headers.
function(use_octave_headers target)
  target_compile_definitions(${target} PRIVATE EXACTMEX_OCTAVE)
  target_include_directories(${target} PRIVATE ${OCTAVE_INCLUDE_DIR})
endfunction()

# add_module_objects(NAME SOURCE...): sources compiled once per host and
# linked into modules with add_mex_module(... OBJECTS NAME).
function(add_module_objects name)
  add_library(${name} OBJECT ${ARGN})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  if(BUILD_OCTAVE_MODULES)
    add_library(${name}_octave OBJECT ${ARGN})
    set_target_properties(${name}_octave PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    use_octave_headers(${name}_octave)
  endif()
endfunction()

# add_mex_module(NAME SOURCE... [OBJECTS objects...] [OWN_HOST_LIBRARIES libs...]
#                [LIBRARIES libs...] [COMPILE_OPTIONS options...])
#   OBJECTS             object sets of add_module_objects, linked in per host
#   OWN_HOST_LIBRARIES  further libraries of the own host (mat), linked into
#                       the .mexa64 only; Octave has them all in one library
#   LIBRARIES           libraries linked into both builds
#   COMPILE_OPTIONS     options for compiling the module's own sources
# A help text NAME.m beside the sources (comment lines only) is copied next
# to the built module, where Octave's `help NAME` reads it while the module
# answers the calls.
function(add_mex_module name)
  cmake_parse_arguments(PARSE_ARGV 1 MODULE "" "" "OBJECTS;OWN_HOST_LIBRARIES;LIBRARIES;COMPILE_OPTIONS")
  set(sources ${MODULE_UNPARSED_ARGUMENTS})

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
  endif()

  set(help ${CMAKE_CURRENT_SOURCE_DIR}/${name}.m)
  if(EXISTS ${help})
    foreach(dir ${MEXA64_DIR} ${OCTAVE_MODULE_DIR})
      add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${help} ${dir}/${name}.m)
    endforeach()
  endif()
  # The module's group for the fuzzer (make fuzz): the folder of its source.
  get_filename_component(group ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set_property(GLOBAL APPEND PROPERTY MEX_MODULE_GROUPS "${group}:${name}")
  # Every module, so that tests can depend on all of them at once.
  if(NOT TARGET all_modules)
    add_custom_target(all_modules)
  endif()
  add_dependencies(all_modules ${target})
  if(BUILD_OCTAVE_MODULES)
    add_dependencies(all_modules ${octave_target})
  endif()
endfunction()
