# The stable files in data/ are what make_stable makes: runs the tool into a
# scratch folder and compares the files byte for byte.
#   cmake -DTOOL=<make_stable> -DDATA=<data dir> -DWORK=<scratch dir> -P this
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${TOOL}" "${WORK}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_stable failed: ${status}")
endif()
foreach(name TRATE.KWT HSTATS.KWT BNAME.KWT)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/${name}" "${DATA}/${name}"
    RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "data/${name} is not what make_stable makes (run: make_stable data)")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
