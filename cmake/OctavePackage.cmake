# The Octave package build/pkg/exactmex-VERSION.tar.gz (make octave-package):
# Octave's package layout, whose src/ holds a copy of the sources and a
# Makefile that builds the native functions NAME.oct with mkoctfile on the
# user's machine. The Makefile is written here from the targets that build
# build/octave-native (add_octave_native_module): their sources, object sets,
# definitions, compile options and link options, so that a source added to
# the build is in the package without a second edit. An object that several
# functions link (the gateway, the host layer, Octave's MEX emulation) is
# compiled once per set of flags and shared.

set(OCTAVE_PACKAGE_NAME exactmex)
set(OCTAVE_PACKAGE_DIR ${CMAKE_BINARY_DIR}/pkg)
set(OCTAVE_PACKAGE_ARCHIVE ${OCTAVE_PACKAGE_DIR}/${OCTAVE_PACKAGE_NAME}-${PROJECT_VERSION}.tar.gz)

# The modules whose names no function of Octave's has: on the path while the
# package is loaded. Every other module has the name of one of Octave's
# functions and is installed off the path, in the private folder of the
# package's functions exactmex_shadow and exactmex_module, which put it in
# front of Octave's function or hand it out.
set(OCTAVE_PACKAGE_OWN_NAMES aliascheck backsubst bilinsample bilinsample32 bincount chargeops cis fwdsubst lxor
    tetragamma tilecopy timer trigamma)
# The safe set, which pkg load puts in front of Octave's functions: the
# modules that answer every call that Octave's function of the same name
# accepts as it does (class, size, special values, errors) and within one
# unit in the last place of the true value wherever Octave's answer is.
# Chosen by tests/octave/compare_shadowing.m and Octave's own test blocks
# (scripts/acceptance.sh); README.md gives the reason for every other module.
set(OCTAVE_PACKAGE_SAFE ceil fix floor)

# The INDEX category of the functions of each source directory.
set(OCTAVE_PACKAGE_CATEGORY_elementwise "Elementwise functions in extended precision")
set(OCTAVE_PACKAGE_CATEGORY_special "Special functions")
set(OCTAVE_PACKAGE_CATEGORY_linalg "Triangular solves")
set(OCTAVE_PACKAGE_CATEGORY_interp "Interpolation")
set(OCTAVE_PACKAGE_CATEGORY_arrays "Array utilities")
set(OCTAVE_PACKAGE_CATEGORY_timer "Timing")

# The path of a build file inside the package's src/: the project's sources
# keep their place in the tree (the code includes "gateway/...", and so on),
# files that CMake generated go to generated/.
function(octave_package_path file out)
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${file})
  if(relative MATCHES "^\\.\\./" OR file MATCHES "^${CMAKE_BINARY_DIR}/")
    get_filename_component(name ${file} NAME)
    set(relative generated/${name})
  endif()
  set(${out} ${relative} PARENT_SCOPE)
endfunction()

# The compile flags that a target gives its own sources (besides the source's
# own options): the language standard, the release optimisation, visibility,
# definitions and options, with the project's paths made package paths.
function(octave_package_target_flags target out)
  set(flags ${CMAKE_CXX${CMAKE_CXX_STANDARD}_STANDARD_COMPILE_OPTION})
  separate_arguments(release NATIVE_COMMAND "${CMAKE_CXX_FLAGS_RELEASE}")
  # mkoctfile compiles with debugging information unless told otherwise.
  list(APPEND flags ${release} -g0)
  get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
  if(visibility)
    list(APPEND flags -fvisibility=${visibility})
  endif()
  get_target_property(inlines_hidden ${target} VISIBILITY_INLINES_HIDDEN)
  if(inlines_hidden)
    list(APPEND flags -fvisibility-inlines-hidden)
  endif()
  get_target_property(definitions ${target} COMPILE_DEFINITIONS)
  if(definitions)
    list(TRANSFORM definitions PREPEND -D)
    list(APPEND flags ${definitions})
  endif()
  get_target_property(options ${target} COMPILE_OPTIONS)
  if(options)
    list(APPEND flags ${options})
  endif()
  list(TRANSFORM flags REPLACE "${CMAKE_SOURCE_DIR}/" "")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

