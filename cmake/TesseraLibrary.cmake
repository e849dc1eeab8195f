# One static library per folder under src/.
#   tessera_library(<name> DEPS <libs...> [WIDGET_DEPS <libs...>])
# Sources: <folder>/*.cpp, also in subfolders other than widgets/ and resources/, form the logic
# library <name> (Qt6::Core only);
# <folder>/widgets/*.cpp form <name>_widgets (Qt6::Widgets), if any exist.
# Resources: every file under <folder>/resources/ is compiled into the logic library
# and read at ":/<name>/<path under resources>".
# Both libraries compile with the precompiled headers of their kind (cmake/TesseraCompileSpeed.cmake).
function(tessera_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;WIDGET_DEPS" ${ARGN})
  # The logic sources may stand in subfolders of the folder (src/extractimport/scan/...), which
  # stay one library; widgets/ and resources/ are not logic.
  file(GLOB_RECURSE logic_sources CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  list(FILTER logic_sources EXCLUDE REGEX "^(widgets|resources)/")
  list(TRANSFORM logic_sources PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
  file(GLOB_RECURSE resource_files CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/resources/*")
  if(NOT logic_sources)
    # A folder whose code has not arrived yet still gives a library to link against.
    set(placeholder "${CMAKE_CURRENT_BINARY_DIR}/${name}_placeholder.cpp")
    # Written only when missing or different: a file written anew at every configuration would
    # make the library (and the program) rebuild each time.
    file(CONFIGURE OUTPUT "${placeholder}" CONTENT "// no sources yet\n")
    set(logic_sources "${placeholder}")
  endif()
  add_library(${name} STATIC ${logic_sources})
  set_property(GLOBAL APPEND PROPERTY TESSERA_LIBRARIES ${name})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_DEPS})
  tessera_use_pch(${name} logic)
  tessera_unity(${name} LIBRARY)
  if(resource_files)
    # Qt links resources of a static library as an object library, so they register themselves.
    qt_add_resources(${name} "${name}_resources"
      PREFIX "/${name}" BASE "${CMAKE_CURRENT_SOURCE_DIR}/resources" FILES ${resource_files})
  endif()
  file(GLOB widget_sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/widgets/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/widgets/*.h")
  if(widget_sources)
    add_library(${name}_widgets STATIC ${widget_sources})
    set_property(GLOBAL APPEND PROPERTY TESSERA_LIBRARIES ${name}_widgets)
    set_target_properties(${name}_widgets PROPERTIES AUTOMOC ON)
    target_link_libraries(${name}_widgets PUBLIC ${name} Qt6::Widgets ${ARG_WIDGET_DEPS})
    tessera_use_pch(${name}_widgets widgets)
    tessera_unity(${name}_widgets LIBRARY)
  endif()
endfunction()
