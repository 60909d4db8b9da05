/*
 * Maps a compile-error code from the engine to the text the user sees, through one constant table
 * and a linear search. CompileAndRun calls the lookup after a failed compile and appends whatever
 * comes back to the result pane. The table holds no state, so the lookup needs no setup and may
 * run on the script thread.
 */
#include "scripthost/compile_errors.h"

#include "outside/engine/compile_error_codes.h"

namespace numora {

namespace {

// One table row. The text is a view of a string literal, which lives as long as the program, so
// returned views never dangle.
struct CodeText {
  int32_t code;
  std::u16string_view text;
};

// Rows are found by code and not by position, so their order is free. Each code should appear
// once: with a duplicate, the earlier row hides the later one.
constexpr CodeText kTexts[] = {
    {tavrix::kCompileRecursiveModule, u"递归调用指定的模块!"},
    {tavrix::kCompileModuleNotFound, u"找不到指定的模块或指定的模块编译错误!"},
    {tavrix::kCompileModuleNameMissing, u"缺少模块名!"},
    {tavrix::kCompileOpenComment, u"注释符号/* ... */不成对!"},
    {tavrix::kCompileModulesDisabled, u"未使用模块编译功能，不能编译指定的模块!"},
    {tavrix::kCompileModuleLocked, u"无法锁定模块!"},
    {tavrix::kCompileOutOfMemory, u"内存分配失败!"},
    {tavrix::kCompileUnpairedBracket, u"括号不成对!"},
    {tavrix::kCompileNoExpression, u"（等号后）没有表达式!"},
    {tavrix::kCompileImaginaryParameter, u"复数表达式中不能使用i作为参数!"},
    {tavrix::kCompileBadEscape, u"字符串中转义字符错误!"},
    {tavrix::kCompileOpenString, u"字符串无效，即\"...\"不匹配!"},
    {tavrix::kCompileUnknownCharacter, u"不可识别字符!"},
    {tavrix::kCompileBadName, u"表达式名称定义错误!"},
    {tavrix::kCompileBadParameterStart, u"不可识别的自变量,自变量只能以字母或下画线开头!"},
    {tavrix::kCompileTooManyColons, u"不可识别的自变量定义方法，“(,:,:,:,:,...)”冒号过多!"},
    {tavrix::kCompileBadParameter, u"自变量定义错误!"},
    {tavrix::kCompileContinueArguments, u"continue()函数只能有0个参数!"},
    {tavrix::kCompileContinueOutsideLoop, u"只能在while,until中使用continue函数!"},
    {tavrix::kCompileBreakArguments, u"break()函数只能有0个参数!"},
    {tavrix::kCompileBreakOutsideLoop, u"只能在while,until中使用break函数!"},
    {tavrix::kCompileTooFewArguments, u"if,while,until,which中的参数个数至少为2个!"},
    {tavrix::kCompileBadNumber, u"表达式中的数字错误!"},
    {tavrix::kCompileBadAddressOf, u"&单目取地址运算符只能用于单独的变量!"},
    {tavrix::kCompileBadIncrement, u"单目运算符++、--错误!"},
    {tavrix::kCompileEmptyBrackets, u"括号内没有数字!"},
    {tavrix::kCompileBadUnary, u"单目运算符+、-、!错误!"},
    {tavrix::kCompileBadAssignment, u"赋值“=”错误!"},
    {tavrix::kCompileSyntax, u"不正确的运算方式或其他语法错误!"},
    {tavrix::kCompileUnknownVariable, u"不可识别变量名!"},
    {tavrix::kCompileUnknownFunction, u"不可识别函数名!"},
    {tavrix::kCompileFirstLevelArguments, u"一级函数只能有一个参数!"},
    {tavrix::kCompileSecondLevelArguments, u"二级函数参数不匹配!"},
    {tavrix::kCompileMisplacedStatic, u"关键字Static或Common的位置非法!"},
    {tavrix::kCompileDuplicateFunction, u"（模块中）表达式有重名!"},
    {tavrix::kCompileUnaryBeforePower,
     u"对形如“-2^3”的式子，须用括号给前置单目运算符“-”和乘方运算符“^”指出运算顺序!"},
    {tavrix::kCompileBadMember,
     u"类成员运算符（函数参数运算符）后只能是变量名、字符串、括号运算符或者类成员函数!"},
    {tavrix::kCompileIntegerCallArguments, u"调用整数表达式时参数不匹配!"},
    {tavrix::kCompileRealCallArguments, u"调用实数表达式时参数不匹配!"},
    {tavrix::kCompileComplexCallArguments, u"调用复数表达式时参数不匹配!"},
    {tavrix::kCompileDuplicateParameter, u"自变量重名!"},
    {tavrix::kCompileStoppedByRunError, u"因检测到运行错误而退出!"},
    {tavrix::kCompileBadOperatorOverload, u"运算符重载函数oo有0个自变量或嵌套使用!"},
    {tavrix::kCompileUnused, u"未用!"},
    {tavrix::kCompileTooLong, u"源代码太长或字符串太多!"},
};

}  // namespace

// Callers append the result without testing it, so a code missing from the table must give an
// empty text and not fail.
std::u16string_view CompileErrorText(int32_t code) {
  for (const CodeText& t : kTexts)
    if (t.code == code) return t.text;
  // An empty view adds no text to the failure line already written, so an unknown code still shows
  // that compiling failed.
  return {};
}

}  // namespace numora
