# SPDX-License-Identifier: MIT
# How the project adds its libraries and tests. Each target links sq_common,
# which carries the language standard, the warnings and the Qt macros.

# A static library of the program or of a test fixture. Its code spells out
# every text's encoding (QStringLiteral, QLatin1String, fromUtf8); the tests
# themselves need not.
#   sq_add_library(<name> SOURCES <files> [LIBS <libraries>])
function(sq_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC sq_common ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE QT_NO_CAST_FROM_ASCII)
endfunction()

# A subsystem's logic without windows: a library that may link Qt Core, Qt
# Gui and other cores only. The plain tree also links its whole archive as a
# shared object with --no-undefined, so a widget that slips in fails to link.
#   sq_add_core(<name> SOURCES <files> [DEPS <Qt6::Core, Qt6::Gui or cores>])
function(sq_add_core name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  get_property(cores GLOBAL PROPERTY SQ_CORES)
  foreach(dep IN LISTS ARG_DEPS)
    if(NOT dep MATCHES "^Qt6::(Core|Gui)$" AND NOT dep IN_LIST cores)
      message(FATAL_ERROR "core ${name} may link Qt Core, Qt Gui and other cores, not ${dep}")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY SQ_CORES ${name})
  sq_add_library(${name} SOURCES ${ARG_SOURCES} LIBS Qt6::Core ${ARG_DEPS})

  if(NOT STARQUILL_SANITIZE)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_link_check.cpp)
    file(CONFIGURE OUTPUT ${stub} CONTENT "// ${name}'s whole archive, linked on its own.\n")
    add_library(${name}_link_check SHARED ${stub})
    target_link_libraries(${name}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
    target_link_options(${name}_link_check PRIVATE LINKER:--no-undefined)
  endif()
endfunction()

# Qt Test programs, one per tst_<name>.cpp of the calling folder, run
# headless: those named in TESTS, or else every one the folder has not added
# yet. Window tests link the fake platform (tests/support).
#   sq_add_tests(<label> [TESTS <tst_names>] LIBS <libraries>)
function(sq_add_tests label)
  cmake_parse_arguments(ARG "" "" "TESTS;LIBS" ${ARGN})
  set(tests ${ARG_TESTS})
  if(NOT tests)
    file(GLOB found CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} tst_*.cpp)
    get_property(added DIRECTORY PROPERTY SQ_ADDED_TESTS)
    foreach(file IN LISTS found)
      string(REGEX REPLACE "\\.cpp$" "" test_name ${file})
      if(NOT test_name IN_LIST added)
        list(APPEND tests ${test_name})
      endif()
    endforeach()
  endif()
  foreach(test_name IN LISTS tests)
    sq_add_test(${label} ${test_name} sq_test_support ${ARG_LIBS})
    target_precompile_headers(${test_name} REUSE_FROM sq_test_pch)
    # A test includes its own moc output: its moc unit is all but empty, and
    # loading the headers would be all of its cost.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${test_name}_autogen/mocs_compilation.cpp
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endforeach()
endfunction()

# Unit tests of cores: they link Qt Test and the cores named, nothing of the
# desktop.
#   sq_add_core_tests(<label> TESTS <tst_names> LIBS <cores>)
function(sq_add_core_tests label)
  cmake_parse_arguments(ARG "" "" "TESTS;LIBS" ${ARGN})
  foreach(test_name IN LISTS ARG_TESTS)
    sq_add_test(${label} ${test_name} sq_core_test_support ${ARG_LIBS})
  endforeach()
endfunction()

function(sq_add_test label test_name)
  set_property(DIRECTORY APPEND PROPERTY SQ_ADDED_TESTS ${test_name})
  add_executable(${test_name} ${test_name}.cpp)
  target_link_libraries(${test_name} PRIVATE sq_common ${ARGN} Qt6::Test)
  # Tests are not timed (the benchmarks are): light optimisation builds their
  # data tables in far less time, and a backtrace needs line tables only.
  target_compile_options(${test_name} PRIVATE -O1 -g1)
  # Qt Test names each test's own folders in two macros, which would void
  # the shared precompiled header; no test looks for data files by them.
  target_compile_options(${test_name} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
  # Cue files sit next to the program; tests look for them the same way.
  # A test is one file: a unity batch would only add warnings.
  set_target_properties(${test_name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/bin
    UNITY_BUILD OFF)
  add_test(NAME ${label}.${test_name} COMMAND ${test_name})
  # A hang guard only: the slowest test takes 40 s under the sanitizers on
  # four free cores, and a loaded two-core machine takes several times that.
  set_tests_properties(${label}.${test_name} PROPERTIES
    LABELS ${label}
    TIMEOUT 300
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false")
endfunction()