# Adds the rules that compile the target's sources to the Makefile text and
# names the objects in OBJECTS_OUT. Identical compilations (same source, same
# flags) share one object.
function(octave_package_compile target makefile_var sources_var objects_out)
  get_target_property(directory ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  octave_package_target_flags(${target} target_flags)
  set(makefile "${${makefile_var}}")
  set(package_sources ${${sources_var}})
  set(objects)
  foreach(source ${sources})
    if(NOT IS_ABSOLUTE ${source})
      set(source ${directory}/${source})
    endif()
    get_source_file_property(source_options ${source} DIRECTORY ${directory} COMPILE_OPTIONS)
    set(flags ${target_flags})
    if(source_options)
      list(APPEND flags ${source_options})
    endif()
    list(JOIN flags " " flag_text)
    octave_package_path(${source} path)
    string(MD5 digest "${path} ${flag_text}")
    string(SUBSTRING ${digest} 0 8 digest)
    string(REGEX REPLACE "\\.[^./]*$" "" stem ${path})
    set(object obj/${stem}-${digest}.o)
    list(APPEND objects ${object})
    get_property(known GLOBAL PROPERTY OCTAVE_PACKAGE_OBJECTS)
    if(NOT object IN_LIST known)
      set_property(GLOBAL APPEND PROPERTY OCTAVE_PACKAGE_OBJECTS ${object})
      string(APPEND makefile "${object}: ${path}\n\t@mkdir -p $(@D)\n\t$(MKOCTFILE) -c $< -o $@ -I. $(OCTAVE_SYSTEM_INCLUDES) ${flag_text}\n\n")
      list(APPEND package_sources "${source}|${path}")
    endif()
  endforeach()
  set(${makefile_var} "${makefile}" PARENT_SCOPE)
  set(${sources_var} ${package_sources} PARENT_SCOPE)
  set(${objects_out} ${objects} PARENT_SCOPE)
endfunction()

# Writes the package's files (src/Makefile, DESCRIPTION, INDEX, COPYING,
# README and the list of sources to copy) and adds the target octave_package, which
# makes the archive. Called once every module is defined.
function(add_octave_package)
  get_property(modules GLOBAL PROPERTY OCTAVE_NATIVE_MODULES)
  set_property(GLOBAL PROPERTY OCTAVE_PACKAGE_OBJECTS)
  set(makefile "")
  set(package_sources "")
  set(functions "")
  set(shadowing "")
  set(index "${OCTAVE_PACKAGE_NAME} >> Exactmex\n")
  set(last_category "")
  foreach(name ${modules})
    set(target octave_native_${name})
    octave_package_compile(${target} makefile package_sources objects)
    get_target_property(libraries ${target} LINK_LIBRARIES)
    set(link_flags)
    foreach(library ${libraries})
      if(TARGET ${library})
        octave_package_compile(${library} makefile package_sources library_objects)
        list(APPEND objects ${library_objects})
      elseif(library STREQUAL OCTINTERP_LIBRARY OR library STREQUAL OCTAVE_LIBRARY
             OR library STREQUAL "${OCTINTERP_LIBRARY}" OR library STREQUAL "${OCTAVE_LIBRARY}")
        # Octave's own libraries, as mkoctfile names them (OCTAVE_LINK).
        list(APPEND link_flags "$(OCTAVE_LINK)")
      elseif(IS_ABSOLUTE ${library})
        message(FATAL_ERROR "The Octave package cannot link ${library} (${name})")
      else()
        list(APPEND link_flags -l${library})
      endif()
    endforeach()
    get_target_property(link_options ${target} LINK_OPTIONS)
    list(TRANSFORM link_options REPLACE "${CMAKE_SOURCE_DIR}/" "")
    foreach(option ${link_options})
      if(option MATCHES "--version-script=(.*)$")
        list(APPEND package_sources "${CMAKE_SOURCE_DIR}/${CMAKE_MATCH_1}|${CMAKE_MATCH_1}")
      endif()
    endforeach()
    list(JOIN objects " " object_text)
    list(JOIN link_options " " link_text)
    list(REMOVE_DUPLICATES link_flags)
    list(JOIN link_flags " " library_text)
    if(name IN_LIST OCTAVE_PACKAGE_OWN_NAMES)
      set(function ${name}.oct)
      list(APPEND functions ${function})
    else()
      set(function private/${name}.oct)
      list(APPEND shadowing ${function})
    endif()
    string(APPEND makefile "${function}: ${object_text}\n\t@mkdir -p $(@D)\n\t$(MKOCTFILE) -o $@ $^ ${link_text} ${library_text}\n\n")

    get_target_property(directory ${target} SOURCE_DIR)
    get_filename_component(category ${directory} NAME)
    if(NOT category STREQUAL last_category)
      set(title "${OCTAVE_PACKAGE_CATEGORY_${category}}")
      if(NOT title)
        set(title ${category})
      endif()
      string(APPEND index "${title}\n")
      set(last_category ${category})
    endif()
    string(APPEND index " ${name}\n")
  endforeach()

  # Every header beside the sources and in the folders below them (the
  # vector layer and its tables): the package builds from its own copy.
  set(directories)
  foreach(entry ${package_sources})
    string(REGEX REPLACE "\\|.*$" "" source ${entry})
    get_filename_component(directory ${source} DIRECTORY)
    if(directory MATCHES "^${CMAKE_SOURCE_DIR}/")
      list(APPEND directories ${directory})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES directories)
  foreach(directory ${directories})
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${directory}/*.h)
    foreach(header ${headers})
      octave_package_path(${header} path)
      list(APPEND package_sources "${header}|${path}")
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES package_sources)

  string(APPEND index "Choosing what stands in for Octave's functions\n exactmex_shadow\n exactmex_module\n")

  list(JOIN functions " " function_text)
  list(JOIN shadowing " " shadowing_text)
  set(OCTAVE_PACKAGE_MAKEFILE_RULES "${makefile}")
  set(OCTAVE_PACKAGE_FUNCTIONS "${function_text}")
  set(OCTAVE_PACKAGE_SHADOWING_FUNCTIONS "${shadowing_text}")
  list(JOIN OCTAVE_PACKAGE_SAFE " " OCTAVE_PACKAGE_SAFE_TEXT)
  list(JOIN OCTAVE_PACKAGE_SAFE "\", \"" safe_names)
  set(OCTAVE_PACKAGE_SAFE_LIST "\"${safe_names}\"")
  set(OCTAVE_PACKAGE_INDEX "${index}")
  string(TIMESTAMP OCTAVE_PACKAGE_DATE "%Y-%m-%d" UTC)
  set(stage ${OCTAVE_PACKAGE_DIR}/generated)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/octave_package/Makefile.in ${stage}/src/Makefile @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/octave_package/DESCRIPTION.in ${stage}/DESCRIPTION @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/COPYING ${stage}/COPYING COPYONLY)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/octave_package/README.in ${stage}/README @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/octave_package/arch/exactmex_shadow.m.in
                 ${stage}/src/arch/exactmex_shadow.m @ONLY)
  file(CONFIGURE OUTPUT ${stage}/INDEX CONTENT "${index}")

  # The list of files to copy, SOURCE|PATH IN THE PACKAGE.
  set(manifest ${OCTAVE_PACKAGE_DIR}/manifest.txt)
  set(copied)
  set(manifest_text "")
  foreach(entry ${package_sources})
    string(REGEX REPLACE "\\|" ";" pair ${entry})
    list(GET pair 0 source)
    list(GET pair 1 path)
    string(APPEND manifest_text "${source}|src/${path}\n")
    list(APPEND copied ${source})
  endforeach()
  foreach(file src/Makefile src/arch/exactmex_shadow.m DESCRIPTION COPYING README INDEX)
    string(APPEND manifest_text "${stage}/${file}|${file}\n")
    list(APPEND copied ${stage}/${file})
  endforeach()
  # The package's own functions and the scripts that pkg load and pkg unload
  # run, installed beside the modules by src/Makefile.
  foreach(file exactmex_module.m PKG_ADD PKG_DEL)
    string(APPEND manifest_text "${CMAKE_SOURCE_DIR}/cmake/octave_package/arch/${file}|src/arch/${file}\n")
    list(APPEND copied ${CMAKE_SOURCE_DIR}/cmake/octave_package/arch/${file})
  endforeach()
  file(CONFIGURE OUTPUT ${manifest} CONTENT "${manifest_text}")

  add_custom_command(OUTPUT ${OCTAVE_PACKAGE_ARCHIVE}
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest} -DTOP=${OCTAVE_PACKAGE_NAME}-${PROJECT_VERSION}
            -DARCHIVE=${OCTAVE_PACKAGE_ARCHIVE} -P ${CMAKE_SOURCE_DIR}/cmake/octave_package/make_archive.cmake
    DEPENDS ${copied} ${manifest} ${CMAKE_SOURCE_DIR}/cmake/octave_package/make_archive.cmake
    COMMENT "Octave package ${OCTAVE_PACKAGE_ARCHIVE}")
  add_custom_target(octave_package ALL DEPENDS ${OCTAVE_PACKAGE_ARCHIVE})
endfunction()
