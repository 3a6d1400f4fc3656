# What every target of the project is built with, in one interface target that each target links
# privately: the warnings and the sanitizers of the chosen preset.
add_library(op_project_options INTERFACE)

target_compile_options(op_project_options INTERFACE
    -Wall -Wextra -Wpedantic $<$<BOOL:${OP_WERROR}>:-Werror>)

if(OP_SANITIZE STREQUAL "address")
    target_compile_options(op_project_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(op_project_options INTERFACE -fsanitize=address,undefined)
elseif(OP_SANITIZE STREQUAL "thread")
    target_compile_options(op_project_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(op_project_options INTERFACE -fsanitize=thread)
elseif(NOT OP_SANITIZE STREQUAL "")
    message(FATAL_ERROR "OP_SANITIZE is empty, address or thread, not '${OP_SANITIZE}'")
endif()
if(OP_FUZZ)
    # Long runs may trade the sanitizers for speed (OP_FUZZ_SANITIZERS=""): crashes, hangs and
    # runaway memory are still caught, at several times the executions a second.
    set(OP_FUZZ_SANITIZERS "address,undefined" CACHE STRING
        "Sanitizers the fuzz targets are built with (comma-separated, may be empty)")
    if(OP_FUZZ_SANITIZERS STREQUAL "")
        target_compile_options(op_project_options INTERFACE -fsanitize=fuzzer-no-link)
    else()
        target_compile_options(op_project_options INTERFACE
            -fsanitize=fuzzer-no-link,${OP_FUZZ_SANITIZERS})
        target_link_options(op_project_options INTERFACE -fsanitize=${OP_FUZZ_SANITIZERS})
    endif()
endif()

# What the shipped binaries (the module, the platform, opdock) are built with besides: debug
# information, __FILE__ and assertions name files relative to the top of the tree, so no binary
# carries where it was built. The build tree (generated sources, the host's include folder, the
# compiler's working folder) maps to its place in the source tree (build/ci) when it lies inside
# it; one outside maps to "<build>", since its place relative to the tree ("../../tmp/x") would
# spell out where it is. Tests keep absolute names: some find their data from __FILE__.
add_library(op_relative_source_paths INTERFACE)
cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${PROJECT_BINARY_DIR}" NORMALIZE op_binary_in_source)
if(op_binary_in_source)
    file(RELATIVE_PATH op_binary_from_source ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
else()
    set(op_binary_from_source "<build>")
endif()
if(op_binary_from_source STREQUAL "")
    set(op_binary_from_source ".")
endif()
target_compile_options(op_relative_source_paths INTERFACE
    -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
    -ffile-prefix-map=${PROJECT_BINARY_DIR}=${op_binary_from_source})

# op_stage_files(TARGET DESTINATION FILE...): copies the files into DESTINATION, a folder of the
# build tree, whenever TARGET is built and a file changed. Programs find such data relative to
# themselves, so the build tree works wherever it is.
function(op_stage_files target destination)
    set(staged)
    foreach(file IN LISTS ARGN)
        get_filename_component(name ${file} NAME)
        add_custom_command(
            OUTPUT ${destination}/${name}
            COMMAND ${CMAKE_COMMAND} -E copy ${file} ${destination}/${name}
            DEPENDS ${file}
            VERBATIM)
        list(APPEND staged ${destination}/${name})
    endforeach()
    add_custom_target(${target}_staged_files DEPENDS ${staged})
    add_dependencies(${target} ${target}_staged_files)
endfunction()
