# add_mex_module(NAME SOURCE...)
#
# Builds build/mexa64/NAME.mexa64: a shared library that links the own host's
# libmx and libmex and exports only mexFunction, under the symbol version MEX.
function(add_mex_module name)
  set(target module_${name})
  add_library(${target} MODULE ${ARGN})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${name}
    PREFIX ""
    SUFFIX ".mexa64"
    LIBRARY_OUTPUT_DIRECTORY ${MEXA64_DIR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    BUILD_RPATH "$ORIGIN/../lib"
    LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/mexfunction.map)
  target_link_libraries(${target} PRIVATE mx mex)
  target_link_options(${target} PRIVATE
    -Wl,--version-script=${CMAKE_SOURCE_DIR}/cmake/mexfunction.map
    -Wl,--no-undefined)
  set_property(GLOBAL APPEND PROPERTY MEX_MODULE_TARGETS ${target})
endfunction()
