# data/INTRO.RPY is what make_intro_tape makes from the shipped stable: runs
# the tool on a copy of the stable in a scratch folder and compares the tapes.
#   cmake -DTOOL=<make_intro_tape> -DDATA=<data dir> -DWORK=<scratch dir> -P this
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${DATA}/TRATE.KWT" "${DATA}/HSTATS.KWT" DESTINATION "${WORK}")
execute_process(COMMAND "${TOOL}" "${WORK}" RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_intro_tape failed: ${status}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/INTRO.RPY" "${DATA}/INTRO.RPY"
  RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "data/INTRO.RPY is not what make_intro_tape makes (run: make_intro_tape data)")
endif()
file(REMOVE_RECURSE "${WORK}")
