# Runs one screen script against the game for CTest:
#   cmake -DVELA=exe -DSCRIPT=file -DWORK=dir -DARGS="..." -DEXPECT=code [-DUSER_DIR=dir] -P RunScript.cmake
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
