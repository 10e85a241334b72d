cmake_minimum_required(VERSION 3.25)
# CLOSURE: the libraries the form table links, itself included (comma-separated).
# SOURCES: its sources (comma-separated, absolute or relative to SOURCE_DIR).
# Fails when it reaches a library above the data layer or a source includes
# a header from one.
set(above vantrel_payers vantrel_payees vantrel_formdata vantrel_forms vantrel_entryscreen vantrel_selection
          vantrel_platform_widgets vantrel_totals vantrel_print vantrel_efile vantrel_import vantrel_reports)
string(REPLACE "," ";" closure "${CLOSURE}")
string(REPLACE "," ";" sources "${SOURCES}")
set(problems "")
foreach(lib IN LISTS closure)
  if(lib IN_LIST above OR lib MATCHES "Widgets|_ui$")
    string(APPEND problems "the form table links ${lib}\n")
  endif()
endforeach()
foreach(src IN LISTS sources)
  if(NOT IS_ABSOLUTE "${src}")
    set(src "${SOURCE_DIR}/${src}")
  endif()
  file(STRINGS "${src}" includes REGEX "^#include")
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "^#include (<[A-Za-z_/.]+>|\"(forms/table|platform)/[a-z_/]+\\.h\")$"
       OR line MATCHES "<Q(Widget|LineEdit|Label|Dialog|MainWindow)")
      string(APPEND problems "${src}: ${line}\n")
    endif()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
list(LENGTH sources n)
message(STATUS "the form table: ${n} sources, no library or header above the data layer")
