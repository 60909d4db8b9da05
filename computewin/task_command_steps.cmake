# What the computation window's commands share: numbered captions and the
# whole-grid checks and corners.
add_library(numora_task_command_steps STATIC ${CMAKE_CURRENT_LIST_DIR}/task_command_steps.cpp)
target_link_libraries(numora_task_command_steps PUBLIC numora_task_bench)
set_target_properties(numora_task_command_steps PROPERTIES AUTOMOC OFF)
