# What a C++ (or Objective-C++) source file declares at namespace scope and
# which names it mentions, read from its text: the names a file shares with
# the files compiled in one unit with it (test batches, library units). A
# reading of the text, not of C++: enough to tell which files may lean on a
# neighbour's names, which the compiler then settles (such a file is
# compiled on its own).

# tessel_source_code(<file> <out>)
# The file's code without comments, string and character literals,
# preprocessor lines, raw strings and GCC's attributes; ";" (CMake's list separator) written
# as " @S@ ", brackets as " @1@ " and " @2@ ".
function(tessel_source_code file out)
  file(READ "${file}" text)
  # Raw strings first: their text may hold quotes, braces and comment marks.
  while(text MATCHES "(^|[^A-Za-z_0-9])R\"([A-Za-z_0-9]*)\\(")
    set(delimiter "${CMAKE_MATCH_2}")
    string(FIND "${text}" "R\"${delimiter}(" start)
    string(SUBSTRING "${text}" 0 ${start} head)
    math(EXPR body "${start} + 3")
    string(SUBSTRING "${text}" ${body} -1 rest)
    string(FIND "${rest}" ")${delimiter}\"" stop)
    if(stop EQUAL -1)
      set(rest "")
    else()
      string(LENGTH ")${delimiter}\"" closing)
      math(EXPR stop "${stop} + ${closing}")
      string(SUBSTRING "${rest}" ${stop} -1 rest)
    endif()
    set(text "${head}\"\"${rest}")
  endwhile()
  string(REPLACE "\\\n" " " text "${text}")
  # Comments, strings and characters in one pass, left to right, so that a
  # quote in a comment or a comment mark in a string is read as it is meant.
  string(REGEX REPLACE
    "//[^\n]*|/\\*([^*]|\\*+[^*/])*\\*+/|\"([^\"\\\\\n]|\\\\.)*\"|'([^'\\\\\n]|\\\\.)*'" " " text "${text}")
  string(REGEX REPLACE "(^|\n)[ \t]*#[^\n]*" "\n" text "${text}")
  string(REGEX REPLACE "__attribute__[ \t\n]*\\(\\(([^()]|\\([^()]*\\))*\\)\\)" " " text "${text}")
  string(REPLACE ";" " @S@ " text "${text}")
  # Brackets hold CMake's list elements together.
  string(REPLACE "[" " @1@ " text "${text}")
  string(REPLACE "]" " @2@ " text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Replaces <regex> in <variable> with <replacement> again and again until
# nothing changes: brackets nested in brackets, innermost first.
function(_tessel_replace_nested regex replacement variable)
  set(text "${${variable}}")
  set(before "")
  while(NOT before STREQUAL text)
    set(before "${text}")
    string(REGEX REPLACE "${regex}" "${replacement}" text "${text}")
  endwhile()
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# tessel_file_scope_names(<code> <names out> [<using-directive out> [<classes out>]])
# The names <code> (from tessel_source_code) declares outside classes and
# functions: classes, enumerations, functions (operators as "operator=="),
# variables, aliases, Objective-C classes and protocols, and the names of
# its using-declarations; optionally whether it holds a using-directive
# there, and which of the names are classes (or enumerations). A class
# counts where it is defined, not where it is only declared.
function(tessel_file_scope_names code out)
  set(text " ${code} ")
  set(names "")
  set(classes "")
  # Objective-C classes and protocols, then their bodies out of the way.
  string(REGEX MATCHALL "@(interface|implementation|protocol)[ \t\n]+[A-Za-z_][A-Za-z_0-9]*" objc "${text}")
  foreach(item IN LISTS objc)
    string(REGEX REPLACE ".*[ \t\n]" "" item "${item}")
    list(APPEND names "${item}")
  endforeach()
  string(REGEX REPLACE "@(interface|implementation|protocol)([^@]|@[^e]|@e[^n]|@en[^d])*@end" " @S@ " text "${text}")
  string(REGEX REPLACE "@class[^@]*@S@" " @S@ " text "${text}")
  # Array sizes, lambda captures and attributes out of the way.
  _tessel_replace_nested("@1@([^@]|@[^12])*@2@" " " text)
  # Namespaces open without a brace; then every other block, innermost
  # first, becomes one mark; the namespaces' closing braces end statements.
  string(REGEX REPLACE "([^A-Za-z_0-9])(inline[ \t\n]+)?namespace([ \t\n]+[A-Za-z_][A-Za-z_0-9:]*)?[ \t\n]*{"
                       "\\1 @S@ " text "${text}")
  string(REGEX REPLACE "([^A-Za-z_0-9])extern[ \t\n]*{" "\\1 @S@ " text "${text}")
  _tessel_replace_nested("{[^{}]*}" " @B@ " text)
  string(REPLACE "}" " @S@ " text "${text}")
  string(REPLACE "@B@" "@B@ @S@" text "${text}")
  string(REPLACE "@S@" ";" statements "${text}")
  set(using_directive FALSE)
  foreach(statement IN LISTS statements)
    string(STRIP "${statement}" statement)
    while(statement MATCHES "^template[ \t\n]*<[^>]*>(.*)$")
      string(STRIP "${CMAKE_MATCH_1}" statement)
    endwhile()
    if(statement MATCHES "^using[ \t\n]+namespace[^A-Za-z_0-9]")
      set(using_directive TRUE)
    elseif(statement MATCHES "^using[ \t\n]+([A-Za-z_][A-Za-z_0-9]*)[ \t\n]*=")
      list(APPEND names "${CMAKE_MATCH_1}")
    elseif(statement MATCHES "^using[^=]*[^A-Za-z_0-9]([A-Za-z_][A-Za-z_0-9]*)[ \t\n]*$")
      list(APPEND names "${CMAKE_MATCH_1}")
    elseif(statement MATCHES "^typedef[^@]*[^A-Za-z_0-9]([A-Za-z_][A-Za-z_0-9]*)[ \t\n]*$")
      list(APPEND names "${CMAKE_MATCH_1}")
    elseif(statement MATCHES "^(class|struct|union|enum)([ \t\n]+(class|struct))?[ \t\n]+([A-Za-z_][A-Za-z_0-9]*)[^@]*@B@")
      list(APPEND names "${CMAKE_MATCH_4}")
      list(APPEND classes "${CMAKE_MATCH_4}")
    elseif(statement MATCHES "^(static_assert|friend|extern[ \t\n]+template)[^A-Za-z_0-9]" OR
           statement MATCHES "^(class|struct|union|enum)[^@]*$")
      # Nothing declared, or only declared again.
    elseif(statement MATCHES "(^|[^A-Za-z_0-9:])operator[ \t\n]*([^A-Za-z_0-9 \t\n(][^ \t\n(]*)[ \t\n]*\\(")
      # An operator, as "operator==".
      list(APPEND names "operator${CMAKE_MATCH_2}")
    else()
      # A function or variable: the name before its parameters, initialiser
      # or body, or the last one of the statement.
      set(name "")
      if(statement MATCHES "^([^=(@]*[^A-Za-z_0-9:~])?([A-Za-z_][A-Za-z_0-9]*)[ \t\n]*(=|\\(|@B@)")
        set(name "${CMAKE_MATCH_2}")
      elseif(statement MATCHES "^(.*[^A-Za-z_0-9:~])?([A-Za-z_][A-Za-z_0-9]*)$")
        set(name "${CMAKE_MATCH_2}")
      endif()
      # Not a keyword, an operator or a macro call (TEST_F, all capitals).
      if(name AND NOT name MATCHES "^([A-Z0-9_]+|operator|return|const|constexpr|static|inline|void|int|auto|bool|char|float|double|long|unsigned|signed|short|typename|override|final|noexcept|volatile|mutable)$")
        list(APPEND names "${name}")
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} "${names}" PARENT_SCOPE)
  if(ARGC GREATER 2)
    set(${ARGV2} ${using_directive} PARENT_SCOPE)
  endif()
  if(ARGC GREATER 3)
    set(${ARGV3} "${classes}" PARENT_SCOPE)
  endif()
