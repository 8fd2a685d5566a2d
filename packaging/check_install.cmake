# Installs the build into PREFIX and checks that a desktop finds everything.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

set(expected
  bin/starquill
  share/applications/org.starquill.Starquill.desktop
  share/metainfo/org.starquill.Starquill.metainfo.xml
  share/icons/hicolor/scalable/apps/org.starquill.Starquill.svg
  share/icons/hicolor/48x48/apps/org.starquill.Starquill.png
  share/icons/hicolor/256x256/apps/org.starquill.Starquill.png)
foreach(cue startups working cfunable ShutDown cfiles ThankYou inquiry)
  list(APPEND expected share/starquill/sounds/${cue}.wav)
endforeach()
foreach(f IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "missing after install: ${f}")
  endif()
endforeach()

find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --pedantic
                          ${PREFIX}/share/metainfo/org.starquill.Starquill.metainfo.xml
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate failed:\n${out}")
  endif()
endif()
find_program(DESKTOP_VALIDATE desktop-file-validate)
if(DESKTOP_VALIDATE)
  execute_process(COMMAND ${DESKTOP_VALIDATE} ${PREFIX}/share/applications/org.starquill.Starquill.desktop
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0 OR out MATCHES "error")
    message(FATAL_ERROR "desktop-file-validate failed:\n${out}")
  endif()
endif()
message(STATUS "install layout complete")
