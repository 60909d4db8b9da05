// The main tool bar's 32 x 32 pictures, drawn by the program itself.
#pragma once

#include <QIcon>
#include <string_view>

namespace numora {

// The picture of a tool-bar button by its object name ("btnNewProject",
// "ToolButton2", ...); an empty icon for an unknown name.
QIcon ToolBarIcon(std::string_view button_name);

}  // namespace numora
