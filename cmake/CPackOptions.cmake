# Per package kind, read by cpack: the .deb installs into /usr, the archive holds bin/ and share/
# at its top, ready to run from wherever it is unpacked.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
else()
  set(CPACK_PACKAGING_INSTALL_PREFIX /)
endif()
