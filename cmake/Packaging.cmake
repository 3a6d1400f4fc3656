# `cpack -G DEB` in a build folder makes a Debian package of what `cmake --install` installs, under
# /usr: opdock on the PATH, the docker module, the stand-in library and the host SDK. Its runtime
# dependencies are the Debian packages that hold the libraries the binaries link, as
# dpkg-shlibdeps finds them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME opdock)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "opdock developers <opdock@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "object-properties docker in a minimal editor shell, with the host SDK for editor modules")
set(CPACK_PACKAGE_DESCRIPTION
    "opdock loads the object-properties docker module as a vector-graphics editor does and replays \
sessions of user actions on drawings, or serves a live page of the docker to a browser on this \
machine. The package also holds the host interfaces and the stand-in library, with a CMake package \
and a pkg-config file, for property editor modules built against them.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# dpkg-shlibdeps finds the stand-in library, which the package holds, through the run paths.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
