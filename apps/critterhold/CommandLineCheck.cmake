# Runs the game with one command line and checks how it ends before starting:
#   cmake -DPROGRAM=<critterhold> -DARGS=<arguments separated by |> -DSTATUS=<exit status>
#         -DFIRST_LINE=<regex> [-DSTREAM=stdout|stderr] -P CommandLineCheck.cmake
# A refused command line (STATUS 2) must print exactly two lines on stderr: the error naming the
# option (FIRST_LINE), then the usage. STREAM=stdout checks the first line of stdout instead
# (--help).
string(REPLACE "|" ";" _args "${ARGS}")
execute_process(COMMAND ${PROGRAM} ${_args}
                RESULT_VARIABLE _status OUTPUT_VARIABLE _out ERROR_VARIABLE _err TIMEOUT 20)
if(NOT _status STREQUAL "${STATUS}")
  message(FATAL_ERROR "'${ARGS}' exited with '${_status}', expected ${STATUS}\nstdout: ${_out}\nstderr: ${_err}")
endif()
if(STREAM STREQUAL "stdout")
  set(_text "${_out}")
else()
  set(_text "${_err}")
  string(REGEX MATCHALL "\n" _breaks "${_err}")
  list(LENGTH _breaks _lines)
  if(NOT _lines EQUAL 2 OR NOT _err MATCHES "\nusage: critterhold [^\n]*\n$")
    message(FATAL_ERROR "'${ARGS}': expected the error line and the usage on stderr, got:\n${_err}")
  endif()
endif()
string(REGEX MATCH "^[^\n]*" _first "${_text}")
if(NOT _first MATCHES "${FIRST_LINE}")
  message(FATAL_ERROR "'${ARGS}': first line '${_first}' does not match '${FIRST_LINE}'")
endif()
