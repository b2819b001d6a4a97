# Runs lupdate over the sources into a copy of the catalogue and fails when the copy then holds a
# text without its finished English (new or changed in the sources) or one the sources no longer
# have; the catalogue itself is left alone.
#   cmake -DLUPDATE=lupdate -DSOURCES=src -DTS=miravel_en.ts -DWORK=folder -P check-translations.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(copy "${WORK}/miravel_en.ts")
file(COPY_FILE "${TS}" "${copy}")
# The same options as scripts/update-translations.sh, except that nothing obsolete is dropped.
execute_process(COMMAND "${LUPDATE}" -silent -locations none -source-language ja -target-language en
                        -extensions cpp,h "${SOURCES}" -ts "${copy}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${rc}):\n${out}")
endif()
if(out MATCHES "[Ww]arning|[Ee]rror")
  message(FATAL_ERROR "lupdate does not read every text:\n${out}")
endif()
file(READ "${copy}" catalogue)
# One <message> per text, its <translation> typed unless finished. The list separator of CMake
# is taken out of the texts first, so that each message is one entry.
string(REPLACE ";" "@SEMICOLON@" catalogue "${catalogue}")
string(REPLACE "</message>" "</message>;" catalogue "${catalogue}")
string(REGEX MATCHALL "<message[^;]*</message>" messages "${catalogue}")
set(report)
foreach(message IN LISTS messages)
  string(REGEX MATCH "<source>(.*)</source>" _ "${message}")
  string(REPLACE "@SEMICOLON@" ";" text "${CMAKE_MATCH_1}")
  if(message MATCHES "<translation type=\"unfinished\"")
    string(APPEND report "\n  no finished English: ${text}")
  elseif(message MATCHES "<translation type=\"(vanished|obsolete)\"")
    string(APPEND report "\n  no longer in the sources: ${text}")
  else()
    # A value put into the text (%1, %2, a count %n) that the English leaves out is a value the
    # person never sees; one it invents shows as "%3" or takes another's place.
    string(REGEX MATCH "<translation>(.*)</translation>" _ "${message}")
    set(english "${CMAKE_MATCH_1}")
    string(REGEX MATCHALL "%[0-9]+|%n" sourceValues "${text}")
    string(REGEX MATCHALL "%[0-9]+|%n" englishValues "${english}")
    foreach(values sourceValues englishValues)
      if(${values})
        list(REMOVE_DUPLICATES ${values})
        list(SORT ${values})
      endif()
    endforeach()
    if(NOT "${sourceValues}" STREQUAL "${englishValues}")
      string(APPEND report "\n  English with other values (${englishValues} for ${sourceValues}): ${text}")
    endif()
  endif()
endforeach()
if(report)
  message(FATAL_ERROR "${TS} is not up to date (run scripts/update-translations.sh, then translate):${report}")
endif()
message(STATUS "${TS}: every text of the sources has its English")
