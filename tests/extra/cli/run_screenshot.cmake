# Runs the program headless to a screenshot and checks both the exit status and the picture.
#   -DPROGRAM=quorvel -DCHECKER=screenshot_check -DOUT=file.png -DSTORE=store.sqlite
#   "-DARGS=--level;3;--frames;300" -DSIZE=540x960
file(REMOVE ${OUT} ${STORE})
execute_process(COMMAND ${PROGRAM} --headless --store ${STORE} ${ARGS} --screenshot ${OUT}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "quorvel ${ARGS} exited with ${rc}: ${err}")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "quorvel ${ARGS} wrote no screenshot ${OUT}")
endif()
execute_process(COMMAND ${CHECKER} ${OUT} ${SIZE} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the screenshot ${OUT} failed its check")
endif()
