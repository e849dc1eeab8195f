# The order of the program's libraries. docs/CONVENTIONS.md lists every library, lowest first,
# in a block that starts with the line ```layers; a library uses only the libraries before it
# in that list, so that no two libraries need each other, however many steps apart.
#
# Two checks keep the order:
#   - at configure time, tessera_check_link_order() compares the libraries each library links
#     (target_link_libraries, through tessera_library's DEPS and WIDGET_DEPS) with the list;
#   - as a test (tests/CMakeLists.txt) and before the build (scripts/layers), this file run as a
#     script compares the includes of every source file with the list: a file of src/<folder>/
#     belongs to the library <folder>, a file of src/<folder>/widgets/ to <folder>_widgets,
#     src/main.cpp to the program (tessera); an include of a header of src/<folder>/ uses
#     <folder>, of src/<folder>/widgets/ <folder>_widgets. The includes are the compiler's
#     (cmake/TesseraIncludeGraph.py: its preprocessor over every file, with the flags of the
#     compile commands given, each include as it reports it and the file it finds), and so are
#     the files a library's compile command forces into its files (-include), held to the list
#     as includes of that library's.
#       cmake -DSOURCES=<src folder> -DLAYERS=<file with the list>
#             [-DCOMPILE_COMMANDS=<build folder>/compile_commands.json] -P cmake/TesseraLayers.cmake
#     It prints each include that goes up the list (or names a library the list lacks) and
#     fails; a cycle between libraries always has such an include. Includes written with
#     quotes and with angle brackets count alike.
#
# The same script keeps the program-wide data accessors out of the logic libraries: the file's
# block that starts with ```logic-accessors names them (words apart), and the block
# ```logic-accessor-uses names each logic source file (src/..., not under widgets/) that uses one
# today, a line "file accessor" each. A use the list does not name fails, and so does a line of
# the list whose file no longer uses it: the list only shrinks. Likewise every mutable a logic
# source keeps for the whole run (a variable at namespace scope, a static one in a function or a
# class, a thread_local one, a Q_GLOBAL_STATIC: cmake/TesseraMutables.py reads them) must be named
# in the block ```logic-mutables, a line "file name" each.
#
# It keeps a large logic library's sub-folders in their order: the file's block that starts with
# ```sub-folders has a line per library ("extractimport scan run contours generations .", lowest
# first, "." the library's own folder); a file includes headers of its own sub-folder or a lower
# one only.
#
# It keeps libraries apart that stand side by side: the file's block that starts with
# ```side-by-side has a line of folders each ("coordimport extractimport"); a library of one of
# them (the folder's logic or widgets library) includes and links none of the others', although
# the list would let the higher one use the lower.
#
# It refuses an include circle inside a library (cmake/TesseraCircles.py finds them): a set of
# units (a header and its source of one name) each of which reaches every other through the
# includes of their files, as an interface whose own file includes what uses it. The file's block
# that starts with ```include-circles names the circles kept today, a line each (their units as
# paths under src/ without the extension, in order); a circle the list does not name fails (a
# kept circle that new units joined named with them), and so does a line whose circle is gone:
# the list only shrinks. Given -DBASE_LAYERS=<the list's file at the merge base> (scripts/layers),
# a line that this list, the accessor uses' or the mutables' gained since fails too
# (cmake/TesseraShrinking.py).
#
# It refuses what these checks would not read (cmake/TesseraIncludes.py): a file under the sources
# of a C or C++ ending other than .h and .cpp in either case (.hpp, .HPP, .inl, .cc ...), which
# neither the build nor these checks read, a symbolic link, an include of a project file that is no
# header .h (.def, no ending), whose name leaves the sources (..), or that the one-line reading here
# would miss or misread (split over lines, after a comment, a macro's name, #include_next,
# #import). And given -DREADME=<file>, it holds the
# README's folder list (its section "## Layout") to the folders of the layers list, in order.
#
# And it keeps a header to the files named for it: the file's block that starts with
# ```restricted-includes has a line "header file file ..." each (the header as a path under src/,
# the files as src/...); any other source file that includes the header fails, whichever way
# the include names it ("MainWindow.h" beside it, "editor/widgets/MainWindow.h"). The main window's
# header is kept so to the composition root and the window's own files: the commands reach the
# window through their context (editor/CommandContext.h, editor/widgets/CommandWindow.h).

