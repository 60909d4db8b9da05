# Qt-free: JPEG pictures through libjpeg.
find_package(JPEG REQUIRED)
numora_library(numora_jpeg STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/jpeg_image.cpp
  PRIVATE JPEG::JPEG)
