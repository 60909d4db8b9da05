# Qt-free: the two-factor layout text of the variance-analysis dialog.
add_library(numora_factor_layout STATIC ${CMAKE_CURRENT_LIST_DIR}/factor_layout.cpp)
target_link_libraries(numora_factor_layout PUBLIC numora_options numora_numtext)
set_target_properties(numora_factor_layout PROPERTIES AUTOMOC OFF)
