# The Debian package, made by CPack (cpack -G DEB in the build folder):
# its dependencies found by dpkg-shlibdeps, plus Qt's German catalogue that
# the program loads.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME abakus)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Abakus developers")
set(CPACK_PACKAGE_CONTACT ${ABAKUS_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "shows a number on an abacus")
set(CPACK_PACKAGE_DESCRIPTION "Abakus shows a whole number on an abacus, in three traditional forms: the
European abacus, the Japanese soroban and the Russian schoty. The digit of
every rod stands in large figures above it.

A number typed into the field is laid onto the rods at once; a click on a
bead moves it, with the beads between it and the gap, as on a real abacus;
a button counts the number up every 900 milliseconds. The window speaks
German.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ABAKUS_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ABAKUS_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-wayland, qt6-speech-speechd-plugin, speech-dispatcher, speech-dispatcher-espeak-ng")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
