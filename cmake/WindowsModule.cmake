# The Windows flavour of add_mex_module, used by the cross builds of
# cmake/mingw-i686.cmake and cmake/mingw-x86_64.cmake:
#   build/win32/NAME.dll     the elementwise modules and timer: 32-bit,
#                            exporting _mexFunction, with the resources of
#                            windows/module.rc.in
#   build/win64/NAME.mexw64  every other module: 64-bit, exporting mexFunction
# Each imports the host's libmx.dll and libmex.dll through import libraries
# made from our own lists of the host operations (windows/libmx.def,
# windows/libmex.def), and carries its own copy of the C++ runtime, so that
# it needs nothing of a host but those two libraries and the C runtime.

enable_language(RC)
include(${CMAKE_SOURCE_DIR}/windows/module_resources.cmake)

# Whether the modules of the current directory belong to this cross build
# (TRUE) or to the one of the other word size (FALSE), by
# WINDOWS_32BIT_DIRECTORIES (cmake/MexModule.cmake).
function(windows_directory_built_here out)
  get_filename_component(directory ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(directory IN_LIST WINDOWS_32BIT_DIRECTORIES)
    set(bits 32)
  else()
    set(bits 64)
  endif()
  if(bits EQUAL WINDOWS_MODULE_BITS)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Import libraries of the host's libraries, as any host of this kind
# provides them: windows_host_imports (libmx.dll, libmex.dll) for every
# module, windows_host_blas (libmwblas.dll) for a module that calls the BLAS.
set(HOST_IMPORT_DIR ${CMAKE_BINARY_DIR}/host-imports)
foreach(library libmx libmex libmwblas)
  set(def ${CMAKE_SOURCE_DIR}/windows/${library}.def)
  set(import ${HOST_IMPORT_DIR}/${library}.a)
  add_custom_command(OUTPUT ${import}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${HOST_IMPORT_DIR}
    COMMAND ${CMAKE_DLLTOOL} --input-def ${def} --dllname ${library}.dll --output-lib ${import}
    DEPENDS ${def}
    COMMENT "Import library of ${library}.dll")
  add_custom_target(import_${library} DEPENDS ${import})
endforeach()
add_library(windows_host_imports INTERFACE)
target_link_libraries(windows_host_imports INTERFACE ${HOST_IMPORT_DIR}/libmx.a ${HOST_IMPORT_DIR}/libmex.a)
add_dependencies(windows_host_imports import_libmx import_libmex)
add_library(windows_host_blas INTERFACE)
target_link_libraries(windows_host_blas INTERFACE ${HOST_IMPORT_DIR}/libmwblas.a)
add_dependencies(windows_host_blas import_libmwblas)

# The description of a module's version block: its entry in
# windows/module_resources.cmake, else the description string of its
# elementwise declaration (`.description = "..."`) in its sources.
function(module_description name sources out)
  if(DEFINED MODULE_DESCRIPTION_${name})
    set(${out} "${MODULE_DESCRIPTION_${name}}" PARENT_SCOPE)
    return()
  endif()
  foreach(source ${sources})
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
    file(READ ${path} text)
    if(text MATCHES "\\.description[ \t\r\n]*=[ \t\r\n]*\"([^\"]*)\"")
      set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  # The resource test names the module whose description is missing.
  message(WARNING "${name}: no description string found for its version block")
  set(${out} "" PARENT_SCOPE)
endfunction()

# Writes NAME.rc, the resources of the 32-bit module NAME, and returns its path.
function(module_resource_file name sources out)
  module_description(${name} "${sources}" MODULE_DESCRIPTION)
  if(DEFINED MODULE_VERSIONS_${name})
    set(versions ${MODULE_VERSIONS_${name}})
  else()
    set(versions ${MODULE_VERSIONS_DEFAULT})
  endif()
  list(GET versions 0 FILE_VERSION)
  list(GET versions 1 PRODUCT_VERSION)
  string(REPLACE "." "," FILE_VERSION_NUMBERS ${FILE_VERSION})
  string(REPLACE "." "," PRODUCT_VERSION_NUMBERS ${PRODUCT_VERSION})
  set(MODULE_NAME ${name})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/windows/module.rc.in ${rc} @ONLY)
  set(${out} ${rc} PARENT_SCOPE)
endfunction()

# add_windows_module(NAME SOURCE... [OBJECTS objects...] [COMPILE_OPTIONS
# options...]): the module's
# Windows file, made by the cross build of its word size. The other cross
# build keeps a target of the same name out of its build, so that the
# module's own CMake lines (extra libraries, definitions) apply in both.
function(add_windows_module name)
  cmake_parse_arguments(PARSE_ARGV 1 MODULE "" "" "OBJECTS;COMPILE_OPTIONS")
  set(sources ${MODULE_UNPARSED_ARGUMENTS})
  set(target module_${name})

  windows_directory_built_here(built_here)
  if(NOT built_here)
    add_library(${target} MODULE EXCLUDE_FROM_ALL ${sources})
    target_link_libraries(${target} PRIVATE ${MODULE_OBJECTS} windows_host_imports)
    return()
  endif()

  set(exports ${CMAKE_SOURCE_DIR}/cmake/mexfunction-win${WINDOWS_MODULE_BITS}.def)
  add_library(${target} MODULE ${sources} ${exports})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${name}
    PREFIX ""
    SUFFIX ${WINDOWS_MODULE_SUFFIX}
    LIBRARY_OUTPUT_DIRECTORY ${WINDOWS_OUTPUT_DIR})
  target_compile_options(${target} PRIVATE ${MODULE_SECTION_COMPILE_OPTIONS} ${WINDOWS_MODULE_COMPILE_OPTIONS}
                         ${MODULE_COMPILE_OPTIONS})
  target_link_options(${target} PRIVATE -static-libgcc -static-libstdc++ ${MODULE_SECTION_LINK_OPTIONS})
  target_link_libraries(${target} PRIVATE ${MODULE_OBJECTS} windows_host_imports)
  if(WINDOWS_MODULE_BITS EQUAL 32)
    module_resource_file(${name} "${sources}" rc)
    target_sources(${target} PRIVATE ${rc})
  endif()

  set(help ${CMAKE_CURRENT_SOURCE_DIR}/${name}.m)
  if(EXISTS ${help})
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${help} ${WINDOWS_OUTPUT_DIR}/${name}.m)
  endif()
  if(NOT TARGET all_modules)
    add_custom_target(all_modules)
  endif()
  add_dependencies(all_modules ${target})
endfunction()
