// A compiled module: flat bytecode per function over a stack of doubles.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavrix {

// The three variants of each variable op are consecutive: param, local, abs.
enum class Op : uint8_t {
  kConst,       // push d
  kLoadParam,   // push P[a]
  kLoadLocal,   // push L[a]
  kLoadAbs,     // push *p (static or common)
  kStoreParam,  // the top stays on the stack
  kStoreLocal,
  kStoreAbs,
  kIncParam,  // variable += d (abs: += a), push the new value
  kIncLocal,
  kIncAbs,
  kIncParamDrop,  // the same as a statement: nothing pushed
  kIncLocalDrop,
  kIncAbsDrop,
  kPop,
  kAdd,  // arithmetic: object operands go to the type callback
  kSub,
  kMul,
  kDiv,
  kPow,
  kSquare,
  kAddK,  // top op= d
  kSubK,
  kMulK,
  kDivK,
  kPowK,
  kPowInt,  // top ^ n for a small integer n (f1: x -> x^n)
  kKAdd,    // top = d op top (d is never a handle)
  kKSub,
  kKMul,
  kKDiv,
  kAddParam,  // top = top op variable
  kAddLocal,
  kAddAbs,
  kSubParam,
  kSubLocal,
  kSubAbs,
  kMulParam,
  kMulLocal,
  kMulAbs,
  kDivParam,
  kDivLocal,
  kDivAbs,
  kSquareParam,  // push variable * variable
  kSquareLocal,
  kSquareAbs,
  kPowIntParam,  // push variable ^ n (param, local: f1 = x -> x^n)
  kPowIntLocal,
  kPowIntAbs,
  kKMulSquareParam,  // push k * (variable * variable); k in the next instruction's d
  kKMulSquareLocal,
  kKMulPowIntParam,  // push k * variable ^ n (f1 = x -> x^n); k as above
  kKMulPowIntLocal,
  // top + k * power and top - k * power, the power one of the four above
  // (same order), with its data instruction and the kAdd or kSub after it:
  // the three run as one where no operand may be an object.
  kAddKMulSquareParam,
  kAddKMulSquareLocal,
  kAddKMulPowIntParam,
  kAddKMulPowIntLocal,
  kSubKMulSquareParam,
  kSubKMulSquareLocal,
  kSubKMulPowIntParam,
  kSubKMulPowIntLocal,
  kData,  // never run: holds the operand of the instruction before it
  kNeg,
  kNot,
  kBool,
  kEq,
  kNe,
  kLt,
  kGt,
  kLe,
  kGe,
  kJump,        // pc = a
  kJumpIfZero,  // pop; pc = a when zero
  kJumpIfNotZero,
  kJumpUnlessEq,  // pop two; pc = a unless the comparison holds
  kJumpUnlessNe,
  kJumpUnlessLt,
  kJumpUnlessGt,
  kJumpUnlessLe,
  kJumpUnlessGe,
  kJumpUnlessEqK,  // pop one; pc = a unless (top cmp d) holds
  kJumpUnlessNeK,
  kJumpUnlessLtK,
  kJumpUnlessGtK,
  kJumpUnlessLeK,
  kJumpUnlessGeK,
  kAndJump,       // top zero: replace by 0, pc = a; else pop
  kOrJump,        // top non-zero: replace by 1, pc = a; else pop
  kLoopBack,      // back-edge: run-error check and safe point, then pc = a
  kCall1,         // top = f1(top)
  kCall2,         // top2 = f2(top2, top)
  kCallScript,    // v = callee, a = argument count; args on the stack above a result slot
  kCallExt,       // a = registry index, i = argument count
  kCopyOutParam,  // variable = argument slot i (abs: slot a) after a call
  kCopyOutLocal,
  kCopyOutAbs,
  kIndexGet,  // a = index count; [E, i...] -> element
  kIndexSet,  // a = index count; [E, i..., v] -> result
  kPrintNum,  // pop and print a number
  kPrintStr,  // print the string at table index a
  kReturn,    // return top
};

struct Ins {
  Op op;
  int16_t n = 0;  // the integer exponent of the power ops
  int32_t a = 0;
  union {
    double d;
    double* p;
    int64_t i;
    void* v;
    double (*f1)(double);
    double (*f2)(double, double);
  };
  Ins() : op(Op::kPop), i(0) {}
};

struct Module;

struct Function {
  std::u16string name;
  int32_t id = 0;  // 1..N in definition order; 0 for top-level expressions
  int32_t param_count = 0;
  int32_t local_count = 0;
  int32_t max_stack = 0;
  bool modifies_params = false;
  std::unique_ptr<double[]> statics;
  int32_t static_count = 0;
  std::vector<double> param_vector;  // the function's own persistent parameters
  std::vector<Ins> code;
  Module* module = nullptr;
};

struct Module {
  std::vector<std::unique_ptr<Function>> functions;    // definitions, in order
  std::vector<std::unique_ptr<Function>> expressions;  // top-level expressions, in order
  std::unique_ptr<double[]> commons;
  int32_t common_count = 0;
  std::u16string strings;  // string table: each literal followed by a zero
};

}  // namespace tavrix
