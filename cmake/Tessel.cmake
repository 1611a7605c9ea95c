# Helpers shared by every subsystem folder.
#
# Each subsystem's sources are compiled once, into an object library
# <target>_objects. From those objects come two things:
# - the SHARED library <target>, which the tests and benchmarks link: every
#   object file of a subsystem is loaded, so the object factories that
#   register themselves from static initialisers are never dropped;
# - the programs and plug-in modules that ship, which link the object files
#   themselves (tessel_link_framework): they carry their own copy of the
#   framework, factories included, and need none of its shared libraries.

set(TESSEL_WARNINGS -Wall -Wextra)
if(TESSEL_WERROR)
  list(APPEND TESSEL_WARNINGS -Werror)
endif()

# Objective-C++ sources (.mm) are compiled by the C++ compiler (g++ knows
# them by their extension) with the options platform/cocoa finds for GNUstep
# (tessel_set_objcxx_options); their own code keeps every warning.
function(tessel_set_objcxx_options)
  set_property(GLOBAL PROPERTY TESSEL_OBJCXX_OPTIONS ${ARGN})
endfunction()

function(_tessel_mark_objcxx)
  set(mm ${ARGN})
  list(FILTER mm INCLUDE REGEX "\\.mm$")
  if(mm)
    get_property(options GLOBAL PROPERTY TESSEL_OBJCXX_OPTIONS)
    # A header precompiled as C++ cannot serve them.
    set_source_files_properties(${mm} PROPERTIES LANGUAGE CXX COMPILE_OPTIONS "${options}"
                                SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# tessel_add_library(<target> [DEPENDS <targets>...] [EXCLUDE <regex>])
# Collects every .cpp/.c/.mm below the calling folder (sub-folders that hold a
# CMakeLists.txt of their own are skipped) into one library: the objects
# <target>_objects and the shared library <target> (see above). The folder
# adds to <target> as to any library (target_sources, target_link_libraries,
# ...); the objects follow.
function(tessel_add_library target)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c ${CMAKE_CURRENT_SOURCE_DIR}/*.mm)
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(n IN LISTS nested)
    get_filename_component(ndir ${n} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${ndir}/")
  endforeach()
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  _tessel_mark_objcxx(${sources})
  add_library(${target} SHARED ${sources})
  _tessel_keep_objcxx_resident(${target} ${sources})
  if(NOT TESSEL_BUILD_TESTS AND NOT TESSEL_BUILD_BENCH)
    # Only the tests and benchmarks need it: built on demand.
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${TESSEL_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  _tessel_register_library_dir(${target})
  # The folder may still add sources, options and dependencies to <target>:
  # its objects are split off once the folder's CMakeLists.txt is done.
  # (A deferred call reads its arguments when it runs: pass the value.)
  cmake_language(EVAL CODE "cmake_language(DEFER CALL _tessel_split_objects [[${target}]])")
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
  # Its twin for whoever links object files: the same headers over the object
  # libraries of its dependencies.
  add_library(${target}_objects INTERFACE)
  target_include_directories(${target}_objects INTERFACE ${PROJECT_SOURCE_DIR})
  foreach(item IN LISTS ARG_DEPENDS)
    if(TARGET ${item}_objects)
      target_link_libraries(${target}_objects INTERFACE ${item}_objects)
    else()
      target_link_libraries(${target}_objects INTERFACE ${item})
    endif()
  endforeach()
endfunction()

# A binary carrying Objective-C code stays resident once loaded: dlclose
# leaves it mapped (-z nodelete). GNU's run time registers a module's
# selectors, constant strings and classes when it is loaded and never lets
# go of them, and the toolkit's Cocoa side replaces methods of GNUstep's own
# classes (sendEvent:, setHidden:) and registers run-time classes whose
# methods point into the module: a host that unloads it would later call
# into unmapped code. A library with .mm sources is marked here, and
# whatever links its objects by tessel_link_framework (a plug-in module
# carrying the GUI) in _tessel_link_framework_now.
function(_tessel_keep_objcxx_resident target)
  set(mm ${ARGN})
  list(FILTER mm INCLUDE REGEX "\\.mm$")
  if(mm)
    set_property(GLOBAL APPEND PROPERTY TESSEL_OBJCXX_LIBRARIES ${target})
    target_link_options(${target} PRIVATE "LINKER:-z,nodelete")
  endif()
endfunction()

function(_tessel_register_library_dir target)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY TESSEL_LIBRARY_DIRS "${rel}=${target}")
  set_property(GLOBAL APPEND PROPERTY TESSEL_LIBRARIES ${target})
endfunction()

# Moves the sources of the library <target> into <target>_objects, with the
# library's own compile settings, and builds <target> from those objects. The
# object library links the object libraries of the subsystems <target>
# depends on (for their usage requirements) and everything else <target>
# links, so that whoever links its objects also gets its outside libraries.
function(_tessel_split_objects target)
  set(objects ${target}_objects)
  get_target_property(sources ${target} SOURCES)
  _tessel_library_units(${target} sources ${sources})
  add_library(${objects} OBJECT ${sources})
  foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FEATURES
                   INTERFACE_INCLUDE_DIRECTORIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES
                   INTERFACE_COMPILE_DEFINITIONS INTERFACE_COMPILE_OPTIONS INTERFACE_COMPILE_FEATURES)
    get_target_property(value ${target} ${property})
    if(value)
      set_property(TARGET ${objects} PROPERTY ${property} "${value}")
    endif()
  endforeach()
  get_property(libraries GLOBAL PROPERTY TESSEL_LIBRARIES)
  get_target_property(links ${target} LINK_LIBRARIES)
  set(object_links "")
  foreach(item IN LISTS links)
    if(item IN_LIST libraries)
      list(APPEND object_links ${item}_objects)
    elseif(item)
      list(APPEND object_links ${item})
    endif()
  endforeach()
  target_link_libraries(${objects} PUBLIC ${object_links})
  set_property(TARGET ${target} PROPERTY SOURCES $<TARGET_OBJECTS:${objects}>)
  set_property(TARGET ${target} PROPERTY LINKER_LANGUAGE CXX)
endfunction()

# In the AddressSanitizer tree a library's C++ files are compiled a few at a
# time, each unit one translation unit that includes them by their path in
# the repository (as the test batches, below): a library file spends half
# its time or more in the front end, on the standard library's headers and
# templates that its neighbours parse again, and a unit parses them once
# (the audio library: 116 -> 51 CPU-seconds). A unit holds neighbouring
# files in their order, so their static initialisers run in the order they
# do file by file; a file that declares at namespace scope a name an earlier
# file of the unit declares (a helper, a constant, a registration object)
# starts a new unit, so that no overload or definition of one file meets
# another's, and one that holds a using-directive there ends its unit, so
# that it changes no lookup in the files after it. Objective-C++ files join
# units of their own kind; files with options of their own (generated
# sources) stay units of their own. The
# ThreadSanitizer tree, like the release tree, compiles each file alone,
# which proves that each stands alone.
if(TESSEL_SANITIZE STREQUAL "address")
  set(unit_default 8)
else()
  set(unit_default 0)
endif()
set(TESSEL_LIBRARY_UNIT ${unit_default} CACHE STRING "Library sources per compiled unit (0: each file alone)")
include(${CMAKE_CURRENT_LIST_DIR}/FileScopeNames.cmake)

# In _tessel_library_units: the files gathered so far (unit, of the
# extension unit_ext) become a unit of <target> appended to result (one
# file stays itself).
macro(_tessel_close_unit)
  list(LENGTH unit size)
  if(size GREATER 1)
    set(unit_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_units/unit${index}.${unit_ext})
    _tessel_write_unit(${unit_file} "library sources" ${unit})
    list(APPEND result ${unit_file})
    math(EXPR index "${index} + 1")
  else()
    list(APPEND result ${unit})
  endif()
  set(unit "")
  set(unit_names "")
endmacro()

function(_tessel_library_units target out)
  set(sources ${ARGN})
  if(TESSEL_LIBRARY_UNIT LESS 2)
    set(${out} ${sources} PARENT_SCOPE)
    return()
  endif()
  set(result "")
  set(unit "")
  set(unit_ext "")
  set(unit_names "")
  set(index 0)
  foreach(file IN LISTS sources)
    get_source_file_property(options ${file} COMPILE_OPTIONS)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${file})
    set(ext "")
    if(file MATCHES "\\.mm$")
      set(ext mm)
    elseif(file MATCHES "\\.cpp$" AND NOT options)
      set(ext cpp)
    endif()
    if(NOT ext OR rel MATCHES "^\\.\\./")
      _tessel_close_unit()
      list(APPEND result ${file})
      continue()
    endif()
    tessel_source_code(${file} code)
    tessel_file_scope_names("${code}" names using_directive)
    list(LENGTH unit size)
    set(clash FALSE)
    foreach(name IN LISTS names)
      if(name IN_LIST unit_names)
        set(clash TRUE)
        break()
      endif()
    endforeach()
    if(clash OR size EQUAL TESSEL_LIBRARY_UNIT OR NOT ext STREQUAL unit_ext)
      _tessel_close_unit()
    endif()
    set(unit_ext ${ext})
    list(APPEND unit ${file})
    list(APPEND unit_names ${names})
    if(using_directive)
      _tessel_close_unit()
    endif()
  endforeach()
  _tessel_close_unit()
  list(APPEND result ${sources})
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Writes <unit>, a source that includes <files> by their path in the
# repository (Objective-C++ where <unit> ends in .mm), which is on every
# include path of the project's own code, so that the unit's text is the
# same in every clone and the compiler cache serves it to any of them;
# rewritten only when the files it holds change.
# The files stay in their target's sources, not compiled: Ninja recompiles
# the unit when one of them changes (the compiler's dependency file), and
# the IDE still lists them. A type in an anonymous namespace that a class
# of an included file uses draws a warning from GCC in any file but the
# unit's main one (meant for a header that several units include): each
# file is included by one unit only.
function(_tessel_write_unit unit what)
  set(content "// Generated: ${what} compiled as one unit.\n")
  foreach(file IN LISTS ARGN)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${file})
    string(APPEND content "#include \"${rel}\"\n")
    set_source_files_properties(${file} PROPERTIES HEADER_FILE_ONLY ON)
  endforeach()
  file(CONFIGURE OUTPUT ${unit} CONTENT "${content}")
  _tessel_mark_objcxx(${unit})
  set_property(SOURCE ${unit} APPEND PROPERTY COMPILE_OPTIONS -Wno-subobject-linkage)
endfunction()

# The subsystem libraries that <libraries> are or depend on, directly or not,
# from the dependencies the targets have at the end of the configuration.
function(_tessel_library_closure out)
  get_property(known GLOBAL PROPERTY TESSEL_LIBRARIES)
  set(closure "")
  set(pending ${ARGN})
  while(pending)
    list(POP_FRONT pending library)
    if(library IN_LIST known AND NOT library IN_LIST closure)
      list(APPEND closure ${library})
      get_target_property(type ${library} TYPE)
      if(type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(links ${library} INTERFACE_LINK_LIBRARIES)
      else()
        get_target_property(links ${library} LINK_LIBRARIES)
      endif()
      if(links)
        list(APPEND pending ${links})
      endif()
    endif()
  endwhile()
  set(${out} ${closure} PARENT_SCOPE)
endfunction()

# tessel_link_framework(<target> <libraries>...)
# Links into <target> (a program or module that ships) the object files of the
# subsystem libraries and of every subsystem they depend on, with the outside
# libraries those need: <target> then depends on none of the framework's
# shared libraries. Resolved at the end of the configuration, so that
# dependencies added by later folders count.
function(tessel_link_framework target)
  list(JOIN ARGN " " libraries)
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _tessel_link_framework_now ${target} ${libraries})")
endfunction()

function(_tessel_link_framework_now target)
  _tessel_library_closure(closure ${ARGN})
  get_property(objcxx GLOBAL PROPERTY TESSEL_OBJCXX_LIBRARIES)
  foreach(library IN LISTS closure)
    if(library IN_LIST objcxx)
      target_link_options(${target} PRIVATE "LINKER:-z,nodelete")
      break()
    endif()
  endforeach()
  list(TRANSFORM closure APPEND _objects)
  target_link_libraries(${target} PRIVATE ${closure})
endfunction()

# tessel_add_plugin_module(<target> <sources>... LIBS <libraries>...)
# A plug-in module, as a host loads it: a shared object without the "lib"
# prefix holding the sources, the host library's C entry and the framework
# (tessel_link_framework). A plug-in is a guest in its host's process: it
# shows the host only its entry points (the version script makes every other
# symbol local, its own code is compiled with hidden visibility), so that it
# never clashes with the host or with another plug-in built on another
# version of the framework, and every symbol it uses is resolved when it is
# linked.
function(tessel_add_plugin_module target)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  set(exports ${PROJECT_SOURCE_DIR}/platform/HostLibrary/PluginModule.map)
  add_library(${target} MODULE ${ARG_UNPARSED_ARGUMENTS})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${exports})
  target_compile_options(${target} PRIVATE ${TESSEL_WARNINGS})
  target_link_libraries(${target} PRIVATE tessel_platform_entry)
  target_link_options(${target} PRIVATE "LINKER:--version-script=${exports}" "LINKER:--no-undefined")
  tessel_link_framework(${target} ${ARG_LIBS})
  # Its sources in a library's folder (not in that library) are checked
  # against what the module links (tessel_add_layer_check).
  set(sources "")
  foreach(source IN LISTS ARG_UNPARSED_ARGUMENTS)
    get_filename_component(source "${source}" ABSOLUTE)
    file(RELATIVE_PATH source ${PROJECT_SOURCE_DIR} "${source}")
    if(NOT source MATCHES "^(tests/|\\.\\./)")
      list(APPEND sources "${source}")
    endif()
  endforeach()
  if(sources)
    file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    list(JOIN sources " " sources)
    set_property(GLOBAL APPEND PROPERTY TESSEL_MODULE_SOURCES "${target}=${dir}=${sources}")
  endif()
endfunction()

# tessel_add_program_sources(<program> <folder>)
# A program's own folder (from the repository root), which the layer check
# holds to what the program links: every source and header below it, but for
# a folder nested in it that another program names.
function(tessel_add_program_sources target dir)
  set_property(GLOBAL APPEND PROPERTY TESSEL_PROGRAM_FOLDERS "${target}=${dir}")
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

# tessel_add_test_needs(<folder> [LINK <targets>...] [BUILD <targets>...])
# What the test programs of tests/<folder> and of the folders below it need
# besides the library they mirror, to drive it as its users do: targets to
# link (the host side of the host library) and targets built before them (a
# plug-in module they load, whose place tests/support/TestPaths.h gives; not
# before the "threads" programs).
# Called by a subsystem folder, before tests/ is read.
function(tessel_add_test_needs folder)
  cmake_parse_arguments(ARG "" "" "LINK;BUILD" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY TESSEL_TEST_NEEDS_FOLDERS ${folder})
  foreach(kind LINK BUILD)
    set_property(GLOBAL APPEND PROPERTY TESSEL_TEST_${kind}_${folder} ${ARG_${kind}})
  endforeach()
endfunction()

# tessel_add_test_folder(<name> <folder> LIBS <targets>...)
# GoogleTest programs for one test folder: <name> from its ordinary .cpp (and
# Objective-C++ .mm) files and <name>_threads, labelled "threads", from the
# files named *Threads.cpp or *Threads.mm (the concurrency tests, which the
# ThreadSanitizer build runs).
function(tessel_add_test_folder name folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.mm)
  _tessel_mark_objcxx(${sources})
  set(thread_sources ${sources})
  list(FILTER thread_sources INCLUDE REGEX "Threads\\.(cpp|mm)$")
  list(FILTER sources EXCLUDE REGEX "Threads\\.(cpp|mm)$")
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${folder})
  if(sources)
    _tessel_test_program(${name} "${folder}" "${rel}" "${ARG_LIBS}" "" ${sources})
  endif()
  if(sources)
    set_property(GLOBAL APPEND PROPERTY TESSEL_TEST_FOLDERS "${rel}=${name}")
  elseif(thread_sources)
    set_property(GLOBAL APPEND PROPERTY TESSEL_TEST_FOLDERS "${rel}=${name}_threads")
  endif()
  if(thread_sources)
    _tessel_test_program(${name}_threads "${folder}" "${rel}" "${ARG_LIBS}" "threads" ${thread_sources})
    if(NOT TARGET tessel_thread_tests)
      add_custom_target(tessel_thread_tests)
    endif()
    add_dependencies(tessel_thread_tests ${name}_threads)
  endif()
endfunction()

# The test programs' own code goes without UndefinedBehaviorSanitizer's
# dynamic-type check (vptr): a check at every member access and cast on a
# polymorphic object, it costs a twelfth of compiling the tests, the largest
# part of a cold sanitizer build. The libraries, the code under test, keep
# it, and every other check stays on the tests.
set(TESSEL_TEST_SANITIZE_OPTIONS "")
if(TESSEL_SANITIZE STREQUAL "address")
  set(TESSEL_TEST_SANITIZE_OPTIONS -fno-sanitize=vptr)
endif()

# What runs a test program's entries: in the AddressSanitizer tree, each
# runs without the symbolizer unless it reports a fault
# (tests/support/run-unsymbolized.sh).
set(TESSEL_TEST_LAUNCHER "")
if(TESSEL_SANITIZE STREQUAL "address")
  set(TESSEL_TEST_LAUNCHER ${PROJECT_SOURCE_DIR}/tests/support/run-unsymbolized.sh)
endif()

# GoogleTest (which pulls in most of the standard library the tests use;
# no test uses gmock, whose headers would add a fifth to the header's size
# and to each unit's time reading it), parsed once per build tree: every
# test program's C++
# sources include it precompiled (REUSE_FROM). GCC uses a precompiled header
# only where the macros it tests and the code options are those it was made
# with, so it is made as every test program compiles: position-independent
# executable code, -pthread (which the drawing libraries ask for and which
# defines _REENTRANT), the tests' sanitizer options. A program that differs
# all the same gets a warning and compiles the headers themselves.
function(_tessel_test_pch)
  if(TARGET tessel_test_pch)
    return()
  endif()
  set(source ${PROJECT_BINARY_DIR}/tessel_test_pch.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled header's own translation unit.\n")
  add_library(tessel_test_pch OBJECT ${source})
  set_target_properties(tessel_test_pch PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(tessel_test_pch PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE} -pthread ${TESSEL_WARNINGS}
                                                ${TESSEL_TEST_SANITIZE_OPTIONS})
  target_link_libraries(tessel_test_pch PRIVATE GTest::gtest)
  target_precompile_headers(tessel_test_pch PRIVATE <gtest/gtest.h>)
endfunction()

# A test program's sources compiled a few at a time, each batch one
# translation unit that includes them (_tessel_write_unit; in the sanitizer
# trees, where compiling the tests is most of the cold build: a batch parses
# the headers its files share once); touching one test file recompiles its
# batch alone. Objective-C++ files are batched apart from C++ ones (their
# own options, no precompiled header). Only the test files themselves
# (*Test, *Threads) join batches. File-local names (anonymous namespaces,
# using-declarations) are shared by the files of a batch: each test folder's
# files keep theirs distinct, which a program compiled as one batch
# (-DTESSEL_TEST_BATCH=1000) checks.
# Every test file compiles on its own too (-DTESSEL_TEST_BATCH=0, the
# release tree's tests), but in a batch it also sees what the files before
# it declare and include. A file that may lean on that, by a reading of the
# program's files and headers (tessel_files_leaning_on_neighbours), is
# compiled on its own instead, where the compiler settles it: a helper,
# class or operator that only another file or its header brings, or a
# standard header only another file includes, is an error in the build that
# brought it, whatever the batches hold. What was taken
# out, and why, is listed in <program>_batches/alone-<cpp|mm>.txt.
if(TESSEL_SANITIZE)
  set(batch_default 8)
else()
  set(batch_default 0)
endif()
set(TESSEL_TEST_BATCH ${batch_default} CACHE STRING "Test sources per compiled batch (0: each file alone)")

function(_tessel_test_batches name out)
  set(sources ${ARGN})
  if(TESSEL_TEST_BATCH LESS 2)
    set(${out} ${sources} PARENT_SCOPE)
    return()
  endif()
  set(result "")
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name}_batches)
  foreach(ext cpp mm)
    set(files ${sources})
    list(FILTER files INCLUDE REGEX "\\.${ext}$")
    list(SORT files)
    set(batched "")
    foreach(file IN LISTS files)
      # Helpers beside the tests (a module's registrations, GL read-back)
      # stay units of their own: their linkage is what some tests check.
      if(NOT file MATCHES "(Test|Threads)\\.(cpp|mm)$")
        list(APPEND result ${file})
      else()
        list(APPEND batched ${file})
      endif()
    endforeach()
    # A file that may use a name another test file of the program declares
    # is compiled on its own, where the compiler settles whether it stands
    # alone.
    tessel_files_leaning_on_neighbours(leaning ${PROJECT_SOURCE_DIR} ${batched})
    set(alone "")
    foreach(entry IN LISTS leaning)
      string(REPLACE "|" ";" entry "${entry}")
      list(GET entry 0 file)
      list(GET entry 1 name)
      list(GET entry 2 where)
      list(REMOVE_ITEM batched ${file})
      list(APPEND result ${file})
      file(RELATIVE_PATH file ${PROJECT_SOURCE_DIR} ${file})
      file(RELATIVE_PATH where ${PROJECT_SOURCE_DIR} ${where})
      string(APPEND alone "${file}: may use ${name} of ${where}\n")
    endforeach()
    # What was taken out and why, for whoever wonders.
    file(CONFIGURE OUTPUT ${dir}/alone-${ext}.txt CONTENT "${alone}")
    list(LENGTH batched count)
    if(count LESS 2)
      list(APPEND result ${batched})
      continue()
    endif()
    # Even batches: ceil(count / size) of them, sizes differing by one at most.
    math(EXPR batches "(${count} + ${TESSEL_TEST_BATCH} - 1) / ${TESSEL_TEST_BATCH}")
    set(index 0)
    set(taken 0)
    while(taken LESS count)
      math(EXPR size "(${count} - ${taken} + ${batches} - ${index} - 1) / (${batches} - ${index})")
      list(SUBLIST batched ${taken} ${size} files)
      set(batch ${dir}/batch${index}.${ext})
      # A fixture in an anonymous namespace is the base of GoogleTest's test
      # classes, which have external names: the warning _tessel_write_unit
      # turns off.
      _tessel_write_unit(${batch} "test sources" ${files})
      list(APPEND result ${batch})
      math(EXPR taken "${taken} + ${size}")
      math(EXPR index "${index} + 1")
    endwhile()
  endforeach()
  # The files themselves stay in the program's sources (not compiled) for
  # whoever reads the targets' sources.
  list(APPEND result ${sources})
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(_tessel_test_program name folder rel libs labels)
  _tessel_test_batches(${name} sources ${ARGN})
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${TESSEL_WARNINGS} ${TESSEL_TEST_SANITIZE_OPTIONS})
  _tessel_test_pch()
  target_precompile_headers(${name} REUSE_FROM tessel_test_pch)
  target_compile_options(${name} PRIVATE -pthread -Wno-error=invalid-pch)
  target_link_libraries(${name} PRIVATE ${libs} tessel_test_support GTest::gtest_main)
  get_property(needs GLOBAL PROPERTY TESSEL_TEST_NEEDS_FOLDERS)
  foreach(dir IN LISTS needs)
    if(rel STREQUAL dir OR rel MATCHES "^${dir}/")
      get_property(link GLOBAL PROPERTY TESSEL_TEST_LINK_${dir})
      get_property(build GLOBAL PROPERTY TESSEL_TEST_BUILD_${dir})
      target_link_libraries(${name} PRIVATE ${link})
      # The concurrency tests run none of those programs: the
      # ThreadSanitizer tree, which builds only them, makes none.
      if(build AND NOT labels STREQUAL "threads")
        add_dependencies(${name} ${build})
      endif()
    endif()
  endforeach()
  # CTest runs neighbouring test suites together, about thirty tests in one
  # process (cmake/DiscoverSuites.cmake), listed once the program is built,
  # with text measured and drawn with the fonts of fonts-dejavu-core only,
  # whatever fonts the machine has. Tests that move a display's one real
  # pointer (named "...RealPointer...") run each in a process of its own on
  # a display of its own (scripts/with-display.sh): other test programs'
  # windows could lie under the pointer, and they move it too. So do tests
  # that need a display's one keyboard focus to stay on their window (named
  # "...RealFocus..."): another program's window made key takes it, which
  # closes a dialog or ends an edit in between. The marks are listed once,
  # in cmake/AloneTests.cmake. Each runs through TESSEL_TEST_LAUNCHER.
  set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  # A program whose suites are long (they run other programs) sets its own
  # group size (TESSEL_SUITE_GROUP, tests per process; 1: a suite each).
  # A change of the listing script or of the entries' times relinks the
  # program, which lists again.
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/DiscoverSuites.cmake
                                                            ${PROJECT_SOURCE_DIR}/cmake/AloneTests.cmake
                                                            ${PROJECT_SOURCE_DIR}/cmake/TestCosts.cmake
                                                            ${PROJECT_SOURCE_DIR}/tests/ctest-costs.txt)
  # The listing leaves out the sanitizer's leak check at exit, half of what
  # it costs (a leak there would show in every run of the program's tests).
  add_custom_command(TARGET ${name} POST_BUILD
    BYPRODUCTS ${ctest_file}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${name}> -DOUT=${ctest_file} -DWORKDIR=${folder}
            "-DENVIRONMENT=FONTCONFIG_FILE=${PROJECT_SOURCE_DIR}/tests/support/fonts.conf" "-DLABELS=${labels}"
            "-DLAUNCHER=${TESSEL_TEST_LAUNCHER}" "-DGROUP=$<TARGET_PROPERTY:${name},TESSEL_SUITE_GROUP>"
            -DDISPLAY_WRAPPER=${PROJECT_SOURCE_DIR}/scripts/with-display.sh
            -DCOSTS=${PROJECT_SOURCE_DIR}/tests/ctest-costs.txt
            -P ${PROJECT_SOURCE_DIR}/cmake/DiscoverSuites.cmake
    VERBATIM)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites_include.cmake)
  file(WRITE ${include_file}
    "if(EXISTS \"${ctest_file}\")\n  include(\"${ctest_file}\")\nelse()\n  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# tessel_add_layer_check()
# The test "tessel_layers.IncludesFollowTheDependencies": a library's sources
# include headers only from its own folder and from the folders of the
# libraries it depends on, directly or not; a test folder's sources only from
# the folders of what its program links, from their mirrors under tests/ and
# from tests/support; a plug-in module's own sources (kept out of the library
# whose folder holds them) only from the folders of what the module links. A
# library's objects link only the objects of the libraries it depends on
# (what ships links objects, never a shared library), which holds when every folder comes after those it depends on in
# TESSEL_SUBSYSTEMS. The libraries, their folders and their dependencies are
# read from the targets when the build is generated, so a new folder is
# checked as soon as it is a library. Call it once every target exists.
function(tessel_add_layer_check)
  set(manifest ${PROJECT_BINARY_DIR}/TesselLayers.txt)
  set(content "")
  get_property(pairs GLOBAL PROPERTY TESSEL_LIBRARY_DIRS)
  foreach(pair IN LISTS pairs)
    string(REPLACE "=" ";" kv ${pair})
    list(GET kv 0 dir)
    list(GET kv 1 lib)
    get_target_property(type ${lib} TYPE)
    set(links LINK_LIBRARIES)
    if(type STREQUAL "INTERFACE_LIBRARY")
      set(links INTERFACE_LINK_LIBRARIES)
    endif()
    string(APPEND content "library|${lib}|${dir}|$<JOIN:$<TARGET_PROPERTY:${lib},${links}>, >\n")
    string(APPEND content "objects|${lib}_objects|${dir}|$<JOIN:$<TARGET_PROPERTY:${lib}_objects,${links}>, >\n")
  endforeach()
  get_property(pairs GLOBAL PROPERTY TESSEL_TEST_FOLDERS)
  foreach(pair IN LISTS pairs)
    string(REPLACE "=" ";" kv ${pair})
    list(GET kv 0 dir)
    list(GET kv 1 program)
    string(APPEND content "test|${program}|${dir}|$<JOIN:$<TARGET_PROPERTY:${program},LINK_LIBRARIES>, >\n")
  endforeach()
  get_property(entries GLOBAL PROPERTY TESSEL_MODULE_SOURCES)
  foreach(entry IN LISTS entries)
    string(REPLACE "=" ";" fields "${entry}")
    list(GET fields 0 module)
    list(GET fields 1 dir)
    list(GET fields 2 sources)
    string(APPEND content "module|${module}|${dir}|$<JOIN:$<TARGET_PROPERTY:${module},LINK_LIBRARIES>, >|${sources}\n")
  endforeach()
  get_property(pairs GLOBAL PROPERTY TESSEL_PROGRAM_FOLDERS)
  foreach(pair IN LISTS pairs)
    string(REPLACE "=" ";" kv ${pair})
    list(GET kv 0 program)
    list(GET kv 1 dir)
    string(APPEND content "program|${program}|${dir}|$<JOIN:$<TARGET_PROPERTY:${program},LINK_LIBRARIES>, >\n")
  endforeach()
  file(GENERATE OUTPUT ${manifest} CONTENT "${content}")
  add_test(NAME tessel_layers.IncludesFollowTheDependencies
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DMANIFEST=${manifest}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
  # The check itself, on a small tree with every kind of fault it knows.
  set(fixture ${PROJECT_SOURCE_DIR}/tests/layers)
  add_test(NAME tessel_layers.CheckFindsEveryIncludeAcrossTheGraph
    COMMAND ${CMAKE_COMMAND} -DROOT=${fixture} -DMANIFEST=${fixture}/manifest.txt
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
  string(CONCAT faults
    "10 fault\\(s\\) across the dependency graph:.*"
    "low/UsesHigh.h: includes \"high/High.h\" of fixture_high, which fixture_low does not depend on.*"
    "low/UsesHigh.h: includes \"tests/low/LowFixture.h\", a test header.*"
    "low/UsesSide.h: includes \"low/side/Side.h\" of fixture_side, which fixture_low does not depend on.*"
    "tests/low/LowFixture.h: includes \"tests/high/HighFixture.h\" of fixture_high, which fixture_tests_low "
    "does not link.*"
    "tests/low/LowFixture.h: includes \"high/High.h\" of fixture_high, which fixture_tests_low does not link.*"
    "tests/low/LowFixture.h: includes \"tests/nowhere/Fixture.h\", which mirrors no library.*"
    "low/Modules/Module.cpp: includes \"low/side/Side.h\" of fixture_side, which fixture_module does not link.*"
    "Programs/Tool.cpp: includes \"high/High.h\" of fixture_high, which fixture_tool does not link.*"
    "Programs/Half/Half.cpp: includes \"low/side/Side.h\" of fixture_side, which fixture_tool_half does not "
    "link.*"
    "fixture_high_objects links the library fixture_low, not its objects: fixture_low's folder comes after high "
    "in TESSEL_SUBSYSTEMS")
  set_tests_properties(tessel_layers.CheckFindsEveryIncludeAcrossTheGraph PROPERTIES
    PASS_REGULAR_EXPRESSION "${faults}")
endfunction()

# tessel_check_float_casts(<library> <test program>)
# In the ASan+UBSan build, the library and its tests also trap float-to-int
# conversions out of range, which GCC's UBSan leaves out by default: for the
# code that turns coordinates into pixel indices. Called by a subsystem
# folder, before tests/ is read.
set(TESSEL_FLOAT_CAST_CHECKS -fsanitize=float-cast-overflow -fno-sanitize-recover=float-cast-overflow)
function(tessel_check_float_casts library tests)
  if(NOT TESSEL_SANITIZE STREQUAL "address")
    return()
  endif()
  target_compile_options(${library} PRIVATE ${TESSEL_FLOAT_CAST_CHECKS})
  if(TESSEL_BUILD_TESTS)
    cmake_language(EVAL CODE
      "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _tessel_check_test_float_casts [[${tests}]])")
  endif()
endfunction()

function(_tessel_check_test_float_casts tests)
  if(TARGET ${tests})
    target_compile_options(${tests} PRIVATE ${TESSEL_FLOAT_CAST_CHECKS})
  endif()
endfunction()
