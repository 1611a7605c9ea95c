# Helpers shared by every subsystem folder.
#
# Libraries are SHARED: every object file of a subsystem is loaded, so the
# object factories that register themselves from static initialisers are never
# dropped by the linker.

set(TESSEL_WARNINGS -Wall -Wextra)
if(TESSEL_WERROR)
  list(APPEND TESSEL_WARNINGS -Werror)
endif()

# tessel_add_library(<target> [DEPENDS <targets>...] [EXCLUDE <regex>])
# Collects every .cpp/.c below the calling folder (sub-folders that hold a
# CMakeLists.txt of their own are skipped) into one shared library.
function(tessel_add_library target)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(n IN LISTS nested)
    get_filename_component(ndir ${n} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${ndir}/")
  endforeach()
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  add_library(${target} SHARED ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${TESSEL_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  _tessel_register_library_dir(${target})
endfunction()

# tessel_add_interface_library(<target> [DEPENDS <targets>...])
# A header-only library for the calling folder, registered like the others so
# that the test folder mirroring it links it.
function(tessel_add_interface_library target)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  add_library(${target} INTERFACE)
  target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
  _tessel_register_library_dir(${target})
endfunction()

function(_tessel_register_library_dir target)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY TESSEL_LIBRARY_DIRS "${rel}=${target}")
endfunction()

# The library built from the source folder that a test folder mirrors: the
# longest registered folder that prefixes <rel>.
function(tessel_library_for rel out)
  get_property(pairs GLOBAL PROPERTY TESSEL_LIBRARY_DIRS)
  set(best "")
  set(best_len 0)
  foreach(pair IN LISTS pairs)
    string(REPLACE "=" ";" kv ${pair})
    list(GET kv 0 dir)
    list(GET kv 1 lib)
    string(LENGTH "${dir}" len)
    if((rel STREQUAL dir OR rel MATCHES "^${dir}/") AND len GREATER best_len)
      set(best ${lib})
      set(best_len ${len})
    endif()
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

# tessel_add_test_folder(<name> <folder> LIBS <targets>...)
# GoogleTest programs for one test folder: <name> from its ordinary .cpp files
# and <name>_threads, labelled "threads", from the files named *Threads.cpp
# (the concurrency tests, which the ThreadSanitizer build runs).
function(tessel_add_test_folder name folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  set(thread_sources ${sources})
  list(FILTER thread_sources INCLUDE REGEX "Threads\\.cpp$")
  list(FILTER sources EXCLUDE REGEX "Threads\\.cpp$")
  if(sources)
    _tessel_test_program(${name} "${folder}" "${ARG_LIBS}" "" ${sources})
  endif()
  if(thread_sources)
    _tessel_test_program(${name}_threads "${folder}" "${ARG_LIBS}" "threads" ${thread_sources})
    if(NOT TARGET tessel_thread_tests)
      add_custom_target(tessel_thread_tests)
    endif()
    add_dependencies(tessel_thread_tests ${name}_threads)
  endif()
endfunction()

function(_tessel_test_program name folder libs labels)
  add_executable(${name} ${ARGN})
  target_compile_options(${name} PRIVATE ${TESSEL_WARNINGS})
  target_link_libraries(${name} PRIVATE ${libs} tessel_test_support GTest::gmock GTest::gtest_main)
  # Tests find the repository's files from here, never from __FILE__, which a
  # compiler cache may make relative.
  target_compile_definitions(${name} PRIVATE TESSEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Text is measured and drawn with the fonts of fonts-dejavu-core only,
  # whatever fonts the machine has.
  set(properties TIMEOUT 300 ENVIRONMENT "FONTCONFIG_FILE=${PROJECT_SOURCE_DIR}/tests/support/fonts.conf")
  if(labels)
    list(APPEND properties LABELS ${labels})
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${folder}
    DISCOVERY_TIMEOUT 120
    PROPERTIES ${properties})
endfunction()
