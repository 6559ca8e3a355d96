# Runs the program with options it must refuse: exit status 2 and a message matching EXPECT.
#   -DPROGRAM=quorvel "-DARGS=--scene;nosuch" "-DEXPECT=regex"
execute_process(COMMAND ${PROGRAM} --headless ${ARGS} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "quorvel ${ARGS} exited with ${rc}, expected 2\n${err}")
endif()
if(NOT err MATCHES "${EXPECT}")
  message(FATAL_ERROR "quorvel ${ARGS} said:\n${err}\nwhich does not match: ${EXPECT}")
endif()
