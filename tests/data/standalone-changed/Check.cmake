# Runs scripts/standalone --changed over a small repository configured for real: a copy of the
# script in its scripts/, a library of two sources and a header (one unity batch) and a test program
# of two sources and a header (one batch). With the header changed in the working tree, the header
# and the file including it are taken, not the other file; with the second file of the test batch
# changed, that file; with the test header changed, the header and the second file of the batch,
# which includes it directly (not the first, which does not), and where the header no longer gives
# what that file uses (an include the batch's first file brings all the same), the compile names the
# file; with a CMake file changed so that no command changes (a new library), only the new file;
# with a compile option of the library changed, the library's files; with the script changed, every
# file.
# cmake -DSCRIPT=<scripts/standalone> -DCXX=<compiler> -DBINARY=<folder> -P Check.cmake
file(REMOVE_RECURSE "${BINARY}")
set(repo "${BINARY}/repo")
set(build "${BINARY}/build")
file(MAKE_DIRECTORY "${repo}/scripts" "${repo}/src" "${repo}/tests")
file(COPY "${SCRIPT}" DESTINATION "${repo}/scripts")
file(WRITE "${repo}/src/Shared.h" "#pragma once\n\ninline int общий() { return 1; }\n")
file(WRITE "${repo}/src/Includer.cpp" "#include \"Shared.h\"\n\nint включающий() { return общий(); }\n")
file(WRITE "${repo}/src/Apart.cpp" "int отдельный() { return 2; }\n")
file(WRITE "${repo}/tests/First.cpp" "#include <string>\n\nint первый() { return 1; }\n")
file(WRITE "${repo}/tests/Helper.h" "#pragma once\n\n#include <string>\n\ninline int помощник() { return 5; }\n")
file(WRITE "${repo}/tests/Second.cpp"
     "#include \"Helper.h\"\n\nint второй() { return помощник() + static_cast<int>(std::string(\"ab\").size()); }\n")
