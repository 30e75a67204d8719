# Makes the package archive ARCHIVE, with the top folder TOP, from MANIFEST:
# one line per file, SOURCE|PATH IN THE PACKAGE.
get_filename_component(directory ${ARCHIVE} DIRECTORY)
set(stage ${directory}/stage)
file(REMOVE_RECURSE ${stage})
file(STRINGS ${MANIFEST} entries)
foreach(entry ${entries})
  string(REPLACE "|" ";" pair ${entry})
  list(GET pair 0 source)
  list(GET pair 1 path)
  get_filename_component(target_directory ${stage}/${TOP}/${path} DIRECTORY)
  file(COPY ${source} DESTINATION ${target_directory})
endforeach()
file(REMOVE ${ARCHIVE})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf ${ARCHIVE} ${TOP}
                WORKING_DIRECTORY ${stage} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "Could not write ${ARCHIVE}")
endif()
