# What the system information window shows, window-free.
numora_library(numora_system_info STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/system_info.cpp
          ${CMAKE_CURRENT_LIST_DIR}/system_probe.cpp)
