# A script that must fail: it exits 1 and names the line its first comment gives
# ("# Fails at line N: why"), with the command of that line.
file(STRINGS ${SCRIPT} first LIMIT_COUNT 1)
if(NOT first MATCHES "^# Fails at line ([0-9]+)")
  message(FATAL_ERROR "${SCRIPT} does not say which line fails (# Fails at line N: ...)")
endif()
set(line ${CMAKE_MATCH_1})
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${DROVANE} --data ${DATA} script --fresh ${SCRIPT}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "exit ${rc}, wanted 1:\n${out}${err}")
endif()
if(NOT err MATCHES "FAILED at line ${line} \\(")
  message(FATAL_ERROR "not the failure at line ${line}:\n${err}")
endif()
