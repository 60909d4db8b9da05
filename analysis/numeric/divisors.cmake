# Common divisors and multiples of integer lists.
numora_library(numora_divisors STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/divisors.cpp)
