# Runs each of PROGRAMS (separated by "|") with ARGUMENTS, in the environment
# CTest gave, and fails when any of them fails: one test over several programs.
# EMULATOR, when given, runs each (the Windows programs under Wine).
string(REPLACE "|" ";" programs "${PROGRAMS}")
separate_arguments(arguments UNIX_COMMAND "${ARGUMENTS}")
set(failed "")
foreach(program ${programs})
  execute_process(COMMAND ${EMULATOR} ${program} ${arguments} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    list(APPEND failed ${program})
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "failed: ${failed}")
endif()
