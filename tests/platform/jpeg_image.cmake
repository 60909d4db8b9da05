numora_add_gtest(jpeg_image_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/jpeg_image_test.cpp LIBS numora_jpeg)
target_compile_definitions(jpeg_image_test PRIVATE
  NUMORA_PICTURES_DIR="${CMAKE_SOURCE_DIR}/analysis/function_window_pictures")
