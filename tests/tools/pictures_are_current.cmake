# The pictures in data/ are what make_trotters makes of the art in tools/art.
#   cmake -DTOOL=<make_trotters> -DART=<art dir> -DDATA=<data dir> -DWORK=<scratch dir> -P this
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${TOOL}" "${ART}" "${WORK}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_trotters failed: ${status}")
endif()
foreach(n RANGE 1 11)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/T${n}.GPH" "${DATA}/T${n}.GPH"
    RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "data/T${n}.GPH is not what make_trotters makes (run: make_trotters tools/art data)")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
