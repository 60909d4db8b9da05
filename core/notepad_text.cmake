# The text tools the report notepad runs on: text, search and RTF, and the
# text files the notepad and the script editor open.
numora_library(numora_notepad_text STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/notepad_text.cpp
          ${CMAKE_CURRENT_LIST_DIR}/editor_file.cpp
          ${CMAKE_CURRENT_LIST_DIR}/notepad_search.cpp
          ${CMAKE_CURRENT_LIST_DIR}/rtf_text.cpp
  PUBLIC numora_platform numora_grid_document Qt6::Core)
