# Builds each target of TARGETS (comma-separated) in BUILD_DIR. Each must
# fail on its missing widget header; one that compiles, or that fails for
# another reason, fails the check.
string(REPLACE "," ";" targets "${TARGETS}")
set(problems "")
foreach(target IN LISTS targets)
  execute_process(COMMAND ${CMAKE_COMMAND} --build "${BUILD_DIR}" --target ${target}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(rc EQUAL 0)
    string(APPEND problems "${target}: <QWidget> compiled; a widget library reaches it\n")
  elseif(NOT out MATCHES "QWidget: No such file or directory|'QWidget' file not found")
    string(APPEND problems "${target}: failed for another reason:\n${out}\n")
  else()
    message(STATUS "${target}: no widget headers")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
