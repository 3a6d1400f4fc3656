# Writes OUT, a C++ file defining one string constant per NAME=FILE pair in FILES (pairs separated
# by "|"), so a program carries its files inside it. HEADER is the header declaring them; no file
# may hold the raw string's closing sequence ")opdock_embedded\"".
set(text "// Generated at build time; do not edit.\n#include \"${HEADER}\"\n\nnamespace opdock {\n")
string(REPLACE "|" ";" pairs "${FILES}")
foreach(pair ${pairs})
    string(REPLACE "=" ";" parts "${pair}")
    list(GET parts 0 name)
    list(GET parts 1 file)
    file(READ "${file}" content)
    string(FIND "${content}" ")opdock_embedded\"" clash)
    if(NOT clash EQUAL -1)
        message(FATAL_ERROR "${file} holds the sequence that would end its embedded text")
    endif()
    string(APPEND text "const char* const ${name} = R\"opdock_embedded(${content})opdock_embedded\";\n")
endforeach()
string(APPEND text "} // namespace opdock\n")
file(WRITE "${OUT}" "${text}")
