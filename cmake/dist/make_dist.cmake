# Writes the release archives into OUTPUT (see cmake/Dist.cmake):
#   cmake -DOUTPUT=DIR -DMANIFESTS=M1|M2... -DCOPIES=F1|F2... -P make_dist.cmake
# Each manifest TOP.zip.txt or TOP.tar.gz.txt lists the files (one path a
# line) of the archive TOP.zip or TOP.tar.gz, which holds them in its one
# folder TOP. COPIES are finished archives, copied as they are. Then
# SHA256SUMS, in the format of sha256sum, over every archive. OUTPUT is
# emptied first, so that it holds this release only.
cmake_minimum_required(VERSION 3.18)
string(REPLACE "|" ";" manifests "${MANIFESTS}")
string(REPLACE "|" ";" copies "${COPIES}")
set(stage ${OUTPUT}.stage)
file(REMOVE_RECURSE ${OUTPUT} ${stage})
file(MAKE_DIRECTORY ${OUTPUT})

set(archives)
foreach(manifest ${manifests})
  get_filename_component(archive ${manifest} NAME)
  string(REGEX REPLACE "\\.txt$" "" archive ${archive})
  if(archive MATCHES "^(.*)\\.zip$")
    set(tar_options cf ${OUTPUT}/${archive} --format=zip)
  elseif(archive MATCHES "^(.*)\\.tar\\.gz$")
    set(tar_options czf ${OUTPUT}/${archive})
  else()
    message(FATAL_ERROR "${manifest}: not a list of the files of a .zip or .tar.gz archive")
  endif()
  set(top ${CMAKE_MATCH_1})
  file(STRINGS ${manifest} files)
  foreach(file ${files})
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "${archive}: ${file} is missing; build everything first (make build)")
    endif()
  endforeach()
  file(COPY ${files} DESTINATION ${stage}/${top})
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar ${tar_options} ${top}
                  WORKING_DIRECTORY ${stage} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Could not write ${OUTPUT}/${archive}")
  endif()
  list(APPEND archives ${archive})
endforeach()
file(REMOVE_RECURSE ${stage})

foreach(copy ${copies})
  if(NOT EXISTS ${copy})
    message(FATAL_ERROR "${copy} is missing; build everything first (make build)")
  endif()
  file(COPY ${copy} DESTINATION ${OUTPUT})
  get_filename_component(archive ${copy} NAME)
  list(APPEND archives ${archive})
endforeach()

set(sums "")
foreach(archive ${archives})
  file(SHA256 ${OUTPUT}/${archive} sum)
  string(APPEND sums "${sum}  ${archive}\n")
endforeach()
file(WRITE ${OUTPUT}/SHA256SUMS "${sums}")
message(STATUS "Release archives in ${OUTPUT}: ${archives}")
