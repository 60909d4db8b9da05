// The codes ComModule returns when a source does not compile. The host shows
// each with its text; the error range points at the characters concerned.
#pragma once

#include <cstdint>

namespace tavrix {

enum CompileErrorCode : int32_t {
  kCompileRecursiveModule = -7,
  kCompileModuleNotFound = -6,  // or the module named does not compile
  kCompileModuleNameMissing = -5,
  kCompileOpenComment = -4,  // /* without */
  kCompileModulesDisabled = -3,
  kCompileModuleLocked = -2,
  kCompileOutOfMemory = 1,
  kCompileUnpairedBracket = 2,
  kCompileNoExpression = 3,  // nothing after the '='
  kCompileImaginaryParameter = 4,
  kCompileBadEscape = 5,
  kCompileOpenString = 6,
  kCompileUnknownCharacter = 7,
  kCompileBadName = 8,            // a function name that is reserved or qualified
  kCompileBadParameterStart = 9,  // a parameter that does not start with a letter or '_'
  kCompileTooManyColons = 10,
  kCompileBadParameter = 11,
  kCompileContinueArguments = 12,
  kCompileContinueOutsideLoop = 13,
  kCompileBreakArguments = 14,
  kCompileBreakOutsideLoop = 15,
  kCompileTooFewArguments = 16,  // if, while, until, which
  kCompileBadNumber = 17,
  kCompileBadAddressOf = 18,  // & on anything but a plain variable
  kCompileBadIncrement = 19,  // ++ or -- on anything but a plain variable
  kCompileEmptyBrackets = 20,
  kCompileBadUnary = 21,
  kCompileBadAssignment = 22,
  kCompileSyntax = 23,
  kCompileUnknownVariable = 24,
  kCompileUnknownFunction = 25,
  kCompileFirstLevelArguments = 26,   // a built-in of one argument
  kCompileSecondLevelArguments = 27,  // a built-in of two arguments
  kCompileMisplacedStatic = 28,
  kCompileDuplicateFunction = 29,
  kCompileUnaryBeforePower = 30,  // -2^3 without brackets
  kCompileBadMember = 31,
  kCompileIntegerCallArguments = 32,
  kCompileRealCallArguments = 33,
  kCompileComplexCallArguments = 34,
  kCompileDuplicateParameter = 35,
  kCompileStoppedByRunError = 36,
  kCompileBadOperatorOverload = 37,
  kCompileUnused = 38,   // never raised; the host still has its text
  kCompileTooLong = 39,  // source or string table beyond its limit
};

}  // namespace tavrix
