# main() for GoogleTest programs that need a QApplication: link this instead
# of writing one (with numora_add_qtest).
add_library(numora_qt_gtest_main STATIC ${CMAKE_CURRENT_LIST_DIR}/qt_gtest_main.cpp)
target_link_libraries(numora_qt_gtest_main PUBLIC numora_options Qt6::Widgets GTest::gtest)
