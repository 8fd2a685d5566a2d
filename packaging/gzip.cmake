# SPDX-License-Identifier: MIT
# gzip -9n IN > OUT: no file name or time stamp inside, so the same input
# gives the same bytes on every build.
execute_process(COMMAND ${GZIP} -9n -c ${IN} OUTPUT_FILE ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE ${OUT})
  message(FATAL_ERROR "gzip ${IN} failed: ${rc}")
endif()
