# The network commands' side of it: the selection and the messages.
numora_library(numora_network_input_messages STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/network_input_messages.cpp
  PUBLIC numora_network_input)
