# The program starts without Boost.Math's set-up: the t distribution's
# library brings it when the statistics are first asked for, so the program
# holds neither the distribution nor the initializers that warm Boost.Math's
# functions up at start, and does not name that library among those it needs
# at start. (Boost's constants may be there: they cost nothing at start.)
execute_process(COMMAND ${NM} --demangle --defined-only ${PROGRAM} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not read ${PROGRAM}")
endif()
string(REGEX MATCH "[^\n]*boost::math::(detail::[a-z_0-9]+_initializer|students_t)[^\n]*" boost "${symbols}")
if(boost)
  message(FATAL_ERROR "the program holds Boost.Math's set-up: ${boost}")
endif()
execute_process(COMMAND ${READELF} --dynamic ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${READELF} could not read ${PROGRAM}")
endif()
if(dynamic MATCHES "NEEDED[^\n]*${MODULE}")
  message(FATAL_ERROR "the program needs ${MODULE} at start")
endif()
message(STATUS "the program starts without Boost.Math")
