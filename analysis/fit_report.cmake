# The points, best degree, equation text and fit statistics that the
# curve-fitting and forecasting commands share.
add_library(numora_fit_report STATIC ${CMAKE_CURRENT_LIST_DIR}/fit_report.cpp)
target_link_libraries(numora_fit_report PUBLIC numora_workbench numora_regression)
