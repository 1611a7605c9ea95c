# Run after a test program is built (cmake -P): lists its GoogleTest tests
# and writes the CTest file that runs them. Suites run together, a group of
# neighbouring suites of about GROUP tests (default 30) in one process: a
# process start costs a sanitizer start, a leak check at exit and GNUstep's
# and the X server's connections, several times what most tests take (a
# CPU-second or so in the AddressSanitizer tree), while groups of that size
# still keep two cores busy to the end. An entry is named after its suites
# ("CFooTest+CBarTest"), so `ctest -R CFooTest` runs the group holding the
# suite, and a failure names the entry and, in its output, the test. A long
# suite (over a minute in a whole run, below) runs a test an entry, named
# after it ("CFooTest.ItWorks"). Tests that need a display's one pointer or
# keyboard focus ("...RealPointer...", "...RealFocus...") run one a
# process, each on a display of its own (DISPLAY_WRAPPER,
# scripts/with-display.sh): no other program's window lies under that
# pointer or takes that focus, so they run beside the others instead of
# alone after them, which on few cores was a long tail with one core busy.
#
#   -DPROGRAM=<test program> -DOUT=<CTest file> -DWORKDIR=<folder>
#   -DENVIRONMENT=<NAME=value> -DDISPLAY_WRAPPER=<script> [-DLABELS=<labels>]
#   [-DLAUNCHER=<script>] [-DGROUP=<tests per process>] [-DCOSTS=<file>]
#
# CTest starts the costliest entries first, by their COST: the seconds its
# tests took in a whole run on two cores, from COSTS (CTest's own cost file
# of that run, tests/ctest-costs.txt), a second a test it does not tell.
# CTest's timings of earlier runs never override a COST, and a new tree has
# none: by number of tests alone, the host's long suites (a few tests of
# many seconds each) started last and ran on alone at the end.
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
        set(tests_${suite} "")
        list(APPEND suites "${suite}")
      endif()
      math(EXPR count_${suite} "${count_${suite}} + 1")
      list(APPEND tests_${suite} "${test}")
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

# What each test costs, in milliseconds (math() counts in integers), from
# the entries of COSTS ("<entry> <runs> <seconds>" a line, up to the line
# "---"): an entry of one test ("Suite.Test") gives that test's time, a
# group's ("Suite+Suite", or one suite) its time shared evenly by its tests.
# The smallest entry that holds a test tells it: CTest keeps the times of
# entries that no longer run (the groups before a split) beside the new ones.
# A test no entry tells costs a second, as in a tree without COSTS.
macro(to_milliseconds seconds out)
  string(REGEX MATCH "^([0-9]+)(\\.([0-9]*))?$" parsed "${seconds}")
  set(fraction "${CMAKE_MATCH_3}000")
  string(SUBSTRING "${fraction}" 0 3 fraction)
  # Written after a 1, so that leading zeros read as decimal.
  math(EXPR ${out} "${CMAKE_MATCH_1} * 1000 + 1${fraction} - 1000")
endmacro()
if(COSTS AND EXISTS "${COSTS}")
  file(STRINGS "${COSTS}" cost_lines)
  foreach(line IN LISTS cost_lines)
    if(line STREQUAL "---")
      break()
    endif()
    if(NOT line MATCHES "^(.+) [0-9]+ ([0-9.]+)$")
      continue()
    endif()
    set(name "${CMAKE_MATCH_1}")
    to_milliseconds("${CMAKE_MATCH_2}" milliseconds)
    # This program's entries only: with its suffix, and nothing more.
    if(suffix)
      string(LENGTH "${name}" length)
      string(LENGTH "${suffix}" cut)
      math(EXPR length "${length} - ${cut}")
      if(length LESS 1)
        continue()
      endif()
      string(SUBSTRING "${name}" ${length} -1 tail)
      if(NOT tail STREQUAL suffix)
        continue()
      endif()
      string(SUBSTRING "${name}" 0 ${length} name)
    elseif(name MATCHES " ")
      continue()
    endif()
    # Suite and test names hold no "." nor "+": "Suite.Test" is a test.
    if(name MATCHES "^([^.+]+)\\.([^.+]+)$")
      set(cost_${name} ${milliseconds})
      set(holders_${name} 1)
      continue()
    endif()
    string(REPLACE "+" ";" held "${name}")
    set(held_tests 0)
    foreach(suite IN LISTS held)
      if(NOT DEFINED count_${suite})
        set(held_tests 0)
        break()
      endif()
      math(EXPR held_tests "${held_tests} + ${count_${suite}}")
    endforeach()
    if(held_tests EQUAL 0)
      continue()
    endif()
    math(EXPR each "${milliseconds} / ${held_tests}")
    foreach(suite IN LISTS held)
      foreach(test IN LISTS tests_${suite})
        if(NOT DEFINED holders_${suite}.${test} OR holders_${suite}.${test} GREATER held_tests)
          set(cost_${suite}.${test} ${each})
          set(holders_${suite}.${test} ${held_tests})
        endif()
      endforeach()
    endforeach()
  endforeach()
