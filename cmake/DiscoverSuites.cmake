# Run after a test program is built (cmake -P): lists its GoogleTest tests
# and writes the CTest file that runs them. Suites run together, a group of
# neighbouring suites of about GROUP tests (default 30) in one process: a
# process start costs a sanitizer start, a leak check at exit and GNUstep's
# and the X server's connections, several times what most tests take (a
# CPU-second or so in the AddressSanitizer tree), while groups of that size
# still keep two cores busy to the end. An entry is named after its suites
# ("CFooTest+CBarTest"), so `ctest -R CFooTest` runs the group holding the
# suite, and a failure names the entry and, in its output, the test. A long
# suite (below) runs in entries of a few of its tests, named after them
# ("CFooTest.ItWorks+ItEnds"). Tests that need a display's one pointer or
# keyboard focus (marked so in their names, cmake/AloneTests.cmake) run one
# a process, each on a display of its own (DISPLAY_WRAPPER,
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

# A name holding one of the marks runs alone; the groups' filters leave out
# every such name ("-*RealPointer*:*RealFocus*").
include("${CMAKE_CURRENT_LIST_DIR}/AloneTests.cmake")
list(JOIN TESSEL_ALONE_TEST_MARKS "|" alone_pattern)
set(alone_filters ${TESSEL_ALONE_TEST_MARKS})
list(TRANSFORM alone_filters PREPEND "*")
list(TRANSFORM alone_filters APPEND "*")
list(JOIN alone_filters ":" alone_filter)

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
    if("${suite}.${test}" MATCHES "${alone_pattern}")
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
# the entries of COSTS: an entry of one suite's tests ("Suite.Test", or
# "Suite.Test+Test") gives those tests' time, a group's ("Suite+Suite", or
# one suite) its time; an entry's time is shared evenly by its tests. The
# smallest entry that holds a test tells it: CTest keeps the times of
# entries that no longer run (the groups before a split) beside the new
# ones. A test no entry tells costs a second, as in a tree without COSTS.
macro(to_milliseconds seconds out)
  string(REGEX MATCH "^([0-9]+)(\\.([0-9]*))?$" parsed "${seconds}")
  set(fraction "${CMAKE_MATCH_3}000")
  string(SUBSTRING "${fraction}" 0 3 fraction)
  # Written after a 1, so that leading zeros read as decimal.
  math(EXPR ${out} "${CMAKE_MATCH_1} * 1000 + 1${fraction} - 1000")
endmacro()
include("${CMAKE_CURRENT_LIST_DIR}/TestCosts.cmake")
tessel_read_test_costs("${COSTS}" cost_names cost_seconds)
# The whole run's time, every program's entries summed.
set(run_total 0)
foreach(name seconds IN ZIP_LISTS cost_names cost_seconds)
  to_milliseconds("${seconds}" milliseconds)
  math(EXPR run_total "${run_total} + ${milliseconds}")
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
  # Suite and test names hold no "." nor "+".
  set(held "")
  if(name MATCHES "^([^.+]+)\\.(.+)$")
    set(suite "${CMAKE_MATCH_1}")
    string(REPLACE "+" ";" tests "${CMAKE_MATCH_2}")
    foreach(test IN LISTS tests)
      list(APPEND held "${suite}.${test}")
    endforeach()
  else()
    string(REPLACE "+" ";" suites_held "${name}")
    foreach(suite IN LISTS suites_held)
      if(NOT DEFINED count_${suite})
        set(held "")
        break()
      endif()
      foreach(test IN LISTS tests_${suite})
        list(APPEND held "${suite}.${test}")
      endforeach()
    endforeach()
  endif()
  list(LENGTH held held_tests)
  if(held_tests EQUAL 0)
    continue()
  endif()
  math(EXPR each "${milliseconds} / ${held_tests}")
  foreach(test IN LISTS held)
    if(NOT DEFINED holders_${test} OR holders_${test} GREATER held_tests)
      set(cost_${test} ${each})
      set(holders_${test} ${held_tests})
    endif()
  endforeach()
endforeach()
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
# long suite (longer than that alone) is cut into entries of its tests in
# order, each closed before it would take longer (a test longer than that
# is an entry alone), each still one process: on two cores an entry of
# several minutes ran on alone at the end, and most of it waits (on the
# host it runs, its display, its window manager), which an entry beside it
# fills. A long entry takes a thirtieth of the whole run's time, about a
# fifteenth of the wall time on two cores, whatever the machine or its load
# (two minutes of the half hour a loaded two-core machine took); without
# COSTS none is long.
if(run_total GREATER 0)
  math(EXPR long "${run_total} / 30")
else()
  set(long 1000000000000)
endif()
set(total 0)
foreach(suite IN LISTS suites)
  math(EXPR total "${total} + ${count_${suite}}")
endforeach()
math(EXPR share "(${total} + ${GROUP} - 1) / ${GROUP}")
if(share GREATER 0)
  math(EXPR share "(${total} + ${share} - 1) / ${share}")
endif()
# An entry a CMake list item: its name, filter, number of tests and cost,
# kept apart by a character no suite name has.
set(groups "")
set(names "")
set(filter "")
set(count 0)
set(cost 0)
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
    # Its pieces, named "Suite.Test+Test".
    close_group()
    foreach(test IN LISTS tests_${suite})
      test_cost("${suite}.${test}" this_test)
      math(EXPR longer "${cost} + ${this_test}")
      if(count GREATER 0 AND longer GREATER long)
        close_group()
      endif()
      if(count EQUAL 0)
        set(names "${suite}.${test}")
        set(filter "${suite}.${test}")
      else()
        string(APPEND names "+${test}")
        string(APPEND filter ":${suite}.${test}")
      endif()
      math(EXPR count "${count} + 1")
      math(EXPR cost "${cost} + ${this_test}")
    endforeach()
    close_group()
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
    "add_test([==[${names}${suffix}]==] ${program} [==[--gtest_filter=${filter}-${alone_filter}]==])\n"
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
