# Runs one screen script against the game for CTest:
#   cmake -DVELA=exe -DSCRIPT=file -DWORK=dir -DARGS="..." -DEXPECT=code [-DUSER_DIR=dir] [-DTHEN=file]
#         [-DVELA_SIM=exe -DSIM_ARGS="..."] -P RunScript.cmake
# The script gets a fresh user folder and working folder (its shots land there) on every run.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/user)
if(USER_DIR)
  file(COPY ${USER_DIR}/ DESTINATION ${WORK}/user)
endif()
# "{scripts}" in the options stands for the scripts' own folder (fixtures beside them).
get_filename_component(script_dir ${SCRIPT} DIRECTORY)
string(REPLACE "{scripts}" "${script_dir}" ARGS "${ARGS}")
separate_arguments(extra UNIX_COMMAND "${ARGS}")
execute_process(
  COMMAND ${VELA} --script ${SCRIPT} --user-dir ${WORK}/user ${extra}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc)
if(NOT "${rc}" STREQUAL "${EXPECT}")
  message(FATAL_ERROR "vela --script ${SCRIPT} ${ARGS} exited ${rc}, expected ${EXPECT}")
endif()
# A follow-up script is the program started again on the same user folder (a player coming back).
if(THEN)
  execute_process(
    COMMAND ${VELA} --script ${THEN} --user-dir ${WORK}/user
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE rc2)
  if(NOT "${rc2}" STREQUAL "0")
    message(FATAL_ERROR "vela --script ${THEN} (started again after ${SCRIPT}) exited ${rc2}")
  endif()
endif()
# The same run played headless: `vela-sim run SIM_ARGS` on a fresh profile must leave the very
# run file the script wrote with `run-file game_run.json`.
if(SIM_ARGS)
  file(MAKE_DIRECTORY ${WORK}/sim_user)
  separate_arguments(sim_extra UNIX_COMMAND "${SIM_ARGS}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env VELA_USER_DIR=${WORK}/sim_user
      ${VELA_SIM} run ${sim_extra} --save ${WORK}/sim_run.json
    WORKING_DIRECTORY ${WORK}
    OUTPUT_FILE ${WORK}/sim_run.txt
    RESULT_VARIABLE rc3)
  if(NOT "${rc3}" STREQUAL "0")
    message(FATAL_ERROR "vela-sim run ${SIM_ARGS} exited ${rc3}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/game_run.json ${WORK}/sim_run.json
    RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "the game's run file ${WORK}/game_run.json differs from vela-sim run ${SIM_ARGS} (${WORK}/sim_run.json)")
  endif()
endif()