set(lists "cmake_minimum_required(VERSION 3.20)
project(check CXX)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
add_library(lib OBJECT src/Includer.cpp src/Apart.cpp)
add_library(tests OBJECT tests/First.cpp tests/Second.cpp)
set_target_properties(lib tests PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
target_include_directories(lib PRIVATE src)
")
file(WRITE "${repo}/CMakeLists.txt" "${lists}")
set(git git -C "${repo}" -c user.name=test -c user.email=test@localhost)
execute_process(COMMAND ${git} init -q)
execute_process(COMMAND ${git} add -A)
execute_process(COMMAND ${git} commit -q -m first)
set(configure "${CMAKE_COMMAND}" -S "${repo}" -B "${build}" -G Ninja "-DCMAKE_CXX_COMPILER=${CXX}")
execute_process(COMMAND ${configure} OUTPUT_QUIET RESULT_VARIABLE configured)
set(run "${repo}/scripts/standalone" "--changed=HEAD" "--list" "${build}")

set(failed "")
if(NOT configured EQUAL 0)
  string(APPEND failed "The repository does not configure.\n")
endif()
execute_process(COMMAND ${run} OUTPUT_VARIABLE unchanged ERROR_VARIABLE unchanged)
if(NOT unchanged MATCHES "0 of 6 files changed since HEAD")
  string(APPEND failed "With nothing changed, files are taken.\n")
endif()
file(APPEND "${repo}/src/Shared.h" "inline int второй() { return 2; }\n")
execute_process(COMMAND ${run} OUTPUT_VARIABLE header ERROR_VARIABLE header)
if(NOT header MATCHES "2 of 6 files changed since HEAD" OR NOT header MATCHES "src/Shared\\.h"
   OR NOT header MATCHES "src/Includer\\.cpp" OR header MATCHES "src/Apart\\.cpp")
  string(APPEND failed "The changed header and its includer are not what is taken.\n")
endif()
execute_process(COMMAND ${git} checkout -q -- .)
file(APPEND "${repo}/tests/Second.cpp" "int третий() { return 3; }\n")
execute_process(COMMAND ${run} OUTPUT_VARIABLE second ERROR_VARIABLE second)
if(NOT second MATCHES "1 of 6 files changed since HEAD" OR NOT second MATCHES "tests/Second\\.cpp")
  string(APPEND failed "The changed second file of a test batch is not taken.\n")
endif()
execute_process(COMMAND ${git} checkout -q -- .)
# The header no longer includes <string>: the batch still compiles (its first file includes it), the
# second file alone does not.
file(WRITE "${repo}/tests/Helper.h" "#pragma once\n\ninline int помощник() { return 6; }\n")
execute_process(COMMAND ${run} OUTPUT_VARIABLE helper ERROR_VARIABLE helper)
if(NOT helper MATCHES "2 of 6 files changed since HEAD" OR NOT helper MATCHES "tests/Helper\\.h"
   OR NOT helper MATCHES "tests/Second\\.cpp" OR helper MATCHES "tests/First\\.cpp")
  string(APPEND failed "A changed test header does not take the test file behind the first of its batch that includes it.\n")
endif()
execute_process(COMMAND "${repo}/scripts/standalone" "--changed=HEAD" "${build}" OUTPUT_VARIABLE broken ERROR_VARIABLE broken
                RESULT_VARIABLE broken_result)
if(broken_result EQUAL 0 OR NOT broken MATCHES "--- tests/Second\\.cpp" OR NOT broken MATCHES "1 failed\n  tests/Second\\.cpp")
  string(APPEND failed "A test file that no longer compiles alone after its header changed is not named.\n")
endif()
execute_process(COMMAND ${git} checkout -q -- .)
file(WRITE "${repo}/src/Added.cpp" "int добавленный() { return 4; }\n")
file(APPEND "${repo}/CMakeLists.txt" "add_library(added OBJECT src/Added.cpp)
set_target_properties(added PROPERTIES UNITY_BUILD ON)\n")
execute_process(COMMAND ${configure} OUTPUT_QUIET)
execute_process(COMMAND ${run} OUTPUT_VARIABLE added ERROR_VARIABLE added)
if(NOT added MATCHES "CMakeLists\\.txt changed: 0 files are compiled with another command"
   OR NOT added MATCHES "1 of 7 files changed since HEAD" OR NOT added MATCHES "src/Added\\.cpp" OR added MATCHES "src/Apart\\.cpp" OR added MATCHES "tests/")
  string(APPEND failed "A CMake file that changes no command takes files other than the new one.\n")
endif()
file(REMOVE "${repo}/src/Added.cpp")
file(WRITE "${repo}/CMakeLists.txt" "${lists}target_compile_options(lib PRIVATE -Wshadow)\n")
execute_process(COMMAND ${configure} OUTPUT_QUIET)
execute_process(COMMAND ${run} OUTPUT_VARIABLE option ERROR_VARIABLE option)
if(NOT option MATCHES "CMakeLists\\.txt changed: 3 files are compiled with another command"
   OR NOT option MATCHES "src/Apart\\.cpp" OR NOT option MATCHES "src/Includer\\.cpp" OR option MATCHES "tests/")
  string(APPEND failed "A compile option of the library does not take the library's files, or takes others.\n")
endif()
execute_process(COMMAND ${git} checkout -q -- .)
execute_process(COMMAND ${configure} OUTPUT_QUIET)
file(APPEND "${repo}/scripts/standalone" "# changed\n")
execute_process(COMMAND ${run} OUTPUT_VARIABLE script ERROR_VARIABLE script)
if(NOT script MATCHES "scripts/standalone changed: every file is checked" OR NOT script MATCHES "src/Apart\\.cpp"
   OR NOT script MATCHES "tests/First\\.cpp")
  string(APPEND failed "A changed pass does not take every file.\n")
endif()
file(REMOVE_RECURSE "${BINARY}")
if(failed)
  message(FATAL_ERROR "${failed}What scripts/standalone said:\n${unchanged}\n${header}\n${second}\n${helper}\n${broken}\n${added}\n${option}\n${script}")
endif()
