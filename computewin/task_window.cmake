# The computation window's logic, Qt-free apart from the UI service it calls
# through: task table, templates, hand-off copy, menus and command frame.
add_library(numora_task_bench STATIC
  ${CMAKE_CURRENT_LIST_DIR}/task_codes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/task_template.cpp
  ${CMAKE_CURRENT_LIST_DIR}/task_handoff.cpp
  ${CMAKE_CURRENT_LIST_DIR}/task_menus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/task_bench.cpp)
target_link_libraries(numora_task_bench PUBLIC numora_workbench)
set_target_properties(numora_task_bench PROPERTIES AUTOMOC OFF)

# The main window's hand-off commands and the table of their items.
add_library(numora_handoff_commands STATIC ${CMAKE_CURRENT_LIST_DIR}/handoff_commands.cpp)
target_link_libraries(numora_handoff_commands PUBLIC numora_task_bench)
set_target_properties(numora_handoff_commands PROPERTIES AUTOMOC OFF)

# The window itself, its own item and its factory.
add_library(numora_task_window STATIC ${CMAKE_CURRENT_LIST_DIR}/task_window.cpp
                                      ${CMAKE_CURRENT_LIST_DIR}/task_window.h)
target_link_libraries(numora_task_window PUBLIC numora_task_bench numora_main_window numora_grid Qt6::Widgets)
