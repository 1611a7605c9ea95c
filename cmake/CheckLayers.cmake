# Fails on every include that crosses the dependency graph (see
# tessel_add_layer_check in Tessel.cmake).
#
#   cmake -DROOT=<repository> -DMANIFEST=<build>/TesselLayers.txt -P CheckLayers.cmake
#
# The manifest has one line per library and per test folder:
#   library|<target>|<folder>|<linked items, space-separated>
#   test|<program>|<folder below tests/>|<linked items, space-separated>
#   objects|<library>_objects|<folder>|<linked items, space-separated>
#   module|<plug-in module>|<folder>|<linked items>|<its sources in library
#          folders, from the repository root, space-separated>
#   program|<program>|<its own folder, outside the libraries'>|<linked items>
# A header belongs to the library with the longest folder that holds it.

cmake_minimum_required(VERSION 3.20)

get_filename_component(ROOT "${ROOT}" ABSOLUTE)
file(STRINGS "${MANIFEST}" entries)
set(libraries "")
set(tests "")
set(objects "")
set(modules "")
set(programs "")
set(module_sources "")
foreach(entry IN LISTS entries)
  string(REPLACE "|" ";" fields "${entry}")
  list(LENGTH fields count)
  if(count LESS 3)
    continue()
  endif()
  list(GET fields 0 kind)
  list(GET fields 1 target)
  list(GET fields 2 dir)
  set(links "")
  if(count GREATER 3)
    list(GET fields 3 links)
    separate_arguments(links UNIX_COMMAND "${links}")
  endif()
  set(DIR_${target} "${dir}")
  set(LINKS_${target} "${links}")
  if(kind STREQUAL "library")
    list(APPEND libraries ${target})
  elseif(kind STREQUAL "objects")
    list(APPEND objects ${target})
  elseif(kind STREQUAL "module")
    list(APPEND modules ${target})
    set(SOURCES_${target} "")
    if(count GREATER 4)
      list(GET fields 4 sources)
      separate_arguments(SOURCES_${target} UNIX_COMMAND "${sources}")
    endif()
    list(APPEND module_sources ${SOURCES_${target}})
  elseif(kind STREQUAL "program")
    list(APPEND programs ${target})
  else()
    list(APPEND tests ${target})
  endif()
endforeach()

# Programs and plug-ins link a library's objects (<library>_objects): the same
# dependency.
macro(_library_of item out)
  string(REGEX REPLACE "_objects$" "" ${out} "${item}")
endmacro()

# CLOSURE_<target>: the libraries that <target> links, directly or not.
function(_closure target)
  set(closure "")
  set(pending ${LINKS_${target}})
  while(pending)
    list(POP_FRONT pending item)
    _library_of("${item}" library)
    if(library IN_LIST libraries AND NOT library IN_LIST closure)
      list(APPEND closure ${library})
      list(APPEND pending ${LINKS_${library}})
    endif()
  endwhile()
  set(CLOSURE_${target} "${closure}" PARENT_SCOPE)
endfunction()

foreach(target IN LISTS libraries tests modules programs)
  _closure(${target})
endforeach()

# OWNER_<path>: the library whose folder holds path (a path from the
# repository root); empty when none does.
function(_owner path)
  if(DEFINED OWNER_${path})
    return()
  endif()
  set(best "")
  set(best_length 0)
  foreach(library IN LISTS libraries)
    set(dir "${DIR_${library}}")
    string(LENGTH "${dir}" length)
    string(FIND "${path}" "${dir}/" at)
    if(at EQUAL 0 AND length GREATER best_length)
      set(best ${library})
      set(best_length ${length})
    endif()
  endforeach()
  set(OWNER_${path} "${best}" PARENT_SCOPE)
endfunction()

set(faults "")

# The repository-relative paths of the quoted includes of file.
function(_includes file out)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  set(paths "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" path "${line}")
    list(APPEND paths "${path}")
  endforeach()
  set(${out} "${paths}" PARENT_SCOPE)
endfunction()

# A source of a library or module (self) reaches its own files and what self
# depends on, never a test header; faults are appended to the caller's list.
macro(_check_reach source self verb)
  _includes("${ROOT}/${source}" reach_paths)
  foreach(reach_path IN LISTS reach_paths)
    if(reach_path MATCHES "^tests/")
      list(APPEND faults "${source}: includes \"${reach_path}\", a test header")
      continue()
    endif()
    _owner("${reach_path}")
    set(reach_owner "${OWNER_${reach_path}}")
    if(reach_owner AND NOT reach_owner STREQUAL "${self}" AND NOT reach_owner IN_LIST CLOSURE_${self})
      list(APPEND faults "${source}: includes \"${reach_path}\" of ${reach_owner}, which ${self} does not ${verb}")
    endif()
  endforeach()
