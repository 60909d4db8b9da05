# The qn2d module: the plot model, the Plot keyword language, sampling of
# curves and the plot layout as plain C++ (numora_plot2d_core).
add_library(numora_plot2d_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/bmp_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_logic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plot_evaluation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plot_keyword_parser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plot_keywords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plot_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plot_polylines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plot_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plot_texts.cpp)
target_link_libraries(numora_plot2d_core PUBLIC numora_extension_common)
set_target_properties(numora_plot2d_core PROPERTIES AUTOMOC OFF CXX_VISIBILITY_PRESET hidden
                                                    VISIBILITY_INLINES_HIDDEN ON)

# The windows (Qt): FunTimer, the plot window (canvas, menus, timer, picture)
# and its dialogs.
add_library(numora_plot2d_windows STATIC
  ${CMAKE_CURRENT_LIST_DIR}/fun_timer_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fun_timer_dialog.h
  ${CMAKE_CURRENT_LIST_DIR}/fun_timer_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fun_timer_window.h
  ${CMAKE_CURRENT_LIST_DIR}/plot_about_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plot_canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plot_canvas.h
  ${CMAKE_CURRENT_LIST_DIR}/plot_curve_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plot_curve_dialog.h
  ${CMAKE_CURRENT_LIST_DIR}/plot_painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plot_parameter_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plot_parameter_dialog.h
  ${CMAKE_CURRENT_LIST_DIR}/plot_select_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plot_select_dialog.h
  ${CMAKE_CURRENT_LIST_DIR}/plot_text_viewer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plot_timer_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plot_timer_dialog.h
  ${CMAKE_CURRENT_LIST_DIR}/plot_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plot_window.h
  ${CMAKE_CURRENT_LIST_DIR}/plot_window_menus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plot_window_picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plot_window_timer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qn2d_windows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qn2d_windows.h)
target_link_libraries(numora_plot2d_windows PUBLIC numora_plot2d_core numora_platform Qt6::Widgets)
set_target_properties(numora_plot2d_windows PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

# QN2D32W.dll: the entry, the script functions and the engine behind them.
add_library(qn2d_library MODULE
  ${CMAKE_CURRENT_LIST_DIR}/engine_script_engine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plot2d_library.cpp)
target_link_libraries(qn2d_library PRIVATE numora_plot2d_windows)
set_target_properties(qn2d_library PROPERTIES AUTOMOC OFF CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_link_options(qn2d_library PRIVATE -Wl,--no-undefined)
numora_runtime_library(qn2d_library QN2D32W.dll ${NUMORA_DLL_DIR})
numora_exports_only(qn2d_library ${CMAKE_SOURCE_DIR}/cmake/library_entry.map)
