# The scripted UI service the tests install.
numora_library(numora_ui_testing STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/scripted_ui.cpp
  PUBLIC numora_platform GTest::gtest)
