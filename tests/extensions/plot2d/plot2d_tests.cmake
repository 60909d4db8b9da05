# The qn2d plot model, keyword language and layout without an engine.
numora_add_gtest(plot2d_model_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/plot_model_test.cpp
  LIBS numora_plot2d_core)

# The two windows offscreen over the fake engine.
numora_add_qtest(plot2d_windows_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/plot_windows_test.cpp
  LIBS numora_plot2d_windows numora_ui_testing numora_qt_gtest_main)

# QN2D32W.dll in the real engine, offscreen.
numora_add_qtest(qn2d_library_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/qn2d_library_test.cpp
  LIBS numora_ui_testing numora_qt_gtest_main ${CMAKE_DL_LIBS})
target_compile_definitions(qn2d_library_test PRIVATE
  NUMORA_BIN_DIR="${NUMORA_BIN_DIR}" NUMORA_DLL_DIR="${NUMORA_DLL_DIR}"
  TEST_EXTENSION_PATH="$<TARGET_FILE:tavrix_test_extension>")
add_dependencies(qn2d_library_test tavrix_kernel tavrix_module qndata_extension tavrix_test_extension qn2d_library)
