# Qt-free: JPEG pictures through libjpeg.
find_package(JPEG REQUIRED)
add_library(numora_jpeg STATIC ${CMAKE_CURRENT_LIST_DIR}/jpeg_image.cpp)
target_link_libraries(numora_jpeg PUBLIC numora_options PRIVATE JPEG::JPEG)
