# Writes OUT, opdock's man page, from the --help of OPDOCK (a program of the build tree), which
# lists its `serve` command too, with INCLUDE's sections added. What the help shows of this
# machine (the build's module, the user's configuration folder) reads as it does wherever opdock
# is installed.
#
# Usage: cmake -DHELP2MAN= -DOPDOCK= -DMODULE= -DINSTALLED_MODULE= -DINCLUDE= -DOUT= -P ManPage.cmake
foreach(var HELP2MAN OPDOCK MODULE INSTALLED_MODULE INCLUDE OUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "ManPage.cmake needs -D${var}=")
    endif()
endforeach()

# The preferences' default as the help prints it for anyone.
set(generic_config "XDG_CONFIG_HOME=$XDG_CONFIG_HOME")

get_filename_component(out_dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${out_dir})

execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${generic_config} ${HELP2MAN} --no-info --no-discard-stderr
            "--name=the object-properties docker in a minimal editor shell"
            --include=${INCLUDE} ${OPDOCK}
    OUTPUT_VARIABLE page RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "help2man on ${OPDOCK} failed: ${status}")
endif()

# The build's module, in either spelling (help2man writes '-' as "\-"), names the installed one.
string(REPLACE "-" "\\-" module_in_roff "${MODULE}")
string(REPLACE "-" "\\-" installed_in_roff "${INSTALLED_MODULE}")
string(REPLACE "${module_in_roff}" "${installed_in_roff}" page "${page}")
string(REPLACE "${MODULE}" "${INSTALLED_MODULE}" page "${page}")
# The session commands, one a line as the help prints them, not filled into a paragraph.
string(FIND "${page}" "shows more):\n.IP\n" commands)
if(commands EQUAL -1)
    message(FATAL_ERROR "help2man's page of ${OPDOCK} lists no session commands")
endif()
string(SUBSTRING "${page}" ${commands} -1 rest)
string(FIND "${rest}" "\n.SH " end)
string(SUBSTRING "${rest}" 0 ${end} list)
string(SUBSTRING "${rest}" ${end} -1 after)
string(SUBSTRING "${page}" 0 ${commands} before)
string(REPLACE ".IP\n" ".IP\n.nf\n" list "${list}")
set(page "${before}${list}\n.fi${after}")
file(WRITE ${OUT} "${page}")
