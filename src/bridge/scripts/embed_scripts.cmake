# Turns the page scripts into a header of raw string literals, so the .js
# files stay the readable, lintable source and the program carries them
# without reading files at run time.
#
#   cmake -DOUTPUT=<header> -DSCRIPTS=<identifier=path;...> -P embed_scripts.cmake
set(delimiter "TALVORA_JS")
set(text "// Generated from src/bridge/scripts by embed_scripts.cmake; do not edit.\n")
string(APPEND text "#pragma once\n\n#include <string_view>\n\nnamespace talvora::bridge::embedded {\n")
foreach(entry IN LISTS SCRIPTS)
  string(FIND "${entry}" "=" split)
  string(SUBSTRING "${entry}" 0 ${split} identifier)
  math(EXPR path_start "${split} + 1")
  string(SUBSTRING "${entry}" ${path_start} -1 path)
  file(READ "${path}" source)
  string(FIND "${source}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${path} contains the literal's closing sequence )${delimiter}\"")
  endif()
  string(APPEND text "\ninline constexpr std::string_view ${identifier} = R\"${delimiter}(${source})${delimiter}\";\n")
endforeach()
string(APPEND text "\n}  // namespace talvora::bridge::embedded\n")
# Only touch the header when it changes, so editing one script rebuilds
# little.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
endif()
if(NOT "${previous}" STREQUAL "${text}")
  file(WRITE "${OUTPUT}" "${text}")
endif()
