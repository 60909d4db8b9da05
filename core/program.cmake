numora_program_sources(${CMAKE_CURRENT_LIST_DIR}/main.cpp)
numora_program_links(Qt6::Widgets)