endmacro()

# A library's own sources: below its folder, not in a library folder nested
# in it, not a plug-in module's source (checked below against the module).
foreach(library IN LISTS libraries)
  set(dir "${DIR_${library}}")
  file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${dir}/*.h" "${ROOT}/${dir}/*.hpp" "${ROOT}/${dir}/*.c"
       "${ROOT}/${dir}/*.cpp" "${ROOT}/${dir}/*.m" "${ROOT}/${dir}/*.mm")
  foreach(file IN LISTS files)
    _owner("${file}")
    if(NOT OWNER_${file} STREQUAL library OR file IN_LIST module_sources)
      continue()
    endif()
    _check_reach("${file}" "${library}" "depend on")
  endforeach()
endforeach()

# A test folder's sources: what its program links, the mirrors of those under
# tests/, its own folder and tests/support.
foreach(program IN LISTS tests)
  set(dir "${DIR_${program}}")
  file(GLOB files RELATIVE "${ROOT}" "${ROOT}/tests/${dir}/*.h" "${ROOT}/tests/${dir}/*.cpp"
       "${ROOT}/tests/${dir}/*.mm")
  foreach(file IN LISTS files)
    _includes("${ROOT}/${file}" paths)
    foreach(path IN LISTS paths)
      set(source "${path}")
      if(path MATCHES "^tests/")
        get_filename_component(folder "${path}" DIRECTORY)
        if(folder STREQUAL "tests/${dir}" OR path MATCHES "^tests/support/")
          continue()
        endif()
        string(REGEX REPLACE "^tests/" "" source "${path}")
      endif()
      _owner("${source}")
      set(owner "${OWNER_${source}}")
      if(owner AND NOT owner IN_LIST CLOSURE_${program})
        list(APPEND faults "${file}: includes \"${path}\" of ${owner}, which ${program} does not link")
      elseif(NOT owner AND path MATCHES "^tests/")
        list(APPEND faults "${file}: includes \"${path}\", which mirrors no library")
      endif()
    endforeach()
  endforeach()
endforeach()

# A plug-in module's own sources: what the module links. A module sits above
# every library, so only its own sources, never the library beside them, may
# reach that far.
foreach(module IN LISTS modules)
  foreach(file IN LISTS SOURCES_${module})
    _check_reach("${file}" "${module}" "link")
  endforeach()
endforeach()

# A program's own folder (a tool beside the libraries): every source and
# header in it reaches only what the program links; a folder nested in it
# that another program names is that program's.
foreach(program IN LISTS programs)
  set(dir "${DIR_${program}}")
  set(nested "")
  foreach(other IN LISTS programs)
    string(FIND "${DIR_${other}}" "${dir}/" at)
    if(at EQUAL 0)
      list(APPEND nested "${DIR_${other}}")
    endif()
  endforeach()
  file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${dir}/*.h" "${ROOT}/${dir}/*.hpp" "${ROOT}/${dir}/*.c"
       "${ROOT}/${dir}/*.cpp" "${ROOT}/${dir}/*.m" "${ROOT}/${dir}/*.mm")
  foreach(file IN LISTS files)
    set(owned TRUE)
    foreach(inner IN LISTS nested)
      string(FIND "${file}" "${inner}/" at)
      if(at EQUAL 0)
        set(owned FALSE)
      endif()
    endforeach()
    if(owned)
      _check_reach("${file}" "${program}" "link")
    endif()
  endforeach()
endforeach()

# A library's objects link the objects of its dependencies: a shared library
# among them would make what ships depend on it. That happens when a folder
# is read before one it depends on, whose objects did not exist yet.
foreach(target IN LISTS objects)
  foreach(item IN LISTS LINKS_${target})
    if(item IN_LIST libraries)
      string(CONCAT fault "${target} links the library ${item}, not its objects: ${item}'s folder comes "
                          "after ${DIR_${target}} in TESSEL_SUBSYSTEMS")
      list(APPEND faults "${fault}")
    endif()
  endforeach()
endforeach()

list(LENGTH faults count)
if(count GREATER 0)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "${count} fault(s) across the dependency graph:\n  ${text}")
endif()
list(LENGTH libraries library_count)
list(LENGTH tests test_count)
list(LENGTH modules module_count)
list(LENGTH programs program_count)
message(STATUS "Includes follow the dependencies of ${library_count} libraries, ${test_count} test folders, "
               "${module_count} plug-in modules and ${program_count} programs")
