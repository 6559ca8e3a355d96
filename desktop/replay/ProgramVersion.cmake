# Writes OUT (a header with QUORVEL_PROGRAM_VERSION) from the source tree's git state: the commit,
# and for a tree with changes a hash of them, so two builds of different code never share a version
# and a replay can tell which program made it. Rewritten only when the text changes.
#   cmake -DSOURCE_DIR=... -DOUT=.../ProgramVersion.h -P ProgramVersion.cmake
set(version "unknown")
find_program(GIT git)
if(GIT)
  execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE commit RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(rc EQUAL 0 AND commit)
    set(version "${commit}")
    execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} diff HEAD -- . ":(exclude)docs" ":(exclude)tests" ":(exclude)README.md"
                    OUTPUT_VARIABLE changes ERROR_QUIET)
    if(changes)
      string(SHA1 changed "${changes}")
      string(SUBSTRING "${changed}" 0 12 changed)
      set(version "${version}+changes-${changed}")
    endif()
  endif()
endif()
set(text "// Made by desktop/replay/ProgramVersion.cmake at build time.\n#define QUORVEL_PROGRAM_VERSION \"${version}\"\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT "${old}" STREQUAL "${text}")
  file(WRITE ${OUT} "${text}")
endif()
