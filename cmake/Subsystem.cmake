# SPDX-License-Identifier: MIT
# A subsystem's logic: a static library from the sources named here, linking
# Qt Core (and Gui where fonts or colours need it) and other cores, never Qt
# Widgets. In the plain tree a shared link of the whole archive with
# --no-undefined makes the linker refuse a widget that slips into one (the
# sanitizer runtimes are only linked into programs).
#   sq_add_core(<name> SOURCES <files in this folder> [DEPS <Qt6::Core, Qt6::Gui or cores>])
set(sq_core_deps Qt6::Core Qt6::Gui sq_version)

function(sq_add_core name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  foreach(dep IN LISTS ARG_DEPS)
    if(NOT dep IN_LIST sq_core_deps)
      get_property(dep_is_core GLOBAL PROPERTY SQ_CORE_${dep})
      if(NOT dep_is_core)
        message(FATAL_ERROR "core ${name} may link Qt Core, Qt Gui and other cores, not ${dep}")
      endif()
    endif()
  endforeach()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_DEPS})
  sq_compile_in_batches(${name})
  set_property(GLOBAL PROPERTY SQ_CORE_${name} TRUE)
  sq_core_kind(kind ${ARG_DEPS})
  set_property(GLOBAL PROPERTY SQ_CORE_KIND_${name} ${kind})
  sq_use_precompiled_headers(${name} ${kind})

  # The folder's window library leaves these files to the core.
  set(owned)
  foreach(s IN LISTS ARG_SOURCES)
    get_filename_component(abs ${s} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND owned ${abs})
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY SQ_CORE_SOURCES ${owned})

  if(NOT STARQUILL_SANITIZE AND NOT STARQUILL_FUZZ)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_link_check.cpp)
    if(NOT EXISTS ${stub})
      file(WRITE ${stub} "// The core's whole archive, linked on its own.\n")
    endif()
    add_library(${name}_link_check SHARED ${stub})
    target_link_libraries(${name}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
    target_link_options(${name}_link_check PRIVATE -Wl,--no-undefined)
    set_target_properties(${name}_link_check PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  endif()
endfunction()

# "core_gui" when any of the libraries brings Qt Gui, else "core".
function(sq_core_kind out)
  set(kind core)
  foreach(lib IN LISTS ARGN)
    get_property(lib_kind GLOBAL PROPERTY SQ_CORE_KIND_${lib})
    if(lib STREQUAL "Qt6::Gui" OR lib_kind STREQUAL "core_gui")
      set(kind core_gui)
    endif()
  endforeach()
  set(${out} ${kind} PARENT_SCOPE)
endfunction()

# The windows of a subsystem folder: every .cpp/.h/.ui in the folder that no
# core of the folder names, so adding a window file needs no edit here.
function(sq_add_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
  get_property(core_sources DIRECTORY PROPERTY SQ_CORE_SOURCES)
  if(core_sources)
    list(REMOVE_ITEM sources ${core_sources})
  endif()
  set(has_cpp FALSE)
  foreach(s IN LISTS sources)
    if(s MATCHES "\\.cpp$")
      set(has_cpp TRUE)
    endif()
  endforeach()
  if(has_cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    sq_use_precompiled_headers(${name} widgets)
    sq_compile_in_batches(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# Unit tests of cores: tst_<name>.cpp in the calling folder, each linking only
# the libraries named (cores), with no widgets and no fake desktop.
#   sq_add_core_tests(<label> TESTS <tst_names> LIBS <cores>)
function(sq_add_core_tests label)
  cmake_parse_arguments(ARG "" "" "TESTS;LIBS" ${ARGN})
  foreach(test_name IN LISTS ARG_TESTS)
    add_executable(${test_name} ${test_name}.cpp)
    target_link_libraries(${test_name} PRIVATE sq_core_test_support ${ARG_LIBS} Qt6::Test)
    sq_core_kind(kind ${ARG_LIBS})
    sq_register_test(${label} ${test_name} ${kind}_test)
  endforeach()
endfunction()

# Qt Test executables with the fake platform, run headless: the tst_*.cpp
# named in TESTS, or else every one in the calling folder not added yet.
# ROWS_APART runs each data row of the named tests as a test of its own, for
# programs whose rows wait on real timers.
#   sq_add_tests(<label> LIBS <libraries> [TESTS <tst_names>] [ROWS_APART])
function(sq_add_tests label)
  cmake_parse_arguments(ARG "ROWS_APART" "" "LIBS;TESTS" ${ARGN})
  if(ARG_TESTS)
    set(tests)
    foreach(test_name IN LISTS ARG_TESTS)
      list(APPEND tests ${CMAKE_CURRENT_SOURCE_DIR}/${test_name}.cpp)
    endforeach()
  else()
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
    get_property(added DIRECTORY PROPERTY SQ_ADDED_TESTS)
    if(added)
      list(REMOVE_ITEM tests ${added})
    endif()
  endif()
  set(rows_apart)
  if(ARG_ROWS_APART)
    set(rows_apart ROWS_APART)
  endif()
  foreach(src IN LISTS tests)
    get_filename_component(test_name ${src} NAME_WE)
    add_executable(${test_name} ${src})
    target_link_libraries(${test_name} PRIVATE sq_test_support ${ARG_LIBS} Qt6::Test)
    sq_register_test(${label} ${test_name} widgets_test ${rows_apart})
  endforeach()
endfunction()

function(sq_register_test label test_name pch)
  cmake_parse_arguments(ARG "ROWS_APART" "" "" ${ARGN})
  set_property(DIRECTORY APPEND PROPERTY SQ_ADDED_TESTS ${CMAKE_CURRENT_SOURCE_DIR}/${test_name}.cpp)
  # Qt Test names each test's own folders in two macros, which would make one
  # precompiled header per folder; no test looks for data files through them.
  target_compile_options(${test_name} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
  # Tests are not timed (the benchmarks are): light optimisation builds their
  # long data tables in far less time, and line tables are all the debug
  # information a failing test's backtrace needs.
  target_compile_options(${test_name} PRIVATE -O1 -g1)
  sq_use_precompiled_headers(${test_name} ${pch})
  # A test includes its own moc output, so its moc unit is nearly always
  # empty: loading the precompiled headers would be all of its cost.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${test_name}_autogen/mocs_compilation.cpp
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  # Cue files sit next to the program; tests look for them the same way.
  set_target_properties(${test_name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/bin)
  set(environment "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false")
  set(timeout 120)
  if(ARG_ROWS_APART)
    set(rows_file ${CMAKE_CURRENT_BINARY_DIR}/${test_name}_rows.cmake)
    file(CONFIGURE OUTPUT ${rows_file} CONTENT [[
set(SQ_ROWS_NAME "@label@.@test_name@")
set(SQ_ROWS_EXE "@PROJECT_BINARY_DIR@/tests/bin/@test_name@")
set(SQ_ROWS_LABEL "@label@")
set(SQ_ROWS_ENV "@environment@")
set(SQ_ROWS_TIMEOUT @timeout@)
set(SQ_ROWS_COST 5)
set(SQ_ROWS_CMAKE "@CMAKE_COMMAND@")
include("@PROJECT_SOURCE_DIR@/cmake/TestRowsApart.cmake")
]] @ONLY)
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${rows_file})
    return()
  endif()
  add_test(NAME ${label}.${test_name} COMMAND ${test_name})
  set_tests_properties(${label}.${test_name} PROPERTIES
    LABELS ${label}
    TIMEOUT ${timeout}
    ENVIRONMENT "${environment}")
endfunction()

# A library's sources in unity batches (see STARQUILL_UNITY_BUILD). Test
# programs are one file each and gain nothing from it.
function(sq_compile_in_batches target)
  if(STARQUILL_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
  endif()
endfunction()

# Precompiled Qt headers, one set per kind of target, each compiled once and
# reused by every target of its kind, which shares its flags and Qt module
# macros (libraries and executables also differ in -fPIC/-fPIE): core,
# core_gui and widgets libraries, and the same with _test for test
# executables. The first target of a kind owns the header.
function(sq_use_precompiled_headers target kind)
  if(NOT STARQUILL_PRECOMPILED_HEADERS)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY SQ_PCH_OWNER_${kind})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
    return()
  endif()
  set_property(GLOBAL PROPERTY SQ_PCH_OWNER_${kind} ${target})
  set(headers <QByteArray> <QString> <QStringList> <QList> <QMap> <QHash> <QLocale> <QVariant>)
  if(kind MATCHES "^widgets")
    list(APPEND headers <QtWidgets>)
  endif()
  if(kind MATCHES "_test$")
    list(APPEND headers <QtTest>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
