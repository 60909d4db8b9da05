# Qt-free: project schedules, spanning trees and one-way paths on networks.
add_library(numora_network_routines STATIC ${CMAKE_CURRENT_LIST_DIR}/network_routines.cpp)
target_link_libraries(numora_network_routines PUBLIC numora_options numora_arrays numora_format numora_numtext)
set_target_properties(numora_network_routines PROPERTIES AUTOMOC OFF)
