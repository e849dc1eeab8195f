# Compile-time aids; docs/build.md has the measurements behind them.
#
# Precompiled headers: the outside headers (Qt, the standard library, pugixml, GoogleTest) that
# most files include are listed once per kind of target in cmake/pch/<Kind>.h. A small object
# library per kind compiles that header once; every target of the kind reuses the result
# (tessera_use_pch). The kinds: logic (Qt Core), widgets (Qt Widgets), tests (GoogleTest and the
# logic set), widget_tests (GoogleTest, Qt Test and the widget set).
#
# Test sources: in a Release build the test programs' own sources (and their precompiled headers)
# are not optimised (TESSERA_TEST_OPTIMIZATION, tessera_test_code): -O3 spent half of a test
# batch's compile time on optimising GoogleTest and Qt inline code that runs once, -O1 still a
# third of what -O0 spends in all. The code under test is the libraries' own, built as the program
# ships it.
#
# Unity builds: the test programs compile their sources in batches (tessera_unity), so names at
# file scope in a test file must not repeat in another file of the same test program
# (docs/CONVENTIONS.md says how).
option(TESSERA_PRECOMPILED_HEADERS "Precompile the outside headers most files include" ON)
option(TESSERA_UNITY_TESTS "Compile the test programs in batches of sources (unity build)" ON)
option(TESSERA_UNITY_LIBRARIES "Compile the libraries in batches of sources too (unity build; docs/build.md)" ON)
set(TESSERA_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per batch of a test program's unity build")
set(TESSERA_TEST_OPTIMIZATION "-O0" CACHE STRING
  "Optimisation of the test programs' own sources in a Release build (the libraries they test keep -O3)")

set(TESSERA_PCH_DIR "${CMAKE_CURRENT_LIST_DIR}/pch")

# moc needs only the sources, never the libraries a target links: let every target's moc run
# as soon as the build starts instead of after all the libraries below it are built.
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

# tessera_pch_kind(<kind> <header> LIBS <libs...>): compiles cmake/pch/<header> with the compile
# options that <libs> bring, for every target of <kind> to reuse.
function(tessera_pch_kind kind header)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  if(NOT TESSERA_PRECOMPILED_HEADERS)
    return()
  endif()
  set(source "${CMAKE_CURRENT_BINARY_DIR}/tessera_pch_${kind}.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT "// Compiles the precompiled header of the ${kind} targets.\n")
  add_library(tessera_pch_${kind} OBJECT "${source}")
  target_link_libraries(tessera_pch_${kind} PRIVATE ${ARG_LIBS})
  target_precompile_headers(tessera_pch_${kind} PRIVATE "${TESSERA_PCH_DIR}/${header}")
  if(kind MATCHES "tests$")
    tessera_test_code(tessera_pch_${kind})
  endif()
endfunction()

# tessera_test_code(<target>): <target> is test code, compiled with TESSERA_TEST_OPTIMIZATION in a
# Release build (the option comes after the build type's -O3 on the command line, so it wins).
function(tessera_test_code target)
  if(TESSERA_TEST_OPTIMIZATION)
    target_compile_options(${target} PRIVATE "$<$<CONFIG:Release>:${TESSERA_TEST_OPTIMIZATION}>")
  endif()
endfunction()

# tessera_use_pch(<target> <kind>): <target> compiles with the precompiled header of <kind>.
# The unit that gathers the target's moc output compiles with it only where moc has something to
# write, a header of the target's sources declaring a Q_OBJECT, Q_GADGET or Q_NAMESPACE (the
# widget libraries: their moc units parse Qt Widgets, 2 to 6 s each without the header); for the
# other targets it is empty, and mapping the header would cost more than compiling it.
function(tessera_use_pch target kind)
  if(TESSERA_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM tessera_pch_${kind})
    get_target_property(binary_dir ${target} BINARY_DIR)
    get_target_property(sources ${target} SOURCES)
    set(moc_output FALSE)
    foreach(source IN LISTS sources)
      if(source MATCHES "\\.h$")
        file(STRINGS "${source}" declared REGEX "^[ \t]*Q_(OBJECT|GADGET|NAMESPACE)" LIMIT_COUNT 1)
        if(declared)
          set(moc_output TRUE)
          break()
        endif()
      endif()
    endforeach()
    if(NOT moc_output)
      set_source_files_properties("${binary_dir}/${target}_autogen/mocs_compilation.cpp"
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endif()
endfunction()

# tessera_unity(<target> [LIBRARY]): <target> compiles its sources in batches (a library only
# with TESSERA_UNITY_LIBRARIES).
function(tessera_unity target)
  set(enabled ${TESSERA_UNITY_TESTS})
  if("LIBRARY" IN_LIST ARGN)
    set(enabled ${TESSERA_UNITY_LIBRARIES})
  endif()
  if(enabled)
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TESSERA_UNITY_BATCH_SIZE})
  endif()
endfunction()
