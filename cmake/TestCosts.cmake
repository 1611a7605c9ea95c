# The times of a whole run's CTest entries, which CTest starts the longest
# first by (their COST): tests/ctest-costs.txt, CTest's own cost file of a
# run on two cores, "<entry> <runs> <seconds>" a line up to the line "---".

# tessel_read_test_costs(<file> <names> <seconds>): its entries' names and
# seconds into two lists of the same order (entry names hold characters no
# variable name takes); both empty without the file.
function(tessel_read_test_costs file names_out seconds_out)
  set(names "")
  set(seconds "")
  if(EXISTS "${file}")
    file(STRINGS "${file}" lines)
    foreach(line IN LISTS lines)
      if(line STREQUAL "---")
        break()
      endif()
      if(line MATCHES "^(.+) [0-9]+ ([0-9.]+)$")
        list(APPEND names "${CMAKE_MATCH_1}")
        list(APPEND seconds "${CMAKE_MATCH_2}")
      endif()
    endforeach()
  endif()
  set(${names_out} "${names}" PARENT_SCOPE)
  set(${seconds_out} "${seconds}" PARENT_SCOPE)
endfunction()

# tessel_test_costs(): the tests this folder adds itself (add_test; the test
# programs' entries get theirs when listed, cmake/DiscoverSuites.cmake) cost
# the seconds they took. Without a COST, CTest starts a test of a new tree
# last, where a long one (the skin pictures' or the manual's check, minutes
# under load) ran on alone. Call it once the folder's tests exist.
function(tessel_test_costs)
  set(file ${PROJECT_SOURCE_DIR}/tests/ctest-costs.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  tessel_read_test_costs(${file} names seconds)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    list(FIND names "${test}" index)
    if(index GREATER_EQUAL 0)
      list(GET seconds ${index} cost)
      set_tests_properties(${test} PROPERTIES COST ${cost})
    endif()
  endforeach()
endfunction()
