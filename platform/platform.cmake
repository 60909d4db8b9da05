# Our layer over the system: UI service, INI files, code pages, the library
# loader, the program folder, random numbers, the clock and the command wrapper.
# A shared library, so the program and the extension libraries it loads share
# one UI service, one random generator and one clock.
pkg_check_modules(uchardet REQUIRED IMPORTED_TARGET uchardet)
numora_library(numora_platform SHARED PROGRAM
  OUTPUT_DIR ${NUMORA_BIN_DIR}
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/atomic_file.cpp
          ${CMAKE_CURRENT_LIST_DIR}/clock.cpp
          ${CMAKE_CURRENT_LIST_DIR}/code_page.cpp
          ${CMAKE_CURRENT_LIST_DIR}/code_page_decoder.cpp
          ${CMAKE_CURRENT_LIST_DIR}/command_runner.cpp
          ${CMAKE_CURRENT_LIST_DIR}/encoding_guess.cpp
          ${CMAKE_CURRENT_LIST_DIR}/errors.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ini_file.cpp
          ${CMAKE_CURRENT_LIST_DIR}/library_loader.cpp
          ${CMAKE_CURRENT_LIST_DIR}/program_folder.cpp
          ${CMAKE_CURRENT_LIST_DIR}/qt_translations.cpp
          ${CMAKE_CURRENT_LIST_DIR}/qt_ui_service.cpp
          ${CMAKE_CURRENT_LIST_DIR}/random.cpp
          ${CMAKE_CURRENT_LIST_DIR}/text_order.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ui_service.cpp
  PUBLIC numora_numtext Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport
  PRIVATE ${CMAKE_DL_LIBS} PkgConfig::uchardet)