endif()
macro(test_cost name out)
  if(DEFINED cost_${name})
    set(${out} ${cost_${name}})
  else()
    set(${out} 1000)
  endif()
endmacro()

# Neighbouring suites (one file's, mostly) in order, in as many groups as
# GROUP tests a group make, of even sizes: a group is closed once it holds
# its share or more, or before it would take longer than a long entry. A
# long suite (longer than that alone) runs as an entry a test, each still
# one process: on two cores an entry of several minutes ran on alone at
# the end, and most of it waits (on the host it runs, its display, its
# window manager), which an entry beside it fills.
set(long 60000)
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
set(cost 0)
# Group names and filters go into one CMake list, kept apart by a character
# no suite name has.
macro(close_group)
  if(count GREATER 0)
    list(APPEND groups "${names}|${filter}|${count}|${cost}")
  endif()
  set(names "")
  set(filter "")
  set(count 0)
  set(cost 0)
endmacro()
foreach(suite IN LISTS suites)
  set(suite_cost 0)
  foreach(test IN LISTS tests_${suite})
    test_cost("${suite}.${test}" this_test)
    math(EXPR suite_cost "${suite_cost} + ${this_test}")
  endforeach()
  if(suite_cost GREATER long AND count_${suite} GREATER 1)
    close_group()
    foreach(test IN LISTS tests_${suite})
      test_cost("${suite}.${test}" this_test)
      list(APPEND groups "${suite}.${test}|${suite}.${test}|1|${this_test}")
    endforeach()
    continue()
  endif()
  math(EXPR longer "${cost} + ${suite_cost}")
  if(count GREATER_EQUAL share OR (count GREATER 0 AND longer GREATER long))
    close_group()
  endif()
  if(count GREATER 0)
    string(APPEND names "+")
    string(APPEND filter ":")
  endif()
  string(APPEND names "${suite}")
  string(APPEND filter "${suite}.*")
  math(EXPR count "${count} + ${count_${suite}}")
  math(EXPR cost "${cost} + ${suite_cost}")
endforeach()
close_group()
# A COST in seconds.
macro(to_seconds milliseconds out)
  math(EXPR whole "${milliseconds} / 1000")
  math(EXPR part "${milliseconds} % 1000 + 1000")
  string(SUBSTRING "${part}" 1 3 part)
  set(${out} "${whole}.${part}")
endmacro()
set(script "")
foreach(group IN LISTS groups)
  string(REPLACE "|" ";" fields "${group}")
  list(GET fields 0 names)
  list(GET fields 1 filter)
  list(GET fields 2 count)
  list(GET fields 3 cost)
  to_seconds(${cost} cost)
  # A group has the limit its tests had one by one (under load a hostile
  # input test in a window takes minutes).
  math(EXPR timeout "300 * ${count}")
  string(APPEND script
    "add_test([==[${names}${suffix}]==] ${program} [==[--gtest_filter=${filter}-*RealPointer*:*RealFocus*]==])\n"
    "set_tests_properties([==[${names}${suffix}]==] PROPERTIES ${common} TIMEOUT ${timeout} COST ${cost})\n")
endforeach()
# A display costs a CPU-second or two to start (the server and GNUstep's
# two): the tests that need one alone are few. Without a time in COSTS,
# each starts as early as a group of thirty.
foreach(test IN LISTS serial)
  if(DEFINED cost_${test})
    to_seconds(${cost_${test}} cost)
  else()
    set(cost 30)
  endif()
  string(APPEND script
    "add_test([==[${test}${suffix}]==] [==[${DISPLAY_WRAPPER}]==] ${program} [==[--gtest_filter=${test}]==])\n"
    "set_tests_properties([==[${test}${suffix}]==] PROPERTIES ${common} TIMEOUT 300 COST ${cost})\n")
endforeach()
file(WRITE "${OUT}" "${script}")
