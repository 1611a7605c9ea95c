# Run after a test program is built (cmake -P): lists its GoogleTest tests
# and writes the CTest file that runs them. Suites run together, a group of
# neighbouring suites of about GROUP tests (default 30) in one process: a
# process start costs a sanitizer start, a leak check at exit and GNUstep's
# and the X server's connections, several times what most tests take (a
# CPU-second or so in the AddressSanitizer tree), while groups of that size
# still keep two cores busy to the end. An entry is named after its suites
# ("CFooTest+CBarTest"), so `ctest -R CFooTest` runs the group holding the
# suite, and a failure names the entry and, in its output, the test. Tests
# that need a display's one pointer or keyboard focus ("...RealPointer...",
# "...RealFocus...") run one a process, each on a display of its own
# (DISPLAY_WRAPPER, scripts/with-display.sh): no other program's window lies
# under that pointer or takes that focus, so they run beside the others
# instead of alone after them, which on few cores was a long tail with one
# core busy.
#
#   -DPROGRAM=<test program> -DOUT=<CTest file> -DWORKDIR=<folder>
#   -DENVIRONMENT=<NAME=value> -DDISPLAY_WRAPPER=<script> [-DLABELS=<labels>]
#   [-DLAUNCHER=<script>] [-DGROUP=<tests per process>] [-DCOSTS=<file>]
#
# CTest starts the costliest entries first, by their COST: the seconds an
# entry took in a whole run, from COSTS (CTest's own cost file of that run,
# tests/ctest-costs.txt), else its number of tests. CTest's timings of
# earlier runs never override a COST, and a new tree has none: by number of
# tests alone, the host's long suites (a few tests of many seconds each)
# started last and ran on alone at the end.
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
if(NOT GROUP)
  set(GROUP 30)
endif()
# Neighbouring suites (one file's, mostly) in order, in as many groups as
# GROUP tests a group make, of even sizes: a group is closed once it holds
# its share or more.
set(total 0)
foreach(suite IN LISTS suites)
  math(EXPR total "${total} + ${count_${suite}}")
endforeach()
math(EXPR share "(${total} + ${GROUP} - 1) / ${GROUP}")
if(share GREATER 0)
  math(EXPR share "(${total} + ${share} - 1) / ${share}")
endif()
set(groups "")
set(names "")
set(filter "")
set(count 0)
# Group names and filters go into one CMake list, kept apart by a character
# no suite name has.
macro(close_group)
  if(count GREATER 0)
    list(APPEND groups "${names}|${filter}|${count}")
  endif()
  set(names "")
  set(filter "")
  set(count 0)
endmacro()
foreach(suite IN LISTS suites)
  if(count GREATER_EQUAL share)
    close_group()
  endif()
  if(count GREATER 0)
    string(APPEND names "+")
    string(APPEND filter ":")
  endif()
  string(APPEND names "${suite}")
  string(APPEND filter "${suite}.*")
  math(EXPR count "${count} + ${count_${suite}}")
endforeach()
close_group()
# "<entry> <runs> <seconds>" a line, up to the line "---".
if(COSTS AND EXISTS "${COSTS}")
  file(STRINGS "${COSTS}" cost_lines)
  foreach(line IN LISTS cost_lines)
    if(line STREQUAL "---")
      break()
    endif()
    # Entry names hold characters no variable reference takes: two lists.
    if(line MATCHES "^(.+) [0-9]+ ([0-9.]+)$")
      list(APPEND cost_names "${CMAKE_MATCH_1}")
      list(APPEND cost_seconds "${CMAKE_MATCH_2}")
    endif()
  endforeach()
endif()
macro(entry_cost name default)
  list(FIND cost_names "${name}" index)
  if(index GREATER_EQUAL 0)
    list(GET cost_seconds ${index} cost)
  else()
    set(cost "${default}")
  endif()
endmacro()
set(script "")
foreach(group IN LISTS groups)
  string(REPLACE "|" ";" fields "${group}")
  list(GET fields 0 names)
  list(GET fields 1 filter)
  list(GET fields 2 count)
  # A group has the limit its tests had one by one (under load a hostile
  # input test in a window takes minutes).
  math(EXPR timeout "300 * ${count}")
  entry_cost("${names}${suffix}" "${count}")
  string(APPEND script
    "add_test([==[${names}${suffix}]==] ${program} [==[--gtest_filter=${filter}-*RealPointer*:*RealFocus*]==])\n"
    "set_tests_properties([==[${names}${suffix}]==] PROPERTIES ${common} TIMEOUT ${timeout} COST ${cost})\n")
endforeach()
# A display costs a CPU-second or two to start (the server and GNUstep's
# two): the tests that need one alone are few. Without a time in COSTS,
# each starts as early as a group of thirty.
foreach(test IN LISTS serial)
  entry_cost("${test}${suffix}" 30)
  string(APPEND script
    "add_test([==[${test}${suffix}]==] [==[${DISPLAY_WRAPPER}]==] ${program} [==[--gtest_filter=${test}]==])\n"
    "set_tests_properties([==[${test}${suffix}]==] PROPERTIES ${common} TIMEOUT 300 COST ${cost})\n")
endforeach()
file(WRITE "${OUT}" "${script}")
