# The `lupdate` target: extracts every text the viewer sees (qsTr in QML; tr, QT_TR_NOOP
# and QT_TRANSLATE_NOOP in C++) from src/ into <build>/i18n/zentu.ts, with Spanish as the
# source language. A translation starts from that file; none is shipped yet.
#   cmake --build build/test --target lupdate
# Qt 6's lupdate comes with Debian's qt6-l10n-tools; /usr/bin/lupdate may be Qt 5's, so the
# Qt 6 folders are searched first.
find_program(ZENTU_LUPDATE NAMES lupdate lupdate-qt6
  PATHS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS}"
        /usr/lib/qt6/bin
  NO_DEFAULT_PATH)
find_program(ZENTU_LUPDATE NAMES lupdate-qt6 lupdate)

if(ZENTU_LUPDATE)
  set(ZENTU_TS_FILE "${CMAKE_BINARY_DIR}/i18n/zentu.ts")
  add_custom_target(lupdate
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/i18n"
    COMMAND "${ZENTU_LUPDATE}" -extensions cpp,h,qml -locations relative -no-obsolete
            -source-language es -silent "${CMAKE_SOURCE_DIR}/src" -ts "${ZENTU_TS_FILE}"
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
    COMMENT "Extracting the texts to translate into ${ZENTU_TS_FILE}"
    VERBATIM)
else()
  message(STATUS "lupdate not found (Debian: qt6-l10n-tools): no lupdate target")
endif()
