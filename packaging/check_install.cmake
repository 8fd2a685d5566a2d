# SPDX-License-Identifier: MIT
# Builds the Debian package into SCRATCH, unpacks it and checks it as a
# packager and a desktop would: every file in its GNUInstallDirs folder, the
# licence and machine-readable copyright, changelog and manual page compressed
# as Debian wants them, a stripped program that answers --version without a
# display and was built for the cue folder the package fills, and lintian.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed (${rc}):\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect_contains what text needle)
  string(FIND "${text}" "${needle}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what} lacks \"${needle}\"")
  endif()
endfunction()

# gzip -9n: maximum compression (XFL 2), no file name (FLG bit 3), no time stamp.
function(expect_gzip_9n file)
  file(READ ${file} header LIMIT 10 HEX)
  string(SUBSTRING "${header}" 0 4 magic)
  string(SUBSTRING "${header}" 6 2 flags)
  string(SUBSTRING "${header}" 8 8 mtime)
  string(SUBSTRING "${header}" 16 2 xfl)
  math(EXPR name_bit "0x${flags} & 8")
  if(NOT magic STREQUAL "1f8b" OR NOT name_bit EQUAL 0 OR NOT mtime STREQUAL "00000000" OR NOT xfl STREQUAL "02")
    message(FATAL_ERROR "${file} is not compressed with gzip -9n (header ${header})")
  endif()
endfunction()

function(gunzip file var)
  run(gzip -dc ${file})
  set(${var} "${out}" PARENT_SCOPE)
endfunction()

if(NOT PREFIX STREQUAL "/usr")
  message(FATAL_ERROR "A Debian package installs to /usr, this tree is configured for ${PREFIX}: "
                      "configure with -DCMAKE_INSTALL_PREFIX=/usr (make does)")
endif()

