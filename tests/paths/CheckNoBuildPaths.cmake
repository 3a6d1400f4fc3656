# Fails when a binary names a path of this tree: its source folder or its build folder, in narrow
# text or in wide (UTF-32) text. The shipped binaries find what they need relative to themselves.
#
# Usage: cmake -DSOURCE_DIR=<source tree> -DBINARY_DIR=<build tree> -P CheckNoBuildPaths.cmake --
#        BINARY...
cmake_minimum_required(VERSION 3.25)

set(binaries)
set(after_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
    if(after_separator)
        list(APPEND binaries "${CMAKE_ARGV${i}}")
    elseif(CMAKE_ARGV${i} STREQUAL "--")
        set(after_separator TRUE)
    endif()
endforeach()
if(NOT SOURCE_DIR OR NOT BINARY_DIR OR NOT binaries)
    message(FATAL_ERROR "usage: -DSOURCE_DIR= -DBINARY_DIR= -P CheckNoBuildPaths.cmake -- BINARY...")
endif()

function(escape_for_regex text out)
    string(REGEX REPLACE "([][+.*()^$?|\\\\{}])" "\\\\\\1" escaped "${text}")
    set(${out} "${escaped}" PARENT_SCOPE)
endfunction()
escape_for_regex("${SOURCE_DIR}" source_pattern)
escape_for_regex("${BINARY_DIR}" binary_pattern)

set(found 0)
foreach(binary IN LISTS binaries)
    if(NOT EXISTS "${binary}")
        message(FATAL_ERROR "${binary} does not exist")
    endif()
    get_filename_component(name "${binary}" NAME)
    foreach(encoding UTF-8 UTF-32LE)
        file(STRINGS "${binary}" hits ENCODING ${encoding}
             REGEX "(${source_pattern}|${binary_pattern})")
        foreach(hit IN LISTS hits)
            message("${name} names a path of the build: ${hit}")
            math(EXPR found "${found} + 1")
        endforeach()
    endforeach()
endforeach()
if(found GREATER 0)
    message(FATAL_ERROR "${found} string(s) name a path of the build")
endif()
list(LENGTH binaries count)
message(STATUS "no path of the build in ${count} binaries")