# Run as a script, the file keeps the policies of the CMake the project needs (functions take
# them from where they are defined).
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_policy(VERSION 3.20)
endif()

# The text of `file`'s block that starts with ````name`, stripped, into `out` (empty when it has
# none).
function(tessera_block_text file name out)
  file(READ "${file}" text)
  string(REGEX MATCH "```${name}\n([^`]*)```" block "${text}")
  string(STRIP "${CMAKE_MATCH_1}" stripped)
  set(${out} "${stripped}" PARENT_SCOPE)
endfunction()

# The words of `file`'s block that starts with ````name` into `out` (empty when it has none).
function(tessera_read_block file name out)
  tessera_block_text("${file}" "${name}" words)
  if(words STREQUAL "")
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  string(REGEX REPLACE "[ \t\r\n]+" ";" list "${words}")
  set(${out} "${list}" PARENT_SCOPE)
endfunction()

# The libraries of the ```layers block of `file`, lowest first, into `out`.
function(tessera_read_layers file out)
  tessera_read_block("${file}" layers layers)
  if(NOT layers)
    message(FATAL_ERROR "${file} has no ```layers block: the order of the libraries is not written down.")
  endif()
  set(${out} "${layers}" PARENT_SCOPE)
endfunction()

# The library that the source file `relative` (a path under src/) belongs to, into `out`.
function(tessera_library_of_source relative out)
  string(REPLACE "/" ";" parts "${relative}")
  list(LENGTH parts depth)
  list(GET parts 0 folder)
  if(depth EQUAL 1)
    set(${out} tessera PARENT_SCOPE)
  elseif(depth GREATER 2)
    list(GET parts 1 second)
    if(second STREQUAL "widgets")
      set(${out} "${folder}_widgets" PARENT_SCOPE)
    else()
      set(${out} "${folder}" PARENT_SCOPE)
    endif()
  else()
    set(${out} "${folder}" PARENT_SCOPE)
  endif()
endfunction()

# The includes of the source file `relative` (a path under `sources`) that name a project file,
# as the compiler reads and finds them (tessera_read_include_graph), into `out`: a list of
# "written|path" entries, `written` the name the compiler took (a macro's expanded), `path` the
# file's path under `sources` (through a linked folder the file it is). An include that names no
# file of the sources (Qt, the standard library, a generated file) is left out. So "MainWindow.h"
# written in src/editor/widgets/ is editor/widgets/MainWindow.h, and "widgets/Dialog.h" written in
# src/import/ is import/widgets/Dialog.h.
function(tessera_source_includes sources relative out)
  set(${out} "${TESSERA_INCLUDES_${relative}}" PARENT_SCOPE)
endfunction()

# Reads the includes of every file under `sources` as the compiler reads them
# (cmake/TesseraIncludeGraph.py: one run of the compiler's preprocessor over them all, with the
# flags of the compile commands `commands` where given) into the graph file `graph`, and the graph
# into the caller's variables that tessera_source_includes reads (TESSERA_INCLUDES_<file>) and
# TESSERA_FORCED (the project files the compile commands force into a library).
macro(tessera_read_include_graph sources commands graph)
  tessera_reader_lines(TesseraIncludeGraph.py unused "${sources}" "${graph}" ${commands})
  include("${graph}.cmake")
endmacro()

# Every project file that the compile command of a library forces into each of its files
# (`-include`, `-imacros`: TESSERA_FORCED) that does not keep to `layers` or that belongs to a
# library beside it, one line each, into `out`: a forced include is held to the order as an
# include written in each file of the library is.
function(tessera_forced_include_violations layers side_by_side out)
  set(violations)
  foreach(item IN LISTS TESSERA_FORCED)
    string(REPLACE "|" ";" item "${item}")
    list(GET item 0 library)
    list(GET item 1 how)
    list(GET item 2 written)
    list(GET item 3 header)
    tessera_library_of_source("${header}" used)
    if(used STREQUAL library)
      continue()
    endif()
    tessera_use_breaks("${layers}" "${side_by_side}" "${library}" "${used}" reason)
    if(NOT reason STREQUAL "")
      list(APPEND violations "${library}: its compile command forces in \"src/${header}\" (${how} ${written}) of ${used}, ${reason}")
    endif()
  endforeach()
  set(${out} "${violations}" PARENT_SCOPE)
