# Fails when an option that `miravel-convert --help` prints has no entry in the manual page, so
# that an option added to the converter cannot be forgotten there.
#   cmake -DCONVERT=path/to/miravel-convert -DPAGE=path/to/miravel-convert.1 -P check-options.cmake
execute_process(COMMAND "${CONVERT}" --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "miravel-convert --help failed (${rc})")
endif()
file(READ "${PAGE}" page)
# Options stand in the page as roff writes them: each hyphen escaped (\-\-output).
string(REPLACE "\\-" "-" page "${page}")
string(REGEX MATCHALL "(^|[ ,])--?[a-z][a-z0-9-]*" options "${help}")
set(missing)
foreach(option IN LISTS options)
  string(REGEX REPLACE "^[ ,]" "" option "${option}")
  # An entry is a line of bold text (.B, .BR, .BI) that names the option as a word.
  string(REGEX MATCH "\n\\.B[IR]? ([^\n]*[ \"])?${option}([ \"][^\n]*)?\n" entry "${page}")
  if(NOT entry)
    list(APPEND missing "${option}")
  endif()
endforeach()
list(REMOVE_DUPLICATES missing)
if(missing)
  message(FATAL_ERROR "${PAGE} has no entry for: ${missing}")
endif()
message(STATUS "${PAGE}: every option of --help has its entry")