endfunction()

# tessel_mentioned_names(<code> <out>)
# The identifiers <code> mentions other than as members (after "." or
# "->"), each once.
function(tessel_mentioned_names code out)
  string(REGEX REPLACE "(\\.|->)[ \t\n]*[A-Za-z_][A-Za-z_0-9]*" " " code "${code}")
  string(REGEX MATCHALL "[A-Za-z_][A-Za-z_0-9]*" names "${code}")
  list(REMOVE_DUPLICATES names)
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# tessel_declared_anywhere(<code> <out>)
# The names <code> declares in classes and functions as well: each name
# written where a declarator stands, after a type (a name other than a
# keyword, or "*", "&", ">") and before "(", "=", ";", "{", ",", ")" or
# ":"; a call or a use stands after an operator, a bracket or a keyword.
function(tessel_declared_anywhere code out)
  string(REGEX MATCHALL "([A-Za-z_][A-Za-z_0-9]*[ \t\n]+|[>*&][ \t\n]*)[A-Za-z_][A-Za-z_0-9]*[ \t\n]*[(=@{,):]"
         pairs "${code}")
  set(names "")
  foreach(pair IN LISTS pairs)
    if(pair MATCHES "^([A-Za-z_0-9]*)[>*&]?[ \t\n]*([A-Za-z_][A-Za-z_0-9]*)[ \t\n]*.$")
      set(before "${CMAKE_MATCH_1}")
      set(name "${CMAKE_MATCH_2}")
      if(NOT before MATCHES "^(return|throw|new|delete|case|else|do|co_return|co_yield|not|and|or|sizeof|typeid|alignof|decltype|goto|using|namespace)$")
        list(APPEND names "${name}")
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# tessel_files_leaning_on_neighbours(<out> <root> <files>...)
# Of <files>, compiled in batches with each other, those that may use what
# only another of them brings: a file that mentions
# - a name another file declares at namespace scope (a helper, a class, a
#   using-declaration) and does not declare itself, where no header of its
#   own mentions it;
# - a name that a project header of the others declares (an #include "..."
#   from <root>, followed through the headers it includes), where no header
#   of its own mentions it, or for a class, defines it;
# - a class for which such a header declares an operator (as the
#   rectangles' == for the tests) that its own headers do not;
# - a name of the standard library (std::thread) whose header another file
#   or its headers include and neither it nor its headers do
#   (_tessel_standard_headers lists the names read).
# <out> gets one "<file>|<name>|<where it is declared>" for each, the first
# reason only.
function(tessel_files_leaning_on_neighbours out root)
  set(files ${ARGN})
  set(headers "")
  set(all_system " ")
  foreach(file IN LISTS files)
    string(MAKE_C_IDENTIFIER "${file}" id)
    tessel_source_code("${file}" code_${id})
    tessel_file_scope_names("${code_${id}}" declared_${id})
    foreach(name IN LISTS declared_${id})
      if(NOT DEFINED declarer_${name})
        set(declarer_${name} "${file}")
      endif()
    endforeach()
    _tessel_header_closure(closure_${id} "${root}" "${file}")
    list(APPEND headers ${closure_${id}})
    # The standard headers it brings into a batch, its own and its headers'.
    set(system_${id} " ")
    foreach(source IN ITEMS "${file}" LISTS closure_${id})
      string(MAKE_C_IDENTIFIER "${source}" hid)
      get_property(names GLOBAL PROPERTY _TESSEL_HEADER_SYSTEM_${hid})
      string(APPEND system_${id} "${names} ")
    endforeach()
    string(APPEND all_system "${system_${id}}")
  endforeach()
  # Where the headers of them all declare names, classes and operators.
  list(REMOVE_DUPLICATES headers)
  set(operators "")
  foreach(header IN LISTS headers)
    string(MAKE_C_IDENTIFIER "${header}" hid)
    get_property(names GLOBAL PROPERTY _TESSEL_HEADER_DECLARED_${hid})
    separate_arguments(names)
    foreach(name IN LISTS names)
      if(NOT DEFINED header_of_${name})
        set(header_of_${name} "${header}")
      endif()
    endforeach()
    get_property(classes GLOBAL PROPERTY _TESSEL_HEADER_CLASSES_${hid})
    foreach(class IN LISTS classes)
      set(class_${class} TRUE)
    endforeach()
    get_property(more GLOBAL PROPERTY _TESSEL_HEADER_OPERATORS_${hid})
    foreach(operator IN LISTS more)
      list(APPEND operators "${operator}|${header}")
    endforeach()
  endforeach()
  set(result "")
  foreach(file IN LISTS files)
    string(MAKE_C_IDENTIFIER "${file}" id)
    tessel_mentioned_names("${code_${id}}" named)
    tessel_declared_anywhere("${code_${id}}" own)
    set(mentioned ${named})
    list(REMOVE_ITEM mentioned ${own} ${declared_${id}})
    # What its own headers mention, declare and define.
    set(own_mentioned " ")
    set(own_declared " ")
    set(own_classes " ")
    foreach(header IN LISTS closure_${id})
      string(MAKE_C_IDENTIFIER "${header}" hid)
      get_property(names GLOBAL PROPERTY _TESSEL_HEADER_MENTIONED_${hid})
      string(APPEND own_mentioned "${names}")
      get_property(names GLOBAL PROPERTY _TESSEL_HEADER_DECLARED_${hid})
      string(APPEND own_declared "${names}")
      get_property(names GLOBAL PROPERTY _TESSEL_HEADER_CLASSES_${hid})
      list(JOIN names " " names)
      string(APPEND own_classes " ${names} ")
    endforeach()
    set(reason "")
    foreach(name IN LISTS mentioned)
      if(DEFINED declarer_${name})
        string(FIND "${own_mentioned}" " ${name} " found)
        if(found EQUAL -1)
          set(reason "${name}|${declarer_${name}}")
          break()
        endif()
      endif()
      if(DEFINED header_of_${name})
        if(class_${name})
          string(FIND "${own_classes}" " ${name} " found)
        else()
          string(FIND "${own_mentioned}" " ${name} " found)
        endif()
        if(found EQUAL -1)
          set(reason "${name}|${header_of_${name}}")
          break()
        endif()
      endif()
    endforeach()
    foreach(operator IN LISTS operators)
      if(reason)
        break()
      endif()
      string(REPLACE "|" ";" operator "${operator}")
      list(GET operator 0 symbol)
      list(GET operator 1 class)
      list(GET operator 2 header)
      if(class IN_LIST named)
        string(FIND "${own_declared}" " ${symbol} " found)
        if(found EQUAL -1)
          set(reason "${symbol}|${header}")
        endif()
      endif()
    endforeach()
    if(NOT reason)
      _tessel_standard_header_reason(reason "${code_${id}}" "${system_${id}}" "${all_system}")
      if(reason)
        # The first file that brings the header, for the listing.
        string(REGEX MATCH "<(.*)>" header "${reason}")
        foreach(other IN LISTS files)
          string(MAKE_C_IDENTIFIER "${other}" oid)
          string(FIND "${system_${oid}}" " ${CMAKE_MATCH_1} " found)
          if(NOT found EQUAL -1)
            set(reason "${reason}|${other}")
            break()
          endif()
        endforeach()
      endif()
    endif()
    if(reason)
      list(APPEND result "${file}|${reason}")
    endif()
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# The project headers <file> includes, directly or not (an #include "..."
# from <root>). Each header is read once per configuration: global
# properties hold what it includes, the names it mentions and those it
# declares at namespace scope (" a b ... "), and its operators
# ("operator==|CClass" for each class its parameters name).
function(_tessel_header_closure out root file)
  set(pending "${file}")
  set(closure "")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST closure)
      continue()
    endif()
    string(MAKE_C_IDENTIFIER "${current}" hid)
    get_property(known GLOBAL PROPERTY _TESSEL_HEADER_INCLUDES_${hid} SET)
    if(NOT known)
      file(STRINGS "${current}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
      set(includes "")
      foreach(line IN LISTS lines)
        if(line MATCHES "\"([^\"]+)\"")
          if(EXISTS "${root}/${CMAKE_MATCH_1}")
            list(APPEND includes "${root}/${CMAKE_MATCH_1}")
          endif()
        endif()
      endforeach()
      set_property(GLOBAL PROPERTY _TESSEL_HEADER_INCLUDES_${hid} "${includes}")
      file(STRINGS "${current}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*<")
      set(system "")
      foreach(line IN LISTS lines)
        if(line MATCHES "<([^>]+)>")
          string(APPEND system " ${CMAKE_MATCH_1}")
        endif()
      endforeach()
      set_property(GLOBAL PROPERTY _TESSEL_HEADER_SYSTEM_${hid} "${system}")
      if(NOT current STREQUAL file)
        tessel_source_code("${current}" code)
        tessel_mentioned_names("${code}" mentioned)
        tessel_file_scope_names("${code}" declared using classes)
        set(operators "")
        foreach(name IN LISTS declared)
          if(name MATCHES "^operator")
            string(REGEX MATCHALL "[^A-Za-z_0-9]operator[ \t\n]*[^A-Za-z_0-9 \t\n(][^(@]*\\([^)]*\\)" statements "${code}")
            foreach(statement IN LISTS statements)
              if(statement MATCHES "operator[ \t\n]*([^ \t\n(]+)[ \t\n]*\\((.*)")
                set(symbol "operator${CMAKE_MATCH_1}")
                string(REGEX MATCHALL "[A-Z][A-Za-z_0-9]+" classes "${CMAKE_MATCH_2}")
                foreach(class IN LISTS classes)
                  list(APPEND operators "${symbol}|${class}")
                endforeach()
              endif()
            endforeach()
            break()
          endif()
        endforeach()
        list(JOIN mentioned " " mentioned)
        list(JOIN declared " " declared)
        set_property(GLOBAL PROPERTY _TESSEL_HEADER_MENTIONED_${hid} " ${mentioned} ")
        set_property(GLOBAL PROPERTY _TESSEL_HEADER_DECLARED_${hid} " ${declared} ")
        set_property(GLOBAL PROPERTY _TESSEL_HEADER_OPERATORS_${hid} "${operators}")
        set_property(GLOBAL PROPERTY _TESSEL_HEADER_CLASSES_${hid} "${classes}")
      endif()
    endif()
    if(NOT current STREQUAL file)
      list(APPEND closure "${current}")
    endif()
    get_property(includes GLOBAL PROPERTY _TESSEL_HEADER_INCLUDES_${hid})
    list(APPEND pending ${includes})
  endwhile()
  set(${out} "${closure}" PARENT_SCOPE)
endfunction()

# The standard headers GoogleTest's header (in every test file, precompiled)
# does not bring, each with the names of its own that a test may use:
# without the header a file using one compiles only where a neighbour
# included it. The others (<string>, <map>, <mutex>, <algorithm>'s
# functions ...) come with GoogleTest whatever the batch.
set(_tessel_standard_headers
  "thread:thread this_thread"
  "fstream:ifstream ofstream fstream"
  "filesystem:filesystem"
  "cmath:sqrt pow sin cos tan atan atan2 asin acos fabs floor ceil round lround llround trunc isnan isinf isfinite signbit log log2 log10 exp exp2 fmod hypot copysign nextafter"
  "cstring:memcpy memset memcmp memmove strlen strcmp strncmp strcpy strncpy strchr strrchr strstr strerror"
  "list:list"
  "deque:deque"
  "numeric:accumulate iota inner_product partial_sum gcd lcm"
  "unordered_set:unordered_set unordered_multiset"
  "random:mt19937 mt19937_64 random_device default_random_engine minstd_rand uniform_real_distribution normal_distribution bernoulli_distribution"
  "queue:queue priority_queue"
  "stack:stack"
  "future:future promise async packaged_task"
  "shared_mutex:shared_mutex shared_lock"
  "bitset:bitset"
  "regex:regex regex_match regex_search regex_replace smatch cmatch")

# _tessel_standard_header_reason(<out> <code> <own headers> <all headers>)
# "std::<name> (<header>)" for the first standard name <code> uses whose
# header is among <all headers> (" a b ... ", what the files of a batch
# include) but not <own headers>; empty if none.
function(_tessel_standard_header_reason out code own all)
  set(${out} "" PARENT_SCOPE)
  string(REGEX MATCHALL "std[ \t\n]*::[ \t\n]*[A-Za-z_][A-Za-z_0-9]*" uses "${code}")
  if(NOT uses)
    return()
  endif()
  string(REGEX REPLACE "std[ \t\n]*::[ \t\n]*" "" uses "${uses}")
  list(REMOVE_DUPLICATES uses)
  foreach(entry IN LISTS _tessel_standard_headers)
    string(REGEX MATCH "^[^:]+" header "${entry}")
    string(FIND "${all}" " ${header} " found)
    if(found EQUAL -1)
      continue()
    endif()
    string(FIND "${own}" " ${header} " found)
    if(NOT found EQUAL -1)
      continue()
    endif()
    string(REGEX REPLACE "^[^:]+:" "" names "${entry}")
    separate_arguments(names)
    foreach(name IN LISTS names)
      if(name IN_LIST uses)
        set(${out} "std::${name} (<${header}>)" PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
endfunction()
