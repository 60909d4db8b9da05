# The grid: a Qt-free cell document, and the Qt table model and view over it.
add_library(numora_grid_document STATIC ${CMAKE_CURRENT_LIST_DIR}/grid_document.cpp
                                        ${CMAKE_CURRENT_LIST_DIR}/utf16_convert.cpp)
target_link_libraries(numora_grid_document PUBLIC numora_options)

add_library(numora_grid STATIC ${CMAKE_CURRENT_LIST_DIR}/grid_model.h ${CMAKE_CURRENT_LIST_DIR}/grid_model.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/grid_view.h ${CMAKE_CURRENT_LIST_DIR}/grid_view.cpp)
target_link_libraries(numora_grid PUBLIC numora_grid_document Qt6::Widgets)
