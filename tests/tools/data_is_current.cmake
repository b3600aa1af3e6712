# A shipped data file is what its tool makes: runs the tool into a scratch
# folder and compares the files byte for byte with data/.
#   cmake -DTOOL=<tool> [-DINPUT=<first argument>] [-DSEED=<data files copied in first, comma-separated>]
#         -DFILES=<files to compare, comma-separated> -DDATA=<data dir> -DWORK=<scratch dir> -P this
string(REPLACE "," ";" seed "${SEED}")
string(REPLACE "," ";" files "${FILES}")
get_filename_component(tool_name "${TOOL}" NAME)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
foreach(name IN LISTS seed)
  file(COPY "${DATA}/${name}" DESTINATION "${WORK}")
endforeach()
execute_process(COMMAND "${TOOL}" ${INPUT} "${WORK}" RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${tool_name} failed: ${status}")
endif()
foreach(name IN LISTS files)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/${name}" "${DATA}/${name}"
    RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "data/${name} is not what ${tool_name} makes (run: ${tool_name} ${INPUT} data)")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
