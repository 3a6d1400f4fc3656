# Runs CHECK (tests/paths/CheckNoBuildPaths.cmake) over every file installed into STAGE: nothing
# installed names a path of the build.
#
# Usage: cmake -DCHECK= -DSOURCE_DIR= -DBINARY_DIR= -DSTAGE= -P CheckStagedFiles.cmake
file(GLOB_RECURSE staged LIST_DIRECTORIES false ${STAGE}/*)
list(LENGTH staged count)
if(count LESS 10)
    message(FATAL_ERROR "${STAGE} holds ${count} files: was it installed?")
endif()
# A man page writes '-' as "\-": the check reads it as a reader of the page would.
set(unescaped_dir ${STAGE}.unescaped)
file(REMOVE_RECURSE ${unescaped_dir})
foreach(file IN LISTS staged)
    if(file MATCHES "/man[1-9]/[^/]+\\.[1-9]$")
        file(READ ${file} page)
        string(REPLACE "\\-" "-" page "${page}")
        get_filename_component(name ${file} NAME)
        file(WRITE ${unescaped_dir}/${name} "${page}")
        list(APPEND staged ${unescaped_dir}/${name})
    endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DBINARY_DIR=${BINARY_DIR}
                        -P ${CHECK} -- ${staged}
                RESULT_VARIABLE status)
file(REMOVE_RECURSE ${unescaped_dir})
if(NOT status EQUAL 0)
    message(FATAL_ERROR "an installed file names a path of the build")
endif()