# The package, built as make package builds it, in a folder of its own.
run(${CMAKE_CPACK_COMMAND} -G DEB -B ${SCRATCH} --config ${BUILD_DIR}/CPackConfig.cmake)
file(GLOB debs ${SCRATCH}/${PACKAGE}_${VERSION}_*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one ${PACKAGE}_${VERSION}_*.deb in ${SCRATCH}, found: ${debs}")
endif()
set(root ${SCRATCH}/root)
run(dpkg-deb -x ${debs} ${root})
set(installed ${root}${PREFIX})

# Owned by root, and nothing outside the prefix.
run(dpkg-deb -c ${debs})
string(REPLACE "\n" ";" entries "${out}")
foreach(entry IN LISTS entries)
  if(entry STREQUAL "")
    continue()
  endif()
  if(NOT entry MATCHES " root/root ")
    message(FATAL_ERROR "not owned by root: ${entry}")
  endif()
  if(NOT entry MATCHES " \\./$" AND NOT entry MATCHES " \\.${PREFIX}/")
    message(FATAL_ERROR "outside ${PREFIX}: ${entry}")
  endif()
endforeach()

set(expected
  ${BINDIR}/starquill
  ${DATADIR}/applications/${APP_ID}.desktop
  ${DATADIR}/metainfo/${APP_ID}.metainfo.xml
  ${DATADIR}/icons/hicolor/scalable/apps/${APP_ID}.svg
  ${DATADIR}/icons/hicolor/48x48/apps/${APP_ID}.png
  ${DATADIR}/icons/hicolor/256x256/apps/${APP_ID}.png
  ${MANDIR}/man1/starquill.1.gz
  ${DOC_DIR}/copyright
  ${DOC_DIR}/changelog.gz)
foreach(cue startups working cfunable ShutDown cfiles ThankYou inquiry)
  list(APPEND expected ${CUE_DIR}/${cue}.wav)
endforeach()
foreach(f IN LISTS expected)
  if(NOT EXISTS ${installed}/${f})
    message(FATAL_ERROR "missing from the package: ${PREFIX}/${f}")
  endif()
endforeach()

# Licence: MIT, in the source tree, in the metainfo and, word for word, in the
# machine-readable copyright file.
file(READ ${SOURCE_DIR}/LICENSE licence)
if(NOT licence MATCHES "^MIT License\n\nCopyright \\(c\\) ([0-9-]+ The Starquill developers)\n\n(.*)$")
  message(FATAL_ERROR "LICENSE is not the MIT licence of The Starquill developers")
endif()
set(holder "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" licence_text)
file(READ ${installed}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml metainfo)
expect_contains("metainfo" "${metainfo}" "<project_license>MIT</project_license>")
file(READ ${installed}/${DOC_DIR}/copyright copyright)
if(NOT copyright MATCHES "^Format: https://www\\.debian\\.org/doc/packaging-manuals/copyright-format/1\\.0/\n")
  message(FATAL_ERROR "copyright is not in the machine-readable format:\n${copyright}")
endif()
expect_contains("copyright" "${copyright}" "\n\nFiles: *\nCopyright: ${holder}\nLicense: Expat\n")
string(REGEX REPLACE "^.*\nLicense: Expat\n" "" body "${copyright}")
string(REGEX REPLACE "(^|\n) \\.(\n)" "\\1\\2" body "${body}")
string(REGEX REPLACE "(^|\n) " "\\1" body "${body}")
string(STRIP "${body}" body)
if(NOT body STREQUAL licence_text)
  message(FATAL_ERROR "the licence text in copyright differs from LICENSE:\n${body}")
endif()

# Changelog: Debian's format, its newest entry for this version.
set(changelog ${installed}/${DOC_DIR}/changelog.gz)
expect_gzip_9n(${changelog})
gunzip(${changelog} text)
if(NOT text MATCHES "^${PACKAGE} \\(${VERSION}\\) [a-z-]+; urgency=[a-z]+\n\n  \\* [^\n]+\n"
   OR NOT text MATCHES "\n -- [^\n<]+ <[^\n>]+>  [A-Z][a-z][a-z], [0-9]+ [A-Z][a-z][a-z] [0-9]+ [0-9:]+ [+-][0-9]+\n")
  message(FATAL_ERROR "changelog.gz does not open with a Debian entry for ${VERSION}:\n${text}")
endif()

# Manual page: its sections, both options, the folder the package puts the
# cues in, and nothing that man warns about.
set(manual ${installed}/${MANDIR}/man1/starquill.1.gz)
expect_gzip_9n(${manual})
gunzip(${manual} page)
foreach(needle ".TH STARQUILL 1 " "\n.SH NAME\nstarquill \\- " "\n.SH SYNOPSIS\n" "\n.SH OPTIONS\n"
               "\\-\\-help" "\\-\\-version" "\n.SH FILES\n" "${PREFIX}/${CUE_DIR}" "${PREFIX}/${DOC_DIR}/copyright")
  expect_contains("starquill.1" "${page}" "${needle}")
endforeach()
find_program(MAN man)
if(MAN)
  run(${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANROFFSEQ= MANWIDTH=80
      ${MAN} --warnings -E UTF-8 -l -Tutf8 -Z ${manual})
  if(NOT err STREQUAL "")
    message(FATAL_ERROR "man warns about starquill.1:\n${err}")
  endif()
endif()

# The program: stripped, built for the cue folder the package fills, and
# answering --version with no display at all.
set(program ${installed}/${BINDIR}/starquill)
run(readelf -S --wide ${program})
if(out MATCHES "\\.symtab|\\.debug_")
  message(FATAL_ERROR "${PREFIX}/${BINDIR}/starquill is not stripped:\n${out}")
endif()
file(RELATIVE_PATH cue_dir_from_bin ${PREFIX}/${BINDIR} ${PREFIX}/${CUE_DIR})
foreach(path "${PREFIX}/${CUE_DIR}" "${cue_dir_from_bin}")
  # QStringLiteral keeps its text as UTF-16.
  file(STRINGS ${program} found ENCODING UTF-16LE LIMIT_COUNT 1 REGEX "^${path}$")
  if(NOT found)
    message(FATAL_ERROR "${PREFIX}/${BINDIR}/starquill does not look for its cues in ${path}")
  endif()
endforeach()
run(${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
    ${program} --version)
if(NOT out STREQUAL "starquill ${VERSION}\n" OR NOT err STREQUAL "")
  message(FATAL_ERROR "the packaged starquill --version said:\n${out}${err}")
endif()

# The package brings what a Wayland session needs, and a dock ties the
# windows (their class is the entry's name) to the entry.
run(dpkg-deb -f ${debs} Recommends)
if(NOT out MATCHES "(^|, )qt6-wayland(,|\n|$)")
  message(FATAL_ERROR "the package does not recommend qt6-wayland: ${out}")
endif()
file(READ ${installed}/${DATADIR}/applications/${APP_ID}.desktop entry)
expect_contains("the desktop entry" "${entry}" "\nStartupWMClass=${APP_ID}\n")

# The desktop's own validators.
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  run(${APPSTREAMCLI} validate --no-net --pedantic ${installed}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml)
endif()
find_program(DESKTOP_VALIDATE desktop-file-validate)
if(DESKTOP_VALIDATE)
  run(${DESKTOP_VALIDATE} ${installed}/${DATADIR}/applications/${APP_ID}.desktop)
  if(out MATCHES "error" OR err MATCHES "error")
    message(FATAL_ERROR "desktop-file-validate:\n${out}${err}")
  endif()
endif()

# lintian is installed by make package (scripts/install-deps.sh --packaging).
find_program(LINTIAN lintian)
if(LINTIAN)
  execute_process(COMMAND ${LINTIAN} --fail-on error --tag-display-limit 0 ${debs}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lintian reports errors:\n${out}${err}")
  endif()
  message(STATUS "lintian: no error\n${out}")
else()
  message(STATUS "lintian not installed: not run (make package runs it)")
endif()
message(STATUS "package ${debs} checked")
