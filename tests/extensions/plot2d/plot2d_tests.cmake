# The qn2d plot model, keyword language and layout without an engine.
numora_add_gtest(plot2d_model_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/plot_model_test.cpp
  LIBS numora_plot2d_core)
set_target_properties(plot2d_model_test PROPERTIES AUTOMOC OFF)

# The two windows offscreen over the fake engine.
numora_add_qtest(plot2d_windows_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/plot_windows_test.cpp
  LIBS numora_plot2d_windows numora_ui_testing GTest::gtest)
