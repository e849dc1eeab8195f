# Run by ctest (not by the configure step): lists the GoogleTest suites of a test program and
# writes one ctest test per suite, which runs the program once with a filter for that suite.
# The ctest test is named "<program>.<Suite>"; a failing case is named in GoogleTest's output
# ("[  FAILED  ] Suite.Case"). A suite whose every case skips is reported as skipped.
#
# tessera_write_suite_tests(<program file> <ctest file> <working folder> <office suites>
#                           <long suites> <office profile>):
# each case of the suites named in <office suites> (those that run LibreOffice) and <long suites>
# (those whose every case runs long) is a test of its own, with a high cost, so that a parallel
# ctest starts them first, side by side, and the short suites fill the cores meanwhile; they have
# a time limit of their own, far above ctest's. The office suites' cases are labelled "office"
# and share the LibreOffice profile <office profile> that the fixture office_profile fills first.
# Every test of a window test program (its name ends in "_widgets") is labelled "windows".

function(tessera_write_suite_tests executable ctest_file workdir office_suites long_suites office_profile)
  get_filename_component(program "${executable}" NAME)
  set(windows "")
  if(program MATCHES "_widgets$")
    set(windows "windows")
  endif()
  # The widget tests' programs start Qt before they list: without a display, offscreen.
  set(ENV{QT_QPA_PLATFORM} offscreen)
  execute_process(
    COMMAND "${executable}" --gtest_list_tests
    WORKING_DIRECTORY "${workdir}"
    TIMEOUT 120
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
  set(content "")
  if(NOT result EQUAL 0)
    # The program could not list its tests: it runs whole, so that its failure shows.
    string(APPEND content
      "add_test([==[${program}]==] [==[${executable}]==])\n"
      "set_tests_properties([==[${program}]==] PROPERTIES WORKING_DIRECTORY [==[${workdir}]==]"
      " ENVIRONMENT QT_QPA_PLATFORM=offscreen LABELS [==[${windows}]==])\n")
    file(WRITE "${ctest_file}" "${content}")
    return()
  endif()
  # Only the suite names matter; the comments after parameterised names may hold anything.
  string(REPLACE ";" "," listing "${listing}")
  string(REPLACE "[" "(" listing "${listing}")
  string(REPLACE "]" ")" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites "")
  set(suite "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z0-9_/]+)\\.( .*)?$")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      set(count_${suite} 0)
    elseif(suite AND line MATCHES "^  ([^ ]+)")
      math(EXPR count_${suite} "${count_${suite}} + 1")
      list(APPEND cases_${suite} "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  foreach(suite IN LISTS suites)
    set(name "${program}.${suite}")
    set(count ${count_${suite}})
    # The suite's own name without an instantiation prefix ("Prefix/Suite" → "Suite").
    string(REGEX REPLACE "^.*/" "" bare "${suite}")
    list(FIND office_suites "${bare}" office)
    list(FIND long_suites "${bare}" long)
    if(office GREATER -1 OR long GREATER -1)
      # Each case of these works for many seconds (converts documents): a process (and a time
      # limit) of its own, so that they run side by side; on a machine whose every core is busy
      # a conversion takes minutes, which the limit of an hour allows.
      if(office GREATER -1)
        set(environment "QT_QPA_PLATFORM=offscreen;TESSERA_OFFICE_PROFILE=${office_profile}")
        set(fixture " FIXTURES_REQUIRED office_profile")
        set(labels office ${windows})
      else()
        set(environment "QT_QPA_PLATFORM=offscreen")
        set(fixture "")
        set(labels "${windows}")
      endif()
      foreach(case IN LISTS cases_${suite})
        set(name "${program}.${suite}.${case}")
        string(APPEND content
          "add_test([==[${name}]==] [==[${executable}]==] [==[--gtest_filter=${suite}.${case}]==])\n"
          "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${workdir}]==]"
          " ENVIRONMENT [==[${environment}]==] COST 100000 TIMEOUT 3600${fixture} LABELS [==[${labels}]==]"
          " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\] 1 test, listed below]==])\n")
      endforeach()
      continue()
    endif()
    set(cost ${count})
    string(APPEND content
      "add_test([==[${name}]==] [==[${executable}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${workdir}]==]"
      " ENVIRONMENT QT_QPA_PLATFORM=offscreen COST ${cost} LABELS [==[${windows}]==]"
      " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\] ${count} tests?, listed below]==])\n")
  endforeach()
  if(NOT suites)
    string(APPEND content "add_test([==[${program}]==] [==[${executable}]==])\n"
      "set_tests_properties([==[${program}]==] PROPERTIES LABELS [==[${windows}]==])\n")
  endif()
  file(WRITE "${ctest_file}" "${content}")
endfunction()
