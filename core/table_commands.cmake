# The word-processor document is a zip archive; zlib gives its CRCs and the
# deflate levels above 1.
find_package(ZLIB REQUIRED)

# The grid's document: table files, exports and printing, Qt-free apart from
# the word-processor document and the printer.
numora_library(numora_table_commands STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/table_file.cpp
          ${CMAKE_CURRENT_LIST_DIR}/grid_exports.cpp
          ${CMAKE_CURRENT_LIST_DIR}/word_report.cpp
          ${CMAKE_CURRENT_LIST_DIR}/zip_writer.cpp
          ${CMAKE_CURRENT_LIST_DIR}/grid_printing.cpp
          ${CMAKE_CURRENT_LIST_DIR}/table_commands.cpp
  PUBLIC numora_grid_document numora_platform Qt6::Gui Qt6::PrintSupport
  PRIVATE numora_deflate ZLIB::ZLIB)
