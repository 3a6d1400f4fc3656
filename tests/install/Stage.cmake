# Installs the build tree BINARY_DIR into STAGE, a fresh folder, as `cmake --install --prefix`
# does for a person: the installed tests run what lands there.
#
# Usage: cmake -DBINARY_DIR= -DSTAGE= -P Stage.cmake
if(NOT BINARY_DIR OR NOT STAGE)
    message(FATAL_ERROR "usage: cmake -DBINARY_DIR= -DSTAGE= -P Stage.cmake")
endif()
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix ${STAGE}
                OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install ${BINARY_DIR} --prefix ${STAGE} failed: ${status}")
endif()
