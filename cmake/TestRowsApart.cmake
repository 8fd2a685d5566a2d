# SPDX-License-Identifier: MIT
# Read by CTest with its list of tests: one test per data row of a Qt Test
# program, named <test>:<function>:<row>, so that a long program's rows run
# side by side. The program lists its rows itself (-datatags), so a row
# added to it is a test at once. Set by the caller: SQ_ROWS_NAME,
# SQ_ROWS_EXE, SQ_ROWS_LABEL, SQ_ROWS_ENV, SQ_ROWS_TIMEOUT, SQ_ROWS_COST,
# SQ_ROWS_CMAKE.
set(sq_rows "")
set(sq_rows_rc 1)
if(EXISTS "${SQ_ROWS_EXE}")
  execute_process(COMMAND "${SQ_ROWS_CMAKE}" -E env ${SQ_ROWS_ENV} "${SQ_ROWS_EXE}" -datatags
                  RESULT_VARIABLE sq_rows_rc OUTPUT_VARIABLE sq_rows ERROR_VARIABLE sq_rows_err)
endif()
string(REPLACE "\n" ";" sq_rows "${sq_rows}")
set(sq_rows_added FALSE)
if(sq_rows_rc EQUAL 0)
  foreach(sq_row IN LISTS sq_rows)
    # "<class> <function>" or "<class> <function> <row>"
    if(sq_row MATCHES "^[^ ]+ ([^ ]+)( (.+))?$")
      set(sq_pick "${CMAKE_MATCH_1}")
      if(NOT CMAKE_MATCH_3 STREQUAL "")
        string(APPEND sq_pick ":${CMAKE_MATCH_3}")
      endif()
      add_test("${SQ_ROWS_NAME}:${sq_pick}" "${SQ_ROWS_EXE}" "${sq_pick}")
      set_tests_properties("${SQ_ROWS_NAME}:${sq_pick}" PROPERTIES
        LABELS "${SQ_ROWS_LABEL}" TIMEOUT "${SQ_ROWS_TIMEOUT}" COST "${SQ_ROWS_COST}" ENVIRONMENT "${SQ_ROWS_ENV}")
      set(sq_rows_added TRUE)
    endif()
  endforeach()
endif()
if(NOT sq_rows_added)
  # Not built, or it cannot list its rows: the whole program as one test,
  # which then fails the way it would have anyway.
  add_test("${SQ_ROWS_NAME}" "${SQ_ROWS_EXE}")
  set_tests_properties("${SQ_ROWS_NAME}" PROPERTIES
    LABELS "${SQ_ROWS_LABEL}" TIMEOUT "${SQ_ROWS_TIMEOUT}" ENVIRONMENT "${SQ_ROWS_ENV}")
endif()
