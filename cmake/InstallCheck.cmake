# The installed game, for CTest: installs the build into a fresh prefix, then runs the programs from
# another folder with no VELA_ROOT and no VELA_USER_DIR, as a player would.
#   cmake -DBUILD=dir -DWORK=dir -DSCRIPT=file -P InstallCheck.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/elsewhere ${WORK}/home)
set(prefix ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix} OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
set(id org.velaslastcall.Vela)
foreach(path bin/vela bin/vela-sim share/vela/data/tuning.json share/vela/assets share/vela/fonts/DejaVuSans.ttf
    share/applications/${id}.desktop share/metainfo/${id}.metainfo.xml
    share/icons/hicolor/16x16/apps/${id}.png share/icons/hicolor/256x256/apps/${id}.png)
  if(NOT EXISTS ${prefix}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

# The desktop entry and the metainfo, where the validators are installed.
find_program(desktop_validate desktop-file-validate)
find_program(appstream appstreamcli)
if(desktop_validate)
  execute_process(COMMAND ${desktop_validate} ${prefix}/share/applications/${id}.desktop RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate refuses the desktop entry")
  endif()
endif()
if(appstream)
  execute_process(COMMAND ${appstream} validate --no-net ${prefix}/share/metainfo/${id}.metainfo.xml RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "appstreamcli refuses the metainfo")
  endif()
endif()

# A home of its own, so the profile lands in the user folder SDL picks there.
set(ENV{HOME} ${WORK}/home)
set(ENV{XDG_DATA_HOME} ${WORK}/home/data)
unset(ENV{VELA_ROOT})
unset(ENV{VELA_USER_DIR})
execute_process(COMMAND ${prefix}/bin/vela-sim list WORKING_DIRECTORY ${WORK}/elsewhere
  OUTPUT_VARIABLE listed RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT listed MATCHES "canal_1")
  message(FATAL_ERROR "the installed vela-sim does not find its levels (${rc}):\n${listed}")
endif()
execute_process(COMMAND ${prefix}/bin/vela --script ${SCRIPT} --bot reference --seed K7Q2-M9XD
  WORKING_DIRECTORY ${WORK}/elsewhere RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game failed its script (${rc})")
endif()
if(NOT EXISTS ${WORK}/home/data/vela/profile.json)
  message(FATAL_ERROR "the installed game kept no profile in the user folder (${WORK}/home/data/vela)")
endif()
