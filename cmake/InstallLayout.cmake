# Where `cmake --install` puts what it installs, under the GNU install directories, and the paths
# the installed binaries find one another and their data by, relative to themselves: an install
# works from any prefix. The build tree keeps its own layout; the binaries look in the installed
# place first (platform/utils/FirstExistingPlace.h).
include(GNUInstallDirs)

set(OP_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/opdock)       # the docker module
set(OP_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/opdock)       # resources/, samples/
set(OP_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/opdock)
set(OP_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/velor)  # host/, the host interfaces
set(OP_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/VelorHost)
set(OP_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# op_install_relative(OUT FROM TO): the path of TO relative to FROM, both install directories.
function(op_install_relative out from to)
    foreach(dir from to)
        if(IS_ABSOLUTE "${${dir}}")
            set(${dir}_full "${${dir}}")
        else()
            set(${dir}_full "${CMAKE_INSTALL_PREFIX}/${${dir}}")
        endif()
    endforeach()
    file(RELATIVE_PATH relative "${from_full}" "${to_full}")
    string(REGEX REPLACE "/$" "" relative "${relative}")
    if(relative STREQUAL "")
        set(relative ".")
    endif()
    set(${out} "${relative}" PARENT_SCOPE)
endfunction()

op_install_relative(OP_INSTALLED_MODULEDIR_FROM_BINDIR ${CMAKE_INSTALL_BINDIR} ${OP_INSTALL_MODULEDIR})
op_install_relative(OP_INSTALLED_SAMPLES_FROM_BINDIR ${CMAKE_INSTALL_BINDIR} ${OP_INSTALL_DATADIR}/samples)
op_install_relative(OP_INSTALLED_RESOURCES_FROM_LIBDIR ${CMAKE_INSTALL_LIBDIR} ${OP_INSTALL_DATADIR}/resources)
op_install_relative(OP_INSTALLED_LIBDIR_FROM_BINDIR ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_LIBDIR})
op_install_relative(OP_INSTALLED_LIBDIR_FROM_MODULEDIR ${OP_INSTALL_MODULEDIR} ${CMAKE_INSTALL_LIBDIR})
op_install_relative(OP_INSTALLED_PREFIX_FROM_PKGCONFIGDIR ${OP_INSTALL_PKGCONFIGDIR} "")