endfunction()

# Why the library `library` may not use the library `used` by `layers` and the lines of
# `side_by_side`, into `out`: "which is not in the layer list", "which stands above it in the layer
# list", "which stands beside it, not below it"; empty where the use keeps the order.
function(tessera_use_breaks layers side_by_side library used out)
  list(FIND layers "${library}" own)
  list(FIND layers "${used}" position)
  set(reason "")
  if(position LESS 0)
    set(reason "which is not in the layer list")
  elseif(position GREATER own)
    set(reason "which stands above it in the layer list")
  else()
    tessera_side_by_side("${side_by_side}" "${library}" beside)
    string(REGEX REPLACE "_widgets$" "" used_folder "${used}")
    list(FIND beside "${used_folder}" apart)
    if(apart GREATER_EQUAL 0)
      set(reason "which stands beside it, not below it")
    endif()
  endif()
  set(${out} "${reason}" PARENT_SCOPE)
endfunction()

# How an include is named in a message: its path, and what was written when that differs.
function(tessera_include_name written path out)
  if(written STREQUAL path)
    set(${out} "\"${path}\"" PARENT_SCOPE)
  else()
    set(${out} "\"${path}\" (written \"${written}\")" PARENT_SCOPE)
  endif()
endfunction()

# The folders that stand side by side with the library `library` (its folder left out) by the
# lines of `lines` (the ```side-by-side block, a line a group), into `out`.
function(tessera_side_by_side lines library out)
  string(REGEX REPLACE "_widgets$" "" folder "${library}")
  set(others)
  string(REPLACE "\n" ";" groups "${lines}")
  foreach(group IN LISTS groups)
    string(STRIP "${group}" group)
    string(REGEX REPLACE "[ \t]+" ";" folders "${group}")
    list(FIND folders "${folder}" member)
    if(member GREATER_EQUAL 0)
      list(REMOVE_ITEM folders "${folder}")
      list(APPEND others ${folders})
    endif()
  endforeach()
  set(${out} "${others}" PARENT_SCOPE)
endfunction()

# Every include of the sources under `sources` that does not keep to `layers`, that joins
# two libraries of `side_by_side` (the lines of the ```side-by-side block), or that goes up the
# sub-folders of a library of `sub_folders` (the lines of the ```sub-folders block: the library's
# folder, then its sub-folders lowest first, "." for the files of its own folder; a file of a
# sub-folder the line lacks is refused too), one line each, into `out`.
function(tessera_include_violations sources layers side_by_side sub_folders out)
  string(REPLACE "\n" ";" sub_folders "${sub_folders}")
  foreach(line IN LISTS sub_folders)
    string(STRIP "${line}" line)
    string(REGEX REPLACE "[ \t]+" ";" order "${line}")
    list(POP_FRONT order ordered)
    if(ordered)
      set(order_${ordered} "${order}")
    endif()
  endforeach()
  file(GLOB_RECURSE files RELATIVE "${sources}" "${sources}/*.cpp" "${sources}/*.h")
  list(SORT files)
  set(violations)
  foreach(relative IN LISTS files)
    tessera_library_of_source("${relative}" library)
    list(FIND layers "${library}" own)
    if(own LESS 0)
      list(APPEND violations "src/${relative}: its library ${library} is not in the layer list")
      continue()
    endif()
    if(DEFINED order_${library})
      tessera_subfolder_of("${relative}" own_folder)
      list(FIND order_${library} "${own_folder}" own_place)
      if(own_place LESS 0)
        list(APPEND violations "src/${relative}: its sub-folder ${library}/${own_folder}/ is not in the sub-folder order of ${library}")
      endif()
    endif()
    tessera_source_includes("${sources}" "${relative}" includes)
    foreach(include IN LISTS includes)
      string(REPLACE "|" ";" include "${include}")
      list(GET include 0 written)
      list(GET include 1 header)
      tessera_library_of_source("${header}" used)
      if(used STREQUAL library)
        if(DEFINED order_${library})
          tessera_subfolder_of("${header}" used_folder)
          list(FIND order_${library} "${used_folder}" position)
          if(own_place GREATER_EQUAL 0 AND position GREATER own_place)
            tessera_include_name("${written}" "${header}" named)
            list(APPEND violations "src/${relative}: ${library}/${own_folder} includes ${named} of ${library}/${used_folder}, which stands above it in the sub-folder order")
          endif()
        endif()
        continue()
      endif()
      tessera_use_breaks("${layers}" "${side_by_side}" "${library}" "${used}" reason)
      if(NOT reason STREQUAL "")
        tessera_include_name("${written}" "${header}" named)
        list(APPEND violations "src/${relative}: ${library} includes ${named} of ${used}, ${reason}")
      endif()
    endforeach()
  endforeach()
  set(${out} "${violations}" PARENT_SCOPE)
