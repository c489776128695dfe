# Installing the two programs as a Linux desktop program, and the Debian package (CPack).
#
# Layout under the prefix:
#   lib/taverix/taverix, lib/taverix/stagorix   the programs; everything they read at run time
#                                               is found from their own folder (the resource
#                                               tables are linked in, and data files that lie
#                                               beside a program belong here)
#   lib/taverix/stroke.dat, strokeoutline.dat   the stroke-order file and the strokes' outlines
#                                               the build makes from the stroke data set
#   share/doc/taverix/ARPHICPL.TXT              the licence of that data set (Arphic Public
#                                               License), shipped with the outlines made from it
#   lib/taverix/physics.dat, chemistry.dat      the preset pictures and apparatus sets the
#                                               build draws and packs
#   lib/taverix/resource/                       the resource library (resources/library/): the
#                                               pictures and object groups of the classified
#                                               resource dialog, one folder per subject
#   bin/taverix, bin/stagorix                   relative links to them, for PATH and the
#                                               desktop entries
#   share/applications/{taverix,stagorix}.desktop
#   share/mime/packages/taverix.xml             the document, template and object-group types
#   share/icons/hicolor/<n>x<n>/apps/taverix.png and
#   share/icons/hicolor/<n>x<n>/mimetypes/application-x-taverix-document.png (16, 32, 48, 256)
# The desktop's caches (desktop database, MIME database, icon cache) are refreshed by the
# triggers of the packages that own them when the Debian package is installed; an install into
# another prefix refreshes nothing.

set(TAVERIX_PROGRAM_DIR lib/taverix)
install(TARGETS taverix stagorix RUNTIME DESTINATION ${TAVERIX_PROGRAM_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/library/ DESTINATION ${TAVERIX_PROGRAM_DIR}/resource)
install(FILES ${CMAKE_BINARY_DIR}/stroke.dat ${CMAKE_BINARY_DIR}/strokeoutline.dat DESTINATION ${TAVERIX_PROGRAM_DIR})
install(FILES ${TAVERIX_STROKE_DATA_DIR}/ARPHICPL.TXT DESTINATION share/doc/taverix)
install(FILES ${CMAKE_BINARY_DIR}/physics.dat ${CMAKE_BINARY_DIR}/chemistry.dat DESTINATION ${TAVERIX_PROGRAM_DIR})
foreach(program taverix stagorix)
  install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(MAKE_DIRECTORY \"\${bin}\")
    file(REMOVE \"\${bin}/${program}\")
    file(CREATE_LINK \"../${TAVERIX_PROGRAM_DIR}/${program}\" \"\${bin}/${program}\" SYMBOLIC)
    message(STATUS \"Installing: \${bin}/${program} -> ../${TAVERIX_PROGRAM_DIR}/${program}\")")
endforeach()

set(TAVERIX_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/resources/desktop)
install(FILES ${TAVERIX_DESKTOP_DIR}/taverix.desktop ${TAVERIX_DESKTOP_DIR}/stagorix.desktop
        DESTINATION share/applications)
install(FILES ${TAVERIX_DESKTOP_DIR}/taverix.xml DESTINATION share/mime/packages)
foreach(size 16 32 48 256)
  install(FILES ${TAVERIX_DESKTOP_DIR}/icons/taverix-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME taverix.png)
  install(FILES ${TAVERIX_DESKTOP_DIR}/icons/application-x-taverix-document-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/mimetypes RENAME application-x-taverix-document.png)
endforeach()

# The package's version is the program's version text: PROGRAM_VERSION of model/chunk.h
# shown as the program shows it (5450902 -> 1.4.5092).
file(STRINGS ${CMAKE_SOURCE_DIR}/model/chunk.h TAVERIX_VERSION_LINE REGEX "PROGRAM_VERSION = [0-9]+")
string(REGEX MATCH "[0-9]+" TAVERIX_PROGRAM_VERSION "${TAVERIX_VERSION_LINE}")
math(EXPR TAVERIX_V1 "${TAVERIX_PROGRAM_VERSION} / 1000000 - 4")
math(EXPR TAVERIX_V2 "${TAVERIX_PROGRAM_VERSION} / 100000 % 10")
math(EXPR TAVERIX_V3 "${TAVERIX_PROGRAM_VERSION} / 10000 % 10")
math(EXPR TAVERIX_V4 "${TAVERIX_PROGRAM_VERSION} / 100 % 100")
math(EXPR TAVERIX_V5 "${TAVERIX_PROGRAM_VERSION} % 10")
if(TAVERIX_V4 LESS 10)
  set(TAVERIX_V4 "0${TAVERIX_V4}")
endif()
set(TAVERIX_VERSION "${TAVERIX_V1}.${TAVERIX_V2}.${TAVERIX_V3}${TAVERIX_V4}${TAVERIX_V5}")

# The package depends on the Debian packages scripts/install-deps installs for running the
# programs (not for building them).
execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/install-deps --list-runtime
                OUTPUT_VARIABLE TAVERIX_RUNTIME_PACKAGES OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE TAVERIX_RUNTIME_RESULT)
if(NOT TAVERIX_RUNTIME_RESULT EQUAL 0)
  message(FATAL_ERROR "scripts/install-deps --list-runtime failed")
endif()
string(REGEX REPLACE "[ \n]+" ", " TAVERIX_RUNTIME_DEPENDS "${TAVERIX_RUNTIME_PACKAGES}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME taverix)
set(CPACK_PACKAGE_VERSION ${TAVERIX_VERSION})
set(CPACK_PACKAGE_VENDOR "Sorvanta")
set(CPACK_PACKAGE_CONTACT "Sorvanta TAVERIX team <taverix@sorvanta.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editing and typesetting of exam papers, lesson plans and theses")
set(CPACK_PACKAGE_DESCRIPTION "TAVERIX composes exam papers, lesson plans and theses that mix Chinese text \
with formulas, tables and drawings. The package holds the editor (taverix) and the slide player (stagorix).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${TAVERIX_RUNTIME_DEPENDS}")
set(CPACK_STRIP_FILES ON)
include(CPack)
