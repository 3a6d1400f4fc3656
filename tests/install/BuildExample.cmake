# Builds examples/editor-module out of tree against the SDK installed in STAGE, twice: through its
# CMake package (into BUILD/cmake) and through its pkg-config file alone (into BUILD/pkg-config),
# with the compiler and FLAGS given (MODULE_FLAGS: what the example's own build adds for the
# compiler, which a pkg-config build has to say itself).
#
# Usage: cmake -DSOURCE= -DSTAGE= -DBUILD= -DGENERATOR= -DCXX= -DFLAGS= -DMODULE_FLAGS=
#        -P BuildExample.cmake
foreach(var SOURCE STAGE BUILD GENERATOR CXX)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "BuildExample.cmake needs -D${var}=")
    endif()
endforeach()
separate_arguments(flags UNIX_COMMAND "${FLAGS} ${MODULE_FLAGS}")

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        string(REPLACE ";" " " command "${ARGN}")
        message(FATAL_ERROR "${command} failed: ${status}")
    endif()
endfunction()

file(REMOVE_RECURSE ${BUILD})
run(${CMAKE_COMMAND} -S ${SOURCE} -B ${BUILD}/cmake -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${FLAGS}" -DCMAKE_PREFIX_PATH=${STAGE})
run(${CMAKE_COMMAND} --build ${BUILD}/cmake)

# pkg-config finds the SDK beside nothing else of this machine.
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_LIBDIR} "${STAGE}/lib/pkgconfig")
execute_process(COMMAND pkg-config --cflags --libs velor-host
                OUTPUT_VARIABLE pkg OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "pkg-config knows no velor-host in ${STAGE}/lib/pkgconfig")
endif()
separate_arguments(pkg UNIX_COMMAND "${pkg}")
file(GLOB sources ${SOURCE}/*.cpp)
file(MAKE_DIRECTORY ${BUILD}/pkg-config)
run(${CXX} -std=c++20 -shared -fPIC -fvisibility=hidden -fvisibility-inlines-hidden ${flags}
    ${sources} ${pkg} -o ${BUILD}/pkg-config/libOutlineEditor.so)
