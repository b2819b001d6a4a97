# The English catalogue: lrelease compiles translations/miravel_en.ts into a resource of the core
# library, so that both programs (and the tests) carry it and need no file beside them.
# scripts/update-translations.sh brings the catalogue up to date with the sources.
set(MIRAVEL_TOOL_HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" /usr/lib/qt6/bin)
find_program(MIRAVEL_LRELEASE NAMES lrelease lrelease-qt6 HINTS ${MIRAVEL_TOOL_HINTS} REQUIRED)
find_program(MIRAVEL_LUPDATE NAMES lupdate lupdate-qt6 HINTS ${MIRAVEL_TOOL_HINTS} REQUIRED)

set(MIRAVEL_TS ${CMAKE_SOURCE_DIR}/translations/miravel_en.ts)
set(MIRAVEL_QM ${CMAKE_BINARY_DIR}/translations/miravel_en.qm)
add_custom_command(OUTPUT ${MIRAVEL_QM}
                   COMMAND ${MIRAVEL_LRELEASE} -silent ${MIRAVEL_TS} -qm ${MIRAVEL_QM}
                   DEPENDS ${MIRAVEL_TS} VERBATIM)
set_source_files_properties(${MIRAVEL_QM} PROPERTIES GENERATED TRUE)
qt_add_resources(miravel_core miravel_translations PREFIX /translations
                 BASE ${CMAKE_BINARY_DIR}/translations FILES ${MIRAVEL_QM})

if(MIRAVEL_BUILD_TESTS)
  # Fails when a text of the sources has no finished English, or the catalogue keeps one that no
  # source has any more.
  add_test(NAME Translations.EveryTextHasItsEnglish
           COMMAND ${CMAKE_COMMAND} -DLUPDATE=${MIRAVEL_LUPDATE} -DSOURCES=${CMAKE_SOURCE_DIR}/src
                   -DTS=${MIRAVEL_TS} -DWORK=${CMAKE_BINARY_DIR}/translations/check
                   -P ${CMAKE_SOURCE_DIR}/translations/check-translations.cmake)
endif()
