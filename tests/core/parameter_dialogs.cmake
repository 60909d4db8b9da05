numora_add_gtest(parameter_dialogs_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/parameter_dialogs_test.cpp
                 LIBS numora_parameter_dialogs numora_ui_testing)
