# The word-processor document is a zip archive; zlib gives its CRCs and the
# deflate levels above 1.
find_package(ZLIB REQUIRED)

# The zip writer's own quick deflate, Qt-free.
add_library(numora_deflate STATIC ${CMAKE_CURRENT_LIST_DIR}/deflate_encoder.cpp)
target_link_libraries(numora_deflate PUBLIC numora_options)

# The grid's document: table files, exports and printing, Qt-free apart from
# the word-processor document and the printer.
add_library(numora_table_commands STATIC
  ${CMAKE_CURRENT_LIST_DIR}/table_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grid_exports.cpp
  ${CMAKE_CURRENT_LIST_DIR}/word_report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zip_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grid_printing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/table_commands.cpp)
target_link_libraries(numora_table_commands
  PUBLIC numora_options numora_grid_document numora_platform numora_grid Qt6::Gui Qt6::PrintSupport
  PRIVATE numora_deflate ZLIB::ZLIB)

# The main window's file menu and the table of its items.
add_library(numora_file_menu STATIC ${CMAKE_CURRENT_LIST_DIR}/file_menu_commands.cpp)
target_link_libraries(numora_file_menu PUBLIC numora_table_commands numora_workbench)
