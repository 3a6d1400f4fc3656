# Builds tests/paths/outside with the project's options in a folder of the system's temporary
# folder, outside that small project's tree, and checks that its library names no path of the
# build: the build folder's own files (generated headers, the compiler's working folder) must not
# spell out where it is. A build folder that shares no folder with the tree but the root is the
# case to show: its place relative to the tree ("../../tmp/x") holds its whole path.
#
# Usage: cmake -DROOT=<source tree> -DNAME=<unique name> -DCXX=<compiler> -DGENERATOR=<generator>
#        -P BuildOutsideTheTree.cmake
cmake_minimum_required(VERSION 3.25)

set(project_dir ${ROOT}/tests/paths/outside)
set(temp "$ENV{TMPDIR}")
if(temp STREQUAL "")
    set(temp /tmp)
endif()
set(WORK_DIR ${temp}/${NAME})
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${project_dir} -B ${WORK_DIR} -G ${GENERATOR} -DOP_ROOT=${ROOT}
            -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
    RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
    message(FATAL_ERROR "the small project could not be configured")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR} RESULT_VARIABLE built)
if(NOT built EQUAL 0)
    message(FATAL_ERROR "the small project could not be built")
endif()
set(library ${WORK_DIR}/liboutside.so)
execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${project_dir} -DBINARY_DIR=${WORK_DIR}
            -P ${ROOT}/tests/paths/CheckNoBuildPaths.cmake -- ${library}
    RESULT_VARIABLE clean)
file(REMOVE_RECURSE ${WORK_DIR})
if(NOT clean EQUAL 0)
    message(FATAL_ERROR "a build folder outside the tree is named in the binaries built there")
endif()
