# The test listing's entries (cmake/DiscoverSuites.cmake) for a made-up
# program and cost file: which tests each entry runs, and its COST.
#
#   -DSCRIPT=<DiscoverSuites.cmake> -DFIXTURE=<this folder> -DWORK=<scratch folder>

file(MAKE_DIRECTORY "${WORK}")

# "<entry>|<filter>|<cost>" a line, for the program's listing with LABELS
# and the cost file.
function(entries labels costs out)
  set(file "${WORK}/suites${labels}.cmake")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" "-DPROGRAM=${FIXTURE}/FakeTests.sh" "-DOUT=${file}" "-DWORKDIR=${WORK}"
            -DENVIRONMENT=A=1 -DDISPLAY_WRAPPER=wrapper "-DLABELS=${labels}" "-DCOSTS=${costs}"
            -P "${SCRIPT}"
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the listing failed (${result})")
  endif()
  file(STRINGS "${file}" lines)
  set(text "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^add_test\\(\\[==\\[([^]]*)\\]==\\] .*--gtest_filter=([^]]*)\\]==\\]\\)$")
      string(APPEND text "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}")
    elseif(line MATCHES " COST ([0-9.]+)\\)$")
      string(APPEND text "|${CMAKE_MATCH_1}\n")
    endif()
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(expect labels costs expected)
  entries("${labels}" "${costs}" actual)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "entries with LABELS \"${labels}\", COSTS \"${costs}\":\n${actual}\nexpected:\n${expected}")
  endif()
endfunction()

# The whole run took 1,800 s: a long entry, a minute. Long's tests: One's
# own entry, Three and Four their entry's share, Two the share of the group
# that holds fewest tests (Long+Other, not Gone+Short's stale group nor the
# threads program's Short); Long over a minute in all, so in entries of its
# tests in order, each closed before a minute (One alone). Groups close
# before a minute too: Heavy starts one. Tail's Z has no time: a second.
expect("" "${FIXTURE}/costs.txt" [[
Short|Short.*-*RealPointer*:*RealFocus*|2.500
Long.One|Long.One-*RealPointer*:*RealFocus*|70.250
Long.Two+Three|Long.Two:Long.Three-*RealPointer*:*RealFocus*|55.000
Long.Four|Long.Four-*RealPointer*:*RealFocus*|15.000
Other+Param/Suite|Other.*:Param/Suite.*-*RealPointer*:*RealFocus*|40.500
Heavy+Tail|Heavy.*:Tail.*-*RealPointer*:*RealFocus*|41.000
Other.YRealPointer|Other.YRealPointer|12.000
Other.ZRealFocus|Other.ZRealFocus|30
]])
# The concurrency program's entries read the times of its own only.
expect("threads" "${FIXTURE}/costs.txt" [[
Short.A (threads)|Short.A-*RealPointer*:*RealFocus*|499.500
Short.B (threads)|Short.B-*RealPointer*:*RealFocus*|499.500
Long+Other+Param/Suite+Heavy+Tail (threads)|Long.*:Other.*:Param/Suite.*:Heavy.*:Tail.*-*RealPointer*:*RealFocus*|10.000
Other.YRealPointer (threads)|Other.YRealPointer|30
Other.ZRealFocus (threads)|Other.ZRealFocus|30
]])
# Without the times of a run, nothing is long: groups of GROUP tests.
expect("" "${FIXTURE}/none.txt" [[
Short+Long+Other+Param/Suite+Heavy+Tail|Short.*:Long.*:Other.*:Param/Suite.*:Heavy.*:Tail.*-*RealPointer*:*RealFocus*|12.000
Other.YRealPointer|Other.YRealPointer|30
Other.ZRealFocus|Other.ZRealFocus|30
]])
