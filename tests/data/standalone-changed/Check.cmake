# Runs scripts/standalone --changed over a small repository: a copy of the script in its scripts/
# and three sources, one header among them, compiled as one unity batch. With the header changed
# in the working tree, the header and the file including it are taken, not the other file; with a
# CMake file changed, every file.
# cmake -DSCRIPT=<scripts/standalone> -DCXX=<compiler> -DBINARY=<folder> -P Check.cmake
file(REMOVE_RECURSE "${BINARY}")
set(repo "${BINARY}/repo")
file(MAKE_DIRECTORY "${repo}/scripts" "${repo}/src")
file(COPY "${SCRIPT}" DESTINATION "${repo}/scripts")
file(WRITE "${repo}/src/Shared.h" "#pragma once\n\ninline int общий() { return 1; }\n")
file(WRITE "${repo}/src/Includer.cpp" "#include \"Shared.h\"\n\nint включающий() { return общий(); }\n")
file(WRITE "${repo}/src/Apart.cpp" "int отдельный() { return 2; }\n")
file(WRITE "${repo}/CMakeLists.txt" "# the build\n")
set(git git -C "${repo}" -c user.name=test -c user.email=test@localhost)
execute_process(COMMAND ${git} init -q)
execute_process(COMMAND ${git} add -A)
execute_process(COMMAND ${git} commit -q -m first)
file(WRITE "${BINARY}/build/Unity/unity_0_cxx.cxx"
     "#include \"${repo}/src/Includer.cpp\"\n\n#include \"${repo}/src/Apart.cpp\"\n")
file(WRITE "${BINARY}/build/compile_commands.json" "[{
  \"directory\": \"${BINARY}/build\",
  \"command\": \"${CXX} -I${repo}/src -std=c++20 -o unity_0_cxx.cxx.o -c ${BINARY}/build/Unity/unity_0_cxx.cxx\",
  \"file\": \"${BINARY}/build/Unity/unity_0_cxx.cxx\"
}]\n")
set(run "${repo}/scripts/standalone" "--changed=HEAD" "--list" "--under=${repo}/src" "${BINARY}/build")

set(failed "")
execute_process(COMMAND ${run} OUTPUT_VARIABLE unchanged ERROR_VARIABLE unchanged)
if(NOT unchanged MATCHES "0 of 3 files changed since HEAD")
  string(APPEND failed "With nothing changed, files are taken.\n")
endif()
file(APPEND "${repo}/src/Shared.h" "inline int второй() { return 2; }\n")
execute_process(COMMAND ${run} OUTPUT_VARIABLE header ERROR_VARIABLE header)
if(NOT header MATCHES "2 of 3 files changed since HEAD" OR NOT header MATCHES "src/Shared\\.h"
   OR NOT header MATCHES "src/Includer\\.cpp" OR header MATCHES "src/Apart\\.cpp")
  string(APPEND failed "The changed header and its includer are not what is taken.\n")
endif()
file(APPEND "${repo}/CMakeLists.txt" "# changed\n")
execute_process(COMMAND ${run} OUTPUT_VARIABLE build ERROR_VARIABLE build)
if(NOT build MATCHES "CMakeLists\\.txt changed: every file is checked" OR NOT build MATCHES "src/Apart\\.cpp")
  string(APPEND failed "A changed CMake file does not take every file.\n")
endif()
file(REMOVE_RECURSE "${BINARY}")
if(failed)
  message(FATAL_ERROR "${failed}What scripts/standalone said:\n${unchanged}\n${header}\n${build}")
endif()
