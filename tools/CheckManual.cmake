# Runs make_manual (TOOL) on the manual's source (SOURCE) and the pictures the
# build took (PICTURES) in the folder WORK: two runs write the same bytes, in
# embedded DejaVu, with the generated tables in the text and the pictures
# embedded; a malformed or missing source or picture and an unusable target
# fail with a message naming the file (and line), and write nothing.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(run source output expect_success)
  execute_process(COMMAND "${TOOL}" "${source}" "${output}" "${PICTURES}" RESULT_VARIABLE status
                  ERROR_VARIABLE errors)
  if(expect_success AND NOT status EQUAL 0)
    message(FATAL_ERROR "make_manual ${source} ${output} failed (${status}):\n${errors}")
  elseif(NOT expect_success AND status EQUAL 0)
    message(FATAL_ERROR "make_manual ${source} ${output} succeeded where it must fail")
  endif()
  set(errors "${errors}" PARENT_SCOPE)
endfunction()

function(expect_in text expected what)
  string(FIND "${text}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what} lacks \"${expected}\":\n${text}")
  endif()
endfunction()

# Two runs, byte for byte; a run over its own output replaces it alike.
run("${SOURCE}" "${WORK}/first.pdf" TRUE)
run("${SOURCE}" "${WORK}/second.pdf" TRUE)
run("${SOURCE}" "${WORK}/second.pdf" TRUE)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/first.pdf" "${WORK}/second.pdf"
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "two runs of make_manual wrote different bytes")
endif()

# Every font is DejaVu and embedded.
execute_process(COMMAND pdffonts "${WORK}/first.pdf" OUTPUT_VARIABLE fonts RESULT_VARIABLE status)
set(fonts "\n${fonts}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pdffonts cannot read the manual (poppler-utils)")
endif()
string(REGEX MATCHALL "\n[^\n-][^\n]*" rows "${fonts}")
list(REMOVE_AT rows 0)
if(NOT rows)
  message(FATAL_ERROR "the manual names no font:\n${fonts}")
endif()
foreach(row IN LISTS rows)
  if(NOT row MATCHES "^\n[A-Z]+\\+DejaVuSans[-A-Za-z]* .* yes +yes +yes ")
    message(FATAL_ERROR "a font is not embedded DejaVu:${row}")
  endif()
endforeach()

# The shipped manual embeds the editor's picture whole.
execute_process(COMMAND pdfimages -list "${WORK}/first.pdf" OUTPUT_VARIABLE images RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT images MATCHES "\n +[0-9]+ +[0-9]+ +image +600 +320 ")
  message(FATAL_ERROR "the manual lacks the editor's picture (600 x 320):\n${images}")
endif()

# A source of every kind of block, and the generated tables.
file(WRITE "${WORK}/small.md"
  "# Small Title\n\nA paragraph with **bold**, *italic* and `code`,\ncontinued on a second line.\n\n"
  "## Part\n\n- an item\n  continued\n- an item with a kept \\* star\n\n"
  "![The *captioned* editor](editor.png)\n\n"
  "| Left | Right |\n|---|---|\n| one | two |\n\n{controls}\n\n{midi-input}\n")
run("${WORK}/small.md" "${WORK}/small.pdf" TRUE)
execute_process(COMMAND pdftotext -layout -enc UTF-8 "${WORK}/small.pdf" - OUTPUT_VARIABLE text)
foreach(expected "Small Title" "A paragraph with bold, italic and code" ", continued on a second line."
                 "an item continued" "an item with a kept * star" "The captioned editor" "one" "Control"
                 "Range" "Bypass"
                 "Off to On" "Off, On" "Sine, Triangle" "0 (every channel)")
  expect_in("${text}" "${expected}" "the small manual's text")
endforeach()
if(text MATCHES "\\*\\*|`|{controls}|{midi-input}")
  message(FATAL_ERROR "marks or a table name are left in the text:\n${text}")
endif()

# Malformed sources: the message names the file and line; nothing is
# written, and a manual already there is kept.
file(COPY_FILE "${WORK}/first.pdf" "${WORK}/kept.pdf")
file(SHA256 "${WORK}/kept.pdf" kept)
set(cases
  "empty heading|# T\n\n## \n"                          3 "heading"
  "bad heading|# T\n\n####### x\n"                       3 "heading"
  "open bold|# T\n\nfine\n\nsome **bold\nstill open\n"   5 "unclosed **"
  "short row|# T\n\n| a | b |\n|---|---|\n| c |\n"       5 "1 cells"
  "no rule|# T\n\n| a | b |\n| c | d |\n"                4 "rule"
  "unknown table|# T\n\n{presets}\n"                     3 "{presets}"
  "missing picture|# T\n\n![x](nothere.png)\n"          3 "nothere.png"
  "picture in text|# T\n\n![x](editor.png) and more\n"  3 "picture"
  "no title|Just text.\n"                                1 "title")
list(LENGTH cases count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 3)
  list(GET cases ${i} case)
  math(EXPR j "${i} + 1")
  list(GET cases ${j} line)
  math(EXPR j "${i} + 2")
  list(GET cases ${j} what)
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} name)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${case}" ${bar} -1 content)
  file(WRITE "${WORK}/${name}.md" "${content}")
  run("${WORK}/${name}.md" "${WORK}/kept.pdf" FALSE)
  expect_in("${errors}" "${WORK}/${name}.md:${line}: " "the message for \"${name}\"")
  expect_in("${errors}" "${what}" "the message for \"${name}\"")
endforeach()
string(ASCII 255 byte)
file(WRITE "${WORK}/not utf8.md" "# T\n\nbad ${byte} byte\n")
run("${WORK}/not utf8.md" "${WORK}/kept.pdf" FALSE)
expect_in("${errors}" "${WORK}/not utf8.md:3: " "the message for a byte that is not UTF-8")

# A missing source, a missing output folder and a folder in the target's
# place: the message names the path.
run("${WORK}/missing.md" "${WORK}/kept.pdf" FALSE)
expect_in("${errors}" "${WORK}/missing.md" "the message for a missing source")
run("${SOURCE}" "${WORK}/no folder/manual.pdf" FALSE)
expect_in("${errors}" "${WORK}/no folder" "the message for a missing folder")
file(MAKE_DIRECTORY "${WORK}/in the way.pdf")
run("${SOURCE}" "${WORK}/in the way.pdf" FALSE)
expect_in("${errors}" "${WORK}/in the way.pdf" "the message for a folder in the way")

file(SHA256 "${WORK}/kept.pdf" after)
if(NOT kept STREQUAL after)
  message(FATAL_ERROR "a failed run changed the manual that was there")
endif()
file(GLOB left RELATIVE "${WORK}" "${WORK}/*.pdf*")
list(SORT left)
if(NOT left STREQUAL "first.pdf;in the way.pdf;kept.pdf;second.pdf;small.pdf")
  message(FATAL_ERROR "failed runs left files behind: ${left}")
endif()
