# Writes the record csv-code-tool generates for a sheet into a header; the build fails when the tool does.
#   cmake -DTOOL=<csv-code-tool> -DSHEET=<file.csv> -DOUT=<header> -P GenerateRecord.cmake
execute_process(COMMAND ${TOOL} generate ${SHEET} OUTPUT_VARIABLE record ERROR_VARIABLE problem
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "csv-code-tool could not generate the record of ${SHEET}: ${problem}")
endif()
file(WRITE ${OUT} "${record}")
