# What `cmake --install` places under the prefix (cmake/InstallLayout.cmake says where): opdock,
# the docker module and the stand-in library with the data they read, the documentation and the
# man page, and the host SDK that another module builds against: the host interfaces with a CMake
# package (find_package(VelorHost CONFIG): VelorHost::VelorHost) and a pkg-config file
# (velor-host).
include(CMakePackageConfigHelpers)

# The stand-in library installs as a shared library does: a versioned file behind its soname.
set_target_properties(VelorPlatform PROPERTIES
    VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
# Installed binaries find the library relative to themselves, as in the build tree.
set_target_properties(opdock PROPERTIES INSTALL_RPATH "$ORIGIN/${OP_INSTALLED_LIBDIR_FROM_BINDIR}")
set_target_properties(ObjectProperties PROPERTIES
    INSTALL_RPATH "$ORIGIN/${OP_INSTALLED_LIBDIR_FROM_MODULEDIR}")

install(TARGETS opdock RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ObjectProperties LIBRARY DESTINATION ${OP_INSTALL_MODULEDIR})
file(GLOB op_resource_tables CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/*.json)
install(FILES ${op_resource_tables} DESTINATION ${OP_INSTALL_DATADIR}/resources)
file(GLOB op_samples CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/samples/*.json
     ${PROJECT_SOURCE_DIR}/samples/*.ops ${PROJECT_SOURCE_DIR}/samples/*.png)
install(FILES ${op_samples} DESTINATION ${OP_INSTALL_DATADIR}/samples)
file(GLOB op_docs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${op_docs} DESTINATION ${OP_INSTALL_DOCDIR})

# The man page, made from opdock's --help (which lists serve's options too) by help2man.
find_program(OP_HELP2MAN help2man REQUIRED)
set(op_man_page ${PROJECT_BINARY_DIR}/man/opdock.1)
add_custom_command(
    OUTPUT ${op_man_page}
    COMMAND ${CMAKE_COMMAND} -DHELP2MAN=${OP_HELP2MAN} -DOPDOCK=$<TARGET_FILE:opdock>
            -DMODULE=$<TARGET_FILE:ObjectProperties>
            -DINSTALLED_MODULE=PREFIX/${OP_INSTALL_MODULEDIR}/$<TARGET_FILE_NAME:ObjectProperties>
            -DINCLUDE=${PROJECT_SOURCE_DIR}/docs/opdock.h2m -DOUT=${op_man_page}
            -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
    DEPENDS opdock ObjectProperties ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
            ${PROJECT_SOURCE_DIR}/docs/opdock.h2m
    COMMENT "Making opdock's man page"
    VERBATIM)
add_custom_target(opdock_man_page ALL DEPENDS ${op_man_page})
install(FILES ${op_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The host SDK. A module includes "host/..." and links the stand-in library, as the docker module
# does in this tree.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/host/ DESTINATION ${OP_INSTALL_INCLUDEDIR}/host
        FILES_MATCHING PATTERN "*.h")
set_target_properties(VelorHost PROPERTIES EXPORT_NAME Interfaces)
install(TARGETS VelorHost VelorPlatform EXPORT VelorHostTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${OP_INSTALL_INCLUDEDIR})
install(EXPORT VelorHostTargets NAMESPACE VelorHost:: DESTINATION ${OP_INSTALL_CMAKEDIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VelorHostConfig.cmake.in
    ${PROJECT_BINARY_DIR}/sdk/VelorHostConfig.cmake INSTALL_DESTINATION ${OP_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/sdk/VelorHostConfigVersion.cmake
    COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/sdk/VelorHostConfig.cmake
              ${PROJECT_BINARY_DIR}/sdk/VelorHostConfigVersion.cmake
        DESTINATION ${OP_INSTALL_CMAKEDIR})
configure_file(${PROJECT_SOURCE_DIR}/cmake/velor-host.pc.in ${PROJECT_BINARY_DIR}/sdk/velor-host.pc
               @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/sdk/velor-host.pc DESTINATION ${OP_INSTALL_PKGCONFIGDIR})
