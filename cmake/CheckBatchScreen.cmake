# The screen that takes a test file out of its batch to be compiled on its
# own (tessel_files_leaning_on_neighbours, FileScopeNames.cmake), run on
# FILES as on the test files of one program: prints each file it takes out
# and why, then compiles each alone, syntax only, with COMPILER, and prints
# what the compiler says (a file that leans on a neighbour fails there).
#
#   cmake -DROOT=<repository> -DCOMPILER=<C++ compiler> "-DFILES=<a;b;...>" -P CheckBatchScreen.cmake

cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/FileScopeNames.cmake)

tessel_files_leaning_on_neighbours(leaning "${ROOT}" ${FILES})
foreach(entry IN LISTS leaning)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 file)
  list(GET entry 1 name)
  list(GET entry 2 declarer)
  get_filename_component(declarer "${declarer}" NAME)
  message("${file}: compiled on its own: it may use ${name}, which ${declarer} brings")
  execute_process(COMMAND "${COMPILER}" -std=c++17 -fsyntax-only "-I${ROOT}" "${file}"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  message("${output}${file}: the compiler's status ${status}")
endforeach()
