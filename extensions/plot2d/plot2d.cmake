# The qn2d module: the plot model, the Plot keyword language, sampling of
# curves and the plot layout as plain C++ (numora_plot2d_core).
numora_library(numora_plot2d_core STATIC HIDDEN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bmp_file.cpp
          ${CMAKE_CURRENT_LIST_DIR}/dialog_logic.cpp
          ${CMAKE_CURRENT_LIST_DIR}/plot_evaluation.cpp
          ${CMAKE_CURRENT_LIST_DIR}/plot_keyword_parser.cpp
          ${CMAKE_CURRENT_LIST_DIR}/plot_keywords.cpp
          ${CMAKE_CURRENT_LIST_DIR}/plot_layout.cpp
          ${CMAKE_CURRENT_LIST_DIR}/plot_polylines.cpp
          ${CMAKE_CURRENT_LIST_DIR}/plot_state.cpp
          ${CMAKE_CURRENT_LIST_DIR}/plot_texts.cpp
  PUBLIC numora_extension_common)
