# The Qt part of our layer over the system: the UI service, the Qt
# translations, code pages and the encoding guess, INI files and atomic
# writes, the order of texts, the room in text panes and the command wrapper,
# over the Qt-free part (numora_platform_core). A shared library, so the
# program and the extension libraries it loads share one UI service.
pkg_check_modules(uchardet REQUIRED IMPORTED_TARGET uchardet)
numora_library(numora_platform SHARED PROGRAM
  OUTPUT_DIR ${NUMORA_BIN_DIR}
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/atomic_file.cpp
          ${CMAKE_CURRENT_LIST_DIR}/code_page.cpp
          ${CMAKE_CURRENT_LIST_DIR}/code_page_decoder.cpp
          ${CMAKE_CURRENT_LIST_DIR}/command_runner.cpp
          ${CMAKE_CURRENT_LIST_DIR}/encoding_guess.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ini_file.cpp
          ${CMAKE_CURRENT_LIST_DIR}/qt_translations.cpp
          ${CMAKE_CURRENT_LIST_DIR}/qt_ui_service.cpp
          ${CMAKE_CURRENT_LIST_DIR}/text_pane_room.cpp
          ${CMAKE_CURRENT_LIST_DIR}/text_order.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ui_service.cpp
  PUBLIC numora_platform_core numora_numtext Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport
  PRIVATE ${CMAKE_DL_LIBS} PkgConfig::uchardet)
