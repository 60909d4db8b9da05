# The points, best degree, equation text and fit statistics that the
# curve-fitting and forecasting commands share.
numora_library(numora_fit_report STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fit_report.cpp
  PUBLIC numora_workbench numora_regression)
