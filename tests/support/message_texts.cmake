# The program's message and caption constants pinned to their texts. The
# constants are inline in their headers: the test needs their include paths
# (Qt's among them), not their libraries.
numora_add_gtest(message_texts_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/message_texts_test.cpp
                 LIBS Qt6::Widgets Qt6::PrintSupport Qt6::Charts)
