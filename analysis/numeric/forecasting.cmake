# Qt-free: exponential smoothing and the moving-average forecast.
numora_library(numora_forecasting STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/forecasting.cpp
  PUBLIC numora_arrays)
