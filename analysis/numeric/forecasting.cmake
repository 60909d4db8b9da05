# Qt-free: exponential smoothing and the moving-average forecast.
add_library(numora_forecasting STATIC ${CMAKE_CURRENT_LIST_DIR}/forecasting.cpp)
target_link_libraries(numora_forecasting PUBLIC numora_options numora_arrays)
