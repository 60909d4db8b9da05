# The tests read the word-processor documents back with libzip.
pkg_check_modules(libzip REQUIRED IMPORTED_TARGET libzip)
numora_add_gtest(table_file_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/table_file_test.cpp LIBS numora_table_commands)
numora_add_gtest(grid_exports_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/grid_exports_test.cpp LIBS numora_table_commands)
numora_add_qtest(table_commands_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/table_commands_test.cpp
                 LIBS numora_file_menu numora_grid numora_ui_testing numora_qt_gtest_main
                 PkgConfig::libzip)
numora_add_gtest(zip_writer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/zip_writer_test.cpp
                 LIBS numora_table_commands PkgConfig::libzip)
# Its streams are read back with zlib's inflate.
find_package(ZLIB REQUIRED)
numora_add_gtest(deflate_encoder_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/deflate_encoder_test.cpp
                 LIBS numora_deflate ZLIB::ZLIB)
