# Runs that set up a state for trying things never change the player's own save; a --level the
# player has reached plays on it as a player would.
#   -DPROGRAM=quorvel -DHOME_DIR=folder (the player's data folder goes there)
file(REMOVE_RECURSE ${HOME_DIR})
file(MAKE_DIRECTORY ${HOME_DIR})
set(save ${HOME_DIR}/quorvel/settings.sqlite)
function(play)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${HOME_DIR} TMPDIR=${HOME_DIR}
                          ${PROGRAM} --headless --quiet ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "quorvel ${ARGN} exited with ${rc}: ${err}")
  endif()
endfunction()

# A fresh player: trying level 5 makes no save at all (it used to store "locknum" 4 for good).
play(--level 5 --frames 400)
if(EXISTS ${save})
  message(FATAL_ERROR "--level 5 on a fresh player wrote the player's save")
endif()

# Level 1 is open to every player: it is played on the player's own save (a life is spent).
play(--level 1 --frames 400)
if(NOT EXISTS ${save})
  message(FATAL_ERROR "--level 1 did not play on the player's own save")
endif()
file(SHA256 ${save} before)

# Past the player's progress, a screen, the bot, the monkey and a made-up Facebook user: the
# save stays as it was.
foreach(run "--level;5;--frames;400" "--scene;shop;--frames;120" "--scene;success;--frames;400"
            "--autoplay;--level;1" "--monkey;300" "--fb-user;7:Ann;--frames;200")
  play(${run})
  file(SHA256 ${save} after)
  if(NOT after STREQUAL before)
    message(FATAL_ERROR "quorvel ${run} without --store changed the player's save")
  endif()
endforeach()

# The scratch copies are gone afterwards.
file(GLOB left ${HOME_DIR}/quorvel-trial-*)
if(left)
  message(FATAL_ERROR "scratch stores were left behind: ${left}")
endif()
