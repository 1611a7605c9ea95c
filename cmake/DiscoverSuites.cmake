# Run after a test program is built (cmake -P): lists its GoogleTest tests
# and writes the CTest file that runs them, one entry per test suite (the
# suite's tests in one process) and one per test that needs the display's
# one pointer or keyboard focus ("...RealPointer...", "...RealFocus..."),
# which runs alone. A process per test costs a sanitizer start, a leak check
# and GNUstep's and the X server's connections each time, several times
# what most tests take themselves.
#
#   -DPROGRAM=<test program> -DOUT=<CTest file> -DWORKDIR=<folder>
#   -DENVIRONMENT=<NAME=value> [-DLABELS=<labels>] [-DLAUNCHER=<script>]
#
# A LAUNCHER runs each entry's program (tests/support/run-unsymbolized.sh in
# the AddressSanitizer tree).

execute_process(
  COMMAND "${PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKDIR}"
  TIMEOUT 120
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${output}${errors}")
endif()

# Names with CMake's list separator or bracket quotes stay out of the parsing.
string(REPLACE ";" "<semicolon>" output "${output}")
string(REPLACE "\n" ";" lines "${output}")
set(suites "")
set(serial "")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^  ([^ ]+)")
    set(test "${CMAKE_MATCH_1}")
    if(suite STREQUAL "" OR suite MATCHES "^DISABLED_" OR test MATCHES "^DISABLED_")
      continue()
    endif()
    if("${suite}.${test}" MATCHES "RealPointer|RealFocus")
      list(APPEND serial "${suite}.${test}")
    else()
      if(NOT DEFINED count_${suite})
        set(count_${suite} 0)
        list(APPEND suites "${suite}")
      endif()
      math(EXPR count_${suite} "${count_${suite}} + 1")
    endif()
  elseif(line MATCHES "^([^ ]+)\\.( |$)")
    set(suite "${CMAKE_MATCH_1}")
  endif()
endforeach()

set(program "[==[${PROGRAM}]==]")
if(LAUNCHER)
  set(program "[==[${LAUNCHER}]==] ${program}")
endif()
set(common "WORKING_DIRECTORY [==[${WORKDIR}]==] ENVIRONMENT [==[${ENVIRONMENT}]==]")
if(LABELS)
  string(APPEND common " LABELS [==[${LABELS}]==]")
endif()
# A suite may have tests in both programs of a folder (the concurrency tests
# in the second): that one's entries say so.
set(suffix "")
if(LABELS MATCHES "threads")
  set(suffix " (threads)")
endif()
set(script "")
foreach(suite IN LISTS suites)
  # A suite has the limit its tests had one by one (under load a hostile
  # input test in a window takes minutes); COST lets a first run (no
  # timings kept yet) start the long suites first.
  math(EXPR timeout "300 * ${count_${suite}}")
  string(APPEND script
    "add_test([==[${suite}${suffix}]==] ${program} [==[--gtest_filter=${suite}.*-*RealPointer*:*RealFocus*]==])\n"
    "set_tests_properties([==[${suite}${suffix}]==] PROPERTIES ${common} TIMEOUT ${timeout} COST ${count_${suite}})\n")
endforeach()
foreach(test IN LISTS serial)
  string(APPEND script
    "add_test([==[${test}${suffix}]==] ${program} [==[--gtest_filter=${test}]==])\n"
    "set_tests_properties([==[${test}${suffix}]==] PROPERTIES ${common} TIMEOUT 300 RUN_SERIAL TRUE)\n")
endforeach()
file(WRITE "${OUT}" "${script}")
