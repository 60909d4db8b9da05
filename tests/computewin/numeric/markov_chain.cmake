numora_add_gtest(markov_chain_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/markov_chain_test.cpp
                 LIBS numora_markov_chain numora_format)
