# The program starts without Boost.Math: the t distribution's library brings
# it when the statistics are first asked for, so the program holds none of
# its code and does not name that library among those it needs at start.
execute_process(COMMAND ${NM} --demangle --defined-only ${PROGRAM} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not read ${PROGRAM}")
endif()
string(REGEX MATCH "[^\n]*boost::math[^\n]*" boost "${symbols}")
if(boost)
  message(FATAL_ERROR "the program holds Boost.Math's code: ${boost}")
endif()
execute_process(COMMAND ${READELF} --dynamic ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${READELF} could not read ${PROGRAM}")
endif()
if(dynamic MATCHES "NEEDED[^\n]*${MODULE}")
  message(FATAL_ERROR "the program needs ${MODULE} at start")
endif()
message(STATUS "the program starts without Boost.Math")
