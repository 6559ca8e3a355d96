# The back key on the main menu asks the Java side for its exit prompt; the desktop stand-in
# closes the app as a phone's does: the run ends after that frame with exit 0, the screenshot
# is of that frame, and the rest of the script is not run.
#   -DPROGRAM=quorvel -DOUT=folder
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(WRITE ${OUT}/script.txt "90 back\n400 screenshot ${OUT}/never.png\n")
execute_process(COMMAND ${PROGRAM} --headless --store ${OUT}/s.db --script ${OUT}/script.txt --frames 600
                        --screenshot ${OUT}/quit.png --events ${OUT}/events.jsonl
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run closed by the back key exited with ${rc}: ${err}")
endif()
if(EXISTS ${OUT}/never.png)
  message(FATAL_ERROR "the script ran on after the back key on the menu")
endif()
if(NOT EXISTS ${OUT}/quit.png)
  message(FATAL_ERROR "no screenshot of the frame the run closed on")
endif()
if(NOT err MATCHES "the script goes on past frame 90;")
  message(FATAL_ERROR "the run did not end at frame 90:\n${err}")
endif()
file(READ ${OUT}/events.jsonl events)
if(NOT events MATCHES "\"eventcode\":\"showExit\"")
  message(FATAL_ERROR "the menu sent no showExit:\n${events}")
endif()
