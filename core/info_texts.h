// The fixed texts of the four read-only text windows: the tutorial "教程",
// the statement "声明", the help overview "帮助" and the script window's
// instructions "技术支持".
#pragma once

#include <string_view>

namespace numora {

std::string_view TutorialText();
std::string_view StatementText();
std::string_view HelpText();
std::string_view ScriptGuideText();

// The About box.
inline constexpr std::string_view kAboutProduct = "Numora 数值计算工作台";
inline constexpr std::string_view kAboutVersion = "版本 1.0";
inline constexpr std::string_view kAboutNote = "本软件为免费软件，欢迎使用和传播。";

}  // namespace numora
