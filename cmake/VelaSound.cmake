# The sound generator (tools/sfxgen) encodes its music cues with Debian's libvorbisenc; the game
# only decodes them (stb_vorbis, header-only, so the browser build needs no library).
if(TARGET vela-sfxgen)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
  target_link_libraries(vela-sfxgen PRIVATE PkgConfig::VORBISENC)
  # The committed sounds are what the generator makes (slow: it renders every cue).
  if(VELA_BUILD_TESTS)
    add_test(NAME sfxgen.reproducible
      COMMAND ${CMAKE_COMMAND} -DSFXGEN=$<TARGET_FILE:vela-sfxgen> -DROOT=${PROJECT_SOURCE_DIR}
        -DWORK=${PROJECT_BINARY_DIR}/sfxgen_check -P ${PROJECT_SOURCE_DIR}/cmake/SfxgenCheck.cmake)
    set_tests_properties(sfxgen.reproducible PROPERTIES LABELS slow)
  endif()
endif()