endfunction()


# Whether `text` uses `name` (an accessor as the fence writes it: `ДиалогПодтвержден`,
# `currentPlan()`, `ЖурналОбмена::общий()`) into `out`: the name stands as a whole word, not
# as the end or start of a longer name (a letter, digit or "_", in either alphabet, before or
# after it), nor as a member after "." or "->". A qualified use (`::ВыборДиалога`,
# `exchange::ЖурналОбмена::общий()`) counts. A function's name counts with spaces before or
# inside its parentheses (`currentPlan ()`), and not where "const" follows them: that is a
# member function of that name declared or defined (`int ВерсияXML() const override`).
function(tessera_uses_name text name out)
  set(call FALSE)
  set(word "${name}")
  if(name MATCHES "^(.*)\\(\\)$")
    set(call TRUE)
    set(word "${CMAKE_MATCH_1}")
  endif()
  string(LENGTH "${word}" length)
  set(rest "${text}")
  while(TRUE)
    string(FIND "${rest}" "${word}" at)
    if(at LESS 0)
      set(${out} FALSE PARENT_SCOPE)
      return()
    endif()
    set(apart TRUE)
    if(at GREATER 0)
      math(EXPR before "${at} - 1")
      string(SUBSTRING "${rest}" ${before} 1 previous)
      # A byte outside printable ASCII is part of a Cyrillic letter.
      if(previous MATCHES "^[A-Za-z0-9_.>]$" OR NOT previous MATCHES "^[ -~\t\r\n]$")
        set(apart FALSE)
      endif()
    endif()
    math(EXPR after "${at} + ${length}")
    string(SUBSTRING "${rest}" ${after} -1 following)
    if(call)
      if(NOT following MATCHES "^[ \t]*\\([ \t]*\\)" OR following MATCHES "^[ \t]*\\([ \t]*\\)[ \t\r\n]*const([^A-Za-z0-9_]|$)")
        set(apart FALSE)
      endif()
    else()
      string(SUBSTRING "${following}" 0 1 next)
      if(NOT next STREQUAL "" AND (next MATCHES "^[A-Za-z0-9_]$" OR NOT next MATCHES "^[ -~\t\r\n]$"))
        set(apart FALSE)
      endif()
    endif()
    if(apart)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    string(SUBSTRING "${rest}" ${after} -1 rest)
  endwhile()
endfunction()

# The words of a list block read as pairs ("file name" a line) into `out`, each pair one item.
function(tessera_pairs words out)
  set(named)
  list(LENGTH words count)
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE 0 ${last} 2)
      math(EXPR j "${i} + 1")
      list(GET words ${i} file)
      list(GET words ${j} name)
      list(APPEND named "${file} ${name}")
    endforeach()
  endif()
  set(${out} "${named}" PARENT_SCOPE)
endfunction()

# Every pair of a list (`named`) that the sources no longer hold (not in `found`), one line each
# ("file name: `why`"), into `out`: the lists only shrink.
function(tessera_pairs_gone named found why out)
  set(gone)
  foreach(pair IN LISTS named)
    list(FIND found "${pair}" present)
    if(present LESS 0)
      list(APPEND gone "${pair}: ${why}")
    endif()
  endforeach()
  set(${out} "${gone}" PARENT_SCOPE)
endfunction()

# The logic sources under `sources` (paths relative to it, not under widgets/ nor the program's
# own) into `out`.
function(tessera_logic_sources sources out)
  file(GLOB_RECURSE files RELATIVE "${sources}" "${sources}/*.cpp" "${sources}/*.h")
  list(SORT files)
  set(logic)
  foreach(relative IN LISTS files)
    tessera_library_of_source("${relative}" library)
    if(NOT library MATCHES "_widgets$" AND NOT library STREQUAL "tessera")
      list(APPEND logic "${relative}")
    endif()
  endforeach()
  set(${out} "${logic}" PARENT_SCOPE)
