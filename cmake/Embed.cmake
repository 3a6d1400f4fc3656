# Writes OUT, a C++ file defining one string constant per NAME=FILE pair in FILES (pairs separated
# by "|"), so a program carries its sample files inside it.
set(text "// Generated from the samples at build time; do not edit.\n#include \"app/opdock/EmbeddedSamples.h\"\n\nnamespace opdock {\n")
string(REPLACE "|" ";" pairs "${FILES}")
foreach(pair ${pairs})
    string(REPLACE "=" ";" parts "${pair}")
    list(GET parts 0 name)
    list(GET parts 1 file)
    file(READ "${file}" content)
    string(APPEND text "const char* const ${name} = R\"opdock_sample(${content})opdock_sample\";\n")
endforeach()
string(APPEND text "} // namespace opdock\n")
file(WRITE "${OUT}" "${text}")
