# numora_script_run: runs a script file headless through the engine and the
# extension libraries exactly as the script window does, and prints the
# result pane. It sits beside the program so that it finds the engine and
# the "dll" folder there.
add_executable(numora_script_run ${CMAKE_CURRENT_LIST_DIR}/script_run.cpp
                                 ${CMAKE_CURRENT_LIST_DIR}/console_ui.cpp)
target_link_libraries(numora_script_run PRIVATE numora_options numora_scripthost Qt6::Widgets)
set_target_properties(numora_script_run PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${NUMORA_BIN_DIR})
add_dependencies(numora_script_run tavrix_engine qnopt_library qnmath_library qn2d_library)
