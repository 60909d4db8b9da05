# The windows (Qt): FunTimer, the plot window (canvas, menus, timer, picture)
# and its dialogs.
numora_library(numora_plot2d_windows STATIC MOC HIDDEN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fun_timer_dialog.cpp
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
          ${CMAKE_CURRENT_LIST_DIR}/qn2d_windows.h
  PUBLIC numora_plot2d_core numora_platform Qt6::Widgets)
