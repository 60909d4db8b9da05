# The computation window's logic, Qt-free apart from the UI service it calls
# through: task table, templates, hand-off copy, menus and command frame.
numora_library(numora_task_bench STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/task_codes.cpp
          ${CMAKE_CURRENT_LIST_DIR}/task_template.cpp
          ${CMAKE_CURRENT_LIST_DIR}/task_handoff.cpp
          ${CMAKE_CURRENT_LIST_DIR}/task_menus.cpp
          ${CMAKE_CURRENT_LIST_DIR}/task_bench.cpp
  PUBLIC numora_workbench)