endfunction()

# A source's text with its line comments taken out (a comment may name what it replaces), a
# line end put first, into `out`.
function(tessera_text_without_comments path out)
  file(READ "${path}" text)
  string(REGEX REPLACE "([ \t\n])//[^\n]*" "\\1" text "\n${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Every use of a program-wide accessor of `accessors` in a logic source under `sources` that
# `allowed` (pairs: file, accessor) does not name, and every pair of `allowed` without its use,
# one line each, into `out`.
function(tessera_accessor_violations sources accessors allowed out)
  tessera_pairs("${allowed}" named)
  tessera_logic_sources("${sources}" files)
  set(violations)
  set(found)
  foreach(relative IN LISTS files)
    tessera_library_of_source("${relative}" library)
    tessera_text_without_comments("${sources}/${relative}" text)
    foreach(accessor IN LISTS accessors)
      tessera_uses_name("${text}" "${accessor}" uses)
      if(NOT uses)
        continue()
      endif()
      list(APPEND found "src/${relative} ${accessor}")
      list(FIND named "src/${relative} ${accessor}" listed)
      if(listed LESS 0)
        list(APPEND violations "src/${relative}: the logic library ${library} uses the program-wide ${accessor} (hand what it needs in as a parameter)")
      endif()
    endforeach()
  endforeach()
  tessera_pairs_gone("${named}" "${found}" "no longer used there (take the line out of the logic-accessor-uses list)" gone)
  list(APPEND violations ${gone})
  set(${out} "${violations}" PARENT_SCOPE)
endfunction()

# Every mutable that a logic source under `sources` keeps beyond a function's run, which
# `allowed` (pairs: file, name) does not name, and every pair of `allowed` that no longer holds,
# one line each, into `out`. The sources are read by cmake/TesseraMutables.py (its opening comment
# says what counts: a variable at namespace scope however indented, a static one in a function or a
# class, a thread_local one, a Q_GLOBAL_STATIC; a constant, a declaration and a comment are none).
# The lines a reader of this folder (cmake/<script>) prints over `ARGN` into `out`, a list.
function(tessera_reader_lines script out)
  find_program(TESSERA_PYTHON NAMES python3 REQUIRED)
  execute_process(COMMAND "${TESSERA_PYTHON}" "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${script}" ${ARGN}
                  OUTPUT_VARIABLE lines RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake/${script} failed (${result}).")
  endif()
  string(STRIP "${lines}" lines)
  set(found)
  if(NOT lines STREQUAL "")
    string(REPLACE "\n" ";" found "${lines}")
  endif()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(tessera_mutable_violations sources allowed out)
  tessera_pairs("${allowed}" named)
  tessera_logic_sources("${sources}" files)
  tessera_reader_lines(TesseraMutables.py found "${sources}" ${files})
  set(violations)
  foreach(pair IN LISTS found)
    list(FIND named "${pair}" listed)
    if(listed LESS 0)
      string(REGEX MATCH "^[^ ]+" file "${pair}")
      string(REGEX REPLACE "^[^ ]+ " "" name "${pair}")
      string(REGEX REPLACE "^src/" "" relative "${file}")
      tessera_library_of_source("${relative}" library)
      list(APPEND violations "${file}: the logic library ${library} keeps the program-wide mutable ${name} (hand it in as a parameter or make it a member)")
    endif()
  endforeach()
  tessera_pairs_gone("${named}" "${found}" "no longer there (take the line out of the logic-mutables list)" gone)
  list(APPEND violations ${gone})
  set(${out} "${violations}" PARENT_SCOPE)
endfunction()

# Every include circle inside a library under `sources` that `allowed` (the lines of the
# ```include-circles block) does not name, and every line of `allowed` whose circle is gone, one
# line each, into `out`.
function(tessera_circle_violations sources graph allowed out)
  tessera_reader_lines(TesseraCircles.py lines "${sources}" "${graph}")
  set(named)
  string(REPLACE "\n" ";" allowed "${allowed}")
  foreach(line IN LISTS allowed)
    string(STRIP "${line}" line)
    string(REGEX REPLACE "[ \t]+" " " line "${line}")
    if(NOT line STREQUAL "")
      list(APPEND named "${line}")
    endif()
  endforeach()
  set(found)
  set(violations)
  foreach(line IN LISTS lines)
    string(REPLACE "\t" ";" parts "${line}")
    list(GET parts 0 units)
    list(GET parts 1 library)
    list(GET parts 2 way)
    list(APPEND found "${units}")
    list(FIND named "${units}" listed)
    if(listed GREATER_EQUAL 0)
      continue()
    endif()
    string(REGEX MATCH "^[^ ]+" first "${units}")
    get_filename_component(folder "${first}" DIRECTORY)
    # A kept circle that new units joined: named with the units it gained, and its line stays.
    string(REPLACE " " ";" members "${units}")
    set(grown "")
    foreach(kept IN LISTS named)
      string(REPLACE " " ";" kept_members "${kept}")
      set(within TRUE)
      foreach(member IN LISTS kept_members)
        list(FIND members "${member}" at)
        if(at LESS 0)
          set(within FALSE)
        endif()
      endforeach()
      if(within)
        set(grown "${kept}")
        break()
      endif()
    endforeach()
    if(grown STREQUAL "")
      list(APPEND violations "src/${folder}: an include circle in ${library}: ${way} (an interface includes nothing that uses it)")
    else()
      list(APPEND found "${grown}")
      string(REPLACE " " ";" kept_members "${grown}")
      set(added ${members})
      list(REMOVE_ITEM added ${kept_members})
      list(JOIN added " " added)
      list(APPEND violations "src/${folder}: the kept include circle ${grown} in ${library} has grown by ${added} (now ${units}): ${way} (the new units may not join it: an interface includes nothing that uses it)")
    endif()
  endforeach()
  foreach(line IN LISTS named)
    list(FIND found "${line}" present)
    if(present LESS 0)
      list(APPEND violations "${line}: no longer an include circle (take the line out of the include-circles list)")
    endif()
  endforeach()
  set(${out} "${violations}" PARENT_SCOPE)
endfunction()

# Every include of a header of `file`'s ```restricted-includes block by a source under `sources`
# that its line does not name, one line each, into `out`. An include counts by the header it
# names (tessera_source_includes), however it is written.
function(tessera_restricted_include_violations sources file out)
  tessera_block_text("${file}" restricted-includes lines)
  set(violations)
  if(lines STREQUAL "")
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  string(REPLACE "\n" ";" lines "${lines}")
  set(headers)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" words "${line}")
    list(POP_FRONT words header)
    list(APPEND headers "${header}")
    string(MAKE_C_IDENTIFIER "${header}" key)
    set(allowed_${key} "${words}")
  endforeach()
  file(GLOB_RECURSE files RELATIVE "${sources}" "${sources}/*.cpp" "${sources}/*.h")
  list(SORT files)
  foreach(relative IN LISTS files)
    tessera_source_includes("${sources}" "${relative}" includes)
    foreach(include IN LISTS includes)
      string(REPLACE "|" ";" include "${include}")
      list(GET include 0 written)
      list(GET include 1 header)
      list(FIND headers "${header}" restricted)
      if(restricted LESS 0)
        continue()
      endif()
      string(MAKE_C_IDENTIFIER "${header}" key)
      list(FIND allowed_${key} "src/${relative}" allowed)
      if(allowed GREATER_EQUAL 0)
        continue()
      endif()
      list(JOIN allowed_${key} " or " names)
      tessera_include_name("${written}" "${header}" named)
      list(APPEND violations "src/${relative}: includes ${named}, which only ${names} may include (use the interface it implements)")
    endforeach()
  endforeach()
  set(${out} "${violations}" PARENT_SCOPE)
endfunction()

# Every door round the checks under `sources`, one line each, into `out` (cmake/TesseraIncludes.py
# finds them): a file of a C or C++ ending other than `.h` and `.cpp`, which neither the build nor
# the checks read, a symbolic link, an include of a project file that is no header `.h` (`.HPP`,
# `.def`, no ending), an include whose name leaves the sources, and an include the one-line reading
# of these checks would miss or misread (split over lines, after a comment, a macro's name,
# `#include_next`, `#import`).
function(tessera_include_doors sources graph out)
  tessera_reader_lines(TesseraIncludes.py doors "${sources}" "${graph}")
  set(${out} "${doors}" PARENT_SCOPE)
endfunction()

# The folder list of `readme` (the lines "- `folder`: ..." of its section "## Layout") against the
# folders of `layers` in their order (a folder where its first library stands, the program
# "tessera" left out), one line each, into `out`: a folder the list lacks or names besides, or
# the list's order where it differs.
function(tessera_readme_violations readme layers out)
  file(READ "${readme}" text)
  string(REGEX MATCH "\n## Layout\n(.*)" section "${text}")
  set(section "${CMAKE_MATCH_1}")
  string(REGEX REPLACE "\n## .*" "" section "${section}")
  string(REGEX MATCHALL "\n- `[a-z_]+`:" items "\n${section}")
  set(listed)
  foreach(item IN LISTS items)
    string(REGEX REPLACE "^\n- `([a-z_]+)`:$" "\\1" folder "${item}")
    list(APPEND listed "${folder}")
  endforeach()
  set(folders)
  foreach(library IN LISTS layers)
    string(REGEX REPLACE "_widgets$" "" folder "${library}")
    if(NOT folder STREQUAL "tessera")
      list(APPEND folders "${folder}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  get_filename_component(name "${readme}" NAME)
  set(violations)
  foreach(folder IN LISTS folders)
    list(FIND listed "${folder}" at)
    if(at LESS 0)
      list(APPEND violations "${name}: its folder list lacks ${folder}, which the layers list names")
    endif()
  endforeach()
  foreach(folder IN LISTS listed)
    list(FIND folders "${folder}" at)
    if(at LESS 0)
      list(APPEND violations "${name}: its folder list names ${folder}, which the layers list lacks")
    endif()
  endforeach()
  # The folders both name, in the order of each.
  set(in_list ${listed})
  set(in_layers ${folders})
  foreach(folder IN LISTS listed)
    list(FIND folders "${folder}" at)
    if(at LESS 0)
      list(REMOVE_ITEM in_list "${folder}")
    endif()
  endforeach()
  foreach(folder IN LISTS folders)
    list(FIND listed "${folder}" at)
    if(at LESS 0)
      list(REMOVE_ITEM in_layers "${folder}")
    endif()
  endforeach()
  if(NOT in_list STREQUAL in_layers)
    list(JOIN in_list " " given)
    list(JOIN in_layers " " order)
    list(APPEND violations "${name}: its folder list gives ${given}, not in the layers' order ${order}")
  endif()
  set(${out} "${violations}" PARENT_SCOPE)
endfunction()

# Every line of a list that may only shrink (the blocks include-circles, logic-accessor-uses and
# logic-mutables) that `file` holds and `base` (the same file at the merge base) does not, one
# line each, into `out` (cmake/TesseraShrinking.py compares them; a circle's line that lost units
# is no new line).
function(tessera_grown_list_violations file base out)
  tessera_reader_lines(TesseraShrinking.py lines "${file}" "${base}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# The sub-folder of a logic library's file `relative` (a path under src/) into `out`: the folder
# below the library's ("scan" of extractimport/scan/Scan.h), "." for a file of the library's own
# folder.
function(tessera_subfolder_of relative out)
  string(REPLACE "/" ";" parts "${relative}")
  list(LENGTH parts depth)
  if(depth GREATER 2)
    list(GET parts 1 second)
    set(${out} "${second}" PARENT_SCOPE)
  else()
    set(${out} "." PARENT_SCOPE)
  endif()
endfunction()

# At configure time: each library of the global property TESSERA_LIBRARIES (filled by
# tessera_library) stands in `layers_file`'s list, and links only libraries before it.
function(tessera_check_link_order layers_file)
  tessera_read_layers("${layers_file}" layers)
  tessera_block_text("${layers_file}" side-by-side side_by_side)
  get_property(libraries GLOBAL PROPERTY TESSERA_LIBRARIES)
  set(violations)
  foreach(library IN LISTS libraries)
    list(FIND layers "${library}" own)
    if(own LESS 0)
      list(APPEND violations "${library} is not in the layer list")
      continue()
    endif()
    tessera_side_by_side("${side_by_side}" "${library}" beside)
    get_target_property(linked ${library} LINK_LIBRARIES)
    foreach(used IN LISTS linked)
      list(FIND layers "${used}" position)
      string(REGEX REPLACE "_widgets$" "" used_folder "${used}")
      list(FIND beside "${used_folder}" apart)
      if(position GREATER own)
        list(APPEND violations "${library} links ${used}, which stands above it in the layer list")
      elseif(position GREATER_EQUAL 0 AND apart GREATER_EQUAL 0)
        list(APPEND violations "${library} links ${used}, which stands beside it, not below it")
      endif()
    endforeach()
  endforeach()
  if(violations)
    list(JOIN violations "\n  " text)
    message(FATAL_ERROR "The libraries break the order of ${layers_file}:\n  ${text}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT SOURCES OR NOT LAYERS)
    message(FATAL_ERROR "usage: cmake -DSOURCES=<src folder> -DLAYERS=<file with the list> [-DREADME=<file with the folder list>] [-DBASE_LAYERS=<the list's file at the merge base>] [-DCOMPILE_COMMANDS=<compile_commands.json>] -P ${CMAKE_CURRENT_LIST_FILE}")
  endif()
  get_filename_component(SOURCES "${SOURCES}" ABSOLUTE)
  get_filename_component(LAYERS "${LAYERS}" ABSOLUTE)
  set(commands)
  if(COMPILE_COMMANDS)
    get_filename_component(commands "${COMPILE_COMMANDS}" ABSOLUTE)
    if(NOT EXISTS "${commands}")
      message(FATAL_ERROR "${commands} is missing: configure the build folder first (scripts/configure).")
    endif()
  endif()
  string(RANDOM LENGTH 12 token)
  set(graph "${CMAKE_CURRENT_BINARY_DIR}/.tessera-include-graph-${token}")
  if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
    set(graph "$ENV{TMPDIR}/tessera-include-graph-${token}")
  elseif(IS_DIRECTORY /tmp)
    set(graph "/tmp/tessera-include-graph-${token}")
  endif()
  tessera_read_include_graph("${SOURCES}" "${commands}" "${graph}")
  tessera_read_layers("${LAYERS}" layers)
  tessera_block_text("${LAYERS}" side-by-side side_by_side)
  tessera_block_text("${LAYERS}" sub-folders sub_folders)
  tessera_include_violations("${SOURCES}" "${layers}" "${side_by_side}" "${sub_folders}" violations)
  tessera_forced_include_violations("${layers}" "${side_by_side}" forced_violations)
  list(APPEND violations ${forced_violations})
  tessera_read_block("${LAYERS}" logic-accessors accessors)
  tessera_read_block("${LAYERS}" logic-accessor-uses allowed)
  tessera_accessor_violations("${SOURCES}" "${accessors}" "${allowed}" accessor_violations)
  list(APPEND violations ${accessor_violations})
  tessera_read_block("${LAYERS}" logic-mutables mutables)
  tessera_mutable_violations("${SOURCES}" "${mutables}" mutable_violations)
  list(APPEND violations ${mutable_violations})
  tessera_restricted_include_violations("${SOURCES}" "${LAYERS}" restricted_violations)
  list(APPEND violations ${restricted_violations})
  tessera_block_text("${LAYERS}" include-circles kept_circles)
  tessera_circle_violations("${SOURCES}" "${graph}" "${kept_circles}" circle_violations)
  list(APPEND violations ${circle_violations})
  tessera_include_doors("${SOURCES}" "${graph}" doors)
  file(REMOVE "${graph}" "${graph}.cmake")
  list(APPEND violations ${doors})
  if(README)
    tessera_readme_violations("${README}" "${layers}" readme_violations)
    list(APPEND violations ${readme_violations})
  endif()
  if(BASE_LAYERS)
    tessera_grown_list_violations("${LAYERS}" "${BASE_LAYERS}" grown_lists)
    list(APPEND violations ${grown_lists})
  endif()
  if(violations)
    list(LENGTH violations count)
    list(JOIN violations "\n" text)
    message("${text}")
    message(FATAL_ERROR "${count} include(s) or use(s) break the order of the libraries in ${LAYERS}.")
  endif()
  message("The includes under ${SOURCES} keep the order of the libraries in ${LAYERS} and keep apart those side by side, its logic libraries use no program-wide accessor and keep no program-wide mutable beyond those listed there, its restricted headers are included only where listed, no library has an include circle but those listed there, and no C/C++ file or include under it is one the checks do not read.")
endif()
