# Tests of the platform layer.
add_library(numora_loader_fixture MODULE ${CMAKE_CURRENT_LIST_DIR}/loader_fixture.cpp)
numora_runtime_library(numora_loader_fixture LoaderFixture32W.dll ${NUMORA_TEST_DIR}/loader_fixture)

numora_add_gtest(platform_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/atomic_file_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/code_page_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/command_runner_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ini_file_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/library_loader_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/random_clock_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/scripted_ui_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/text_order_test.cpp
  LIBS numora_platform numora_ui_testing)
target_compile_definitions(platform_test PRIVATE
  NUMORA_LOADER_FIXTURE_DIR="${NUMORA_TEST_DIR}/loader_fixture")
add_dependencies(platform_test numora_loader_fixture)

# Kept apart: it checks the executable's own folder.
numora_add_gtest(program_folder_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/program_folder_test.cpp LIBS numora_platform)

numora_add_qtest(qt_ui_service_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/qt_ui_service_test.cpp ${CMAKE_CURRENT_LIST_DIR}/qt_translations_test.cpp LIBS numora_platform numora_ui_testing numora_qt_gtest_main)
