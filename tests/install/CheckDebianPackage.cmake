# Makes the Debian package of the build BINARY_DIR (`cpack -G DEB`) in OUT, and checks it: its
# runtime dependencies are declared, it holds opdock, the module, the library, the data and the
# SDK under /usr, and its opdock, unpacked elsewhere, runs the default session.
#
# Usage: cmake -DBINARY_DIR= -DOUT= -P CheckDebianPackage.cmake
if(NOT BINARY_DIR OR NOT OUT)
    message(FATAL_ERROR "usage: cmake -DBINARY_DIR= -DOUT= -P CheckDebianPackage.cmake")
endif()

function(run out)
    execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE output ERROR_VARIABLE error
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        string(REPLACE ";" " " command "${ARGN}")
        message(FATAL_ERROR "${command} failed (${status}):\n${output}${error}")
    endif()
    set(${out} "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${OUT})
run(ignored cpack --config ${BINARY_DIR}/CPackConfig.cmake -G DEB -B ${OUT})
file(GLOB packages ${OUT}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} packages in ${OUT}: ${packages}")
endif()

run(depends dpkg-deb --field ${packages} Depends)
foreach(library libc6 libstdc\\+\\+6 libfmt9 libtbb12 libpugixml1v5 libpng16-16 libedit2)
    if(NOT depends MATCHES "(^|, )${library}[ ,(]")
        message(FATAL_ERROR "the package does not depend on ${library}: ${depends}")
    endif()
endforeach()

run(contents dpkg-deb --contents ${packages})
foreach(file ./usr/bin/opdock ./usr/lib/opdock/libObjectProperties.so
             ./usr/lib/libVelorPlatform.so.0 ./usr/share/opdock/resources/ObjectPropertiesIntl.en.json
             ./usr/share/opdock/samples/default.json ./usr/share/man/man1/opdock.1
             ./usr/include/velor/host/component/IPropertyEditor.h
             ./usr/lib/cmake/VelorHost/VelorHostConfig.cmake ./usr/lib/pkgconfig/velor-host.pc)
    string(FIND "${contents}" " ${file}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the package holds no ${file}:\n${contents}")
    endif()
endforeach()

# Unpacked anywhere, its opdock finds its module and data beside itself.
run(ignored dpkg-deb --extract ${packages} ${OUT}/root)
run(output ${OUT}/root/usr/bin/opdock --prefs ${OUT}/prefs.json)
if(NOT output MATCHES "photo")
    message(FATAL_ERROR "the unpacked opdock's default session printed:\n${output}")
endif()
message(STATUS "${packages}: ${depends}")
