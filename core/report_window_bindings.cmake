# The presenter and the window factories (the windows stay a library
# others may link without them).
numora_library(numora_report_window_bindings STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/report_windows.cpp
  PUBLIC numora_report_windows)
