# Configures and builds the project in SOURCE under BINARY, configures it again as a build script
# does, and fails when the build then does anything but look at the globbed folders.
# cmake -DSOURCE=<project> -DBINARY=<folder> -DCMAKE_DIR=<the program's cmake folder> -P Check.cmake
file(REMOVE_RECURSE "${BINARY}")
foreach(step configure build configure)
  if(step STREQUAL "configure")
    execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${BINARY}" -G Ninja
                            "-DTESSERA_CMAKE_DIR=${CMAKE_DIR}" RESULT_VARIABLE result OUTPUT_QUIET)
  else()
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BINARY}" RESULT_VARIABLE result OUTPUT_QUIET)
  endif()
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The ${step} step failed: ${result}")
  endif()
endforeach()
execute_process(COMMAND ninja -C "${BINARY}" -d explain OUTPUT_VARIABLE plan ERROR_VARIABLE explained)
file(REMOVE_RECURSE "${BINARY}")
if(NOT plan MATCHES "no work to do")
  message(FATAL_ERROR "A second build with nothing changed would build again:\n${explained}${plan}")
endif()
