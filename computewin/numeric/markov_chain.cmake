# Qt-free: the Markov forecast's chain routines.
add_library(numora_markov_chain STATIC ${CMAKE_CURRENT_LIST_DIR}/markov_chain.cpp)
target_link_libraries(numora_markov_chain PUBLIC numora_options numora_arrays numora_matrix)
set_target_properties(numora_markov_chain PROPERTIES AUTOMOC OFF)
