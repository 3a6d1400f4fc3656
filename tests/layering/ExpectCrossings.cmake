# Runs the include check over a small tree that holds one include of every kind that crosses the
# layering, and others that do not, and fails unless the check reports exactly the crossings.
#
# Usage: cmake -DCHECK=<CheckIncludes.cmake> -DROOT=<the example tree> -P ExpectCrossings.cmake
cmake_minimum_required(VERSION 3.25)

set(expected
    "app/opdock/Main.cpp:3: opdock includes \"area/Widget.h\", which is a header of the module"
    "platform/core/Thing.cpp:3: the platform includes \"area/Widget.h\", which is a header of the module"
    "platform/core/Thing.cpp:5: the platform includes \"src/area/Widget.h\", which is a header of the module"
    "src/area/Widget.cpp:4: the module includes \"platform/core/Thing.h\", which is a header of the platform"
    "src/area/Widget.cpp:5: the module includes \"../../platform/core/Thing.h\", which is a header of the platform"
    "src/area/Widget.cpp:6: the module includes \"missing/Gone.h\", which names no file of the tree"
    "src/area/Widget.cpp:8: the module includes <fmt/format.h>, which is not a header of the standard library"
    "src/host/Other.h:3: a host interface header includes \"platform/core/Thing.h\", which is a header of the platform"
    "src/host/Other.h:5: a host interface header includes <pugixml.hpp>, which is not a header of the standard library"
    "tests/e2e/Load.cpp:2: a test includes \"area/Widget.h\", which is a header of the module")

execute_process(
    COMMAND ${CMAKE_COMMAND} -DROOT=${ROOT} -P ${CHECK}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)

set(failures)
if(result EQUAL 0)
    list(APPEND failures "the check passed a tree with crossings")
endif()
string(REGEX MATCHALL "[^\n]*: [^\n]* includes [^\n]*" reported "${output}")
foreach(line IN LISTS expected)
    if(NOT line IN_LIST reported)
        list(APPEND failures "not reported: ${line}")
    endif()
endforeach()
foreach(line IN LISTS reported)
    if(NOT line IN_LIST expected)
        list(APPEND failures "reported, but not a crossing: ${line}")
    endif()
endforeach()
if(failures)
    list(JOIN failures "\n" failures)
    message(FATAL_ERROR "${failures}\n--- the check said:\n${output}")
endif()
list(LENGTH expected count)
message(STATUS "the check reports all ${count} crossings and nothing else")
