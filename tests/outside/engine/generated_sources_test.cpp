// Any source text gives a compile error or a module, never a crash or a hang.
#include <atomic>
#include <chrono>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "tests/outside/engine/engine_harness.h"

namespace enginetest {
namespace {

// Built once, on the first call, and handed out by reference. It holds -7 to -2 and 1 to 39. Zero
// is absent because ExpectSane returns on success before it looks here, so a new compile code must
// be added or inputs that produce it will fail.
const std::set<int32_t>& KnownCodes() {
  static const std::set<int32_t> codes = {-7, -6, -5, -4, -3, -2, 1,  2,  3,  4,  5,  6,  7,  8,  9,
                                          10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                                          25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39};
  return codes;
}

// Success is accepted without further checks. A failure must carry a known code and an error range
// that lies inside the source, so that a caller can use it to mark the text.
void ExpectSane(Engine& engine, const std::u16string& source) {
  Outcome o = engine.Compile(source);
  if (o.compile_code == 0) return;
  // ASSERT leaves only this helper, so the caller's loop still goes on to its next input.
  ASSERT_TRUE(KnownCodes().count(o.compile_code)) << o.compile_code << " for " << Narrow(source);
  const int32_t n = static_cast<int32_t>(source.size());
  EXPECT_GE(o.error_begin, -1) << Narrow(source);
  // The max lets position 0 pass for an empty source: with n = 0 the bound is 1, not 0. For "f(" n
  // is 2, so 0 and 1 are the positions allowed.
  EXPECT_LT(o.error_begin, std::max(n, 1)) << Narrow(source);
  EXPECT_LT(o.error_end, std::max(n, 1)) << Narrow(source);
  // A begin of -1 is accepted as it is; the order of the two ends is checked only when there is a
  // real begin.
  if (o.error_begin >= 0) {
    EXPECT_LE(o.error_begin, o.error_end) << Narrow(source);
  }
}

// Inputs that once broke the compiler or that stress its limits.
TEST(GeneratedSources, KnownHardInputs) {
  Engine engine(true);
  // The two entries with embedded nulls are built with an explicit length, because conversion from
  // a plain literal would stop at the first null. The last two hold lone surrogates, which are not
  // valid UTF-16.
  std::vector<std::u16string> inputs = {
      u"",
      u";",
      u";;;",
      u"(",
      u")",
      u"[",
      u"]",
      u"\"",
      u"/*",
      u"*/",
      u"//",
      u"@",
      u"&",
      u"::",
      u"a::",
      u"::b",
      u"f(",
      u"f()",
      u"f()=",
      u"f(:)=1",
      u"f(::::)=1",
      u"f(static)=1",
      u"f(:static)=1",
      u"f(: : static)=1",
      u"f(: : static static x)=1",
      u"=1",
      u"f=",
      u"f==1",
      u"f(x)=x=",
      u"f(x)=&x",
      u"f(x)=@",
      u"f(x)=@1",
      u"f(x)=x[",
      u"f(x)=x[]",
      u"f(x)=x[1]]",
      u"f(x)=++",
      u"f(x)=x++++",
      u"f(x)=----x",
      u"f(x)=-+-!x",
      u"f(x)=while()",
      u"f(x)=break",
      u"f(x)=return(1,2)",
      u"f(x)=print(&x)",
      u"\"\\",
      u"1e",
      u"1e+",
      u".",
      u"..",
      u"1..2",
      u"0x10",
      u"f(x)=f",
      u"f(x)=x;f(x)=x",
      u"f(x)=(,)",
      u"f(x)=(1,)",
      u"f(x)=a::b::c()",
      std::u16string(1, u'\0'),
      std::u16string(u"1\0+2", 4),
      u"\xD800",
      u"f(x)=\"\xDC00\"",
  };
  // 5000 brackets open and 5000 close around a single 1, so the text is balanced and nesting depth
  // is its only difficulty.
  std::u16string deep_open(5000, u'(');
  inputs.push_back(deep_open + u"1" + std::u16string(5000, u')'));
  // The opposite shape to the brackets: 20000 additions in a row with no nesting in the text,
  // 40001 characters long.
  std::u16string chain = u"1";
  for (int i = 0; i < 20000; ++i) chain += u"+1";
  inputs.push_back(chain);
  std::u16string powers = u"2";
  for (int i = 0; i < 5000; ++i) powers += u"^2";
  inputs.push_back(powers);
  std::u16string unary(20000, u'-');
  inputs.push_back(unary + u"1");
  std::u16string nots(20000, u'!');
  inputs.push_back(nots + u"1");
  std::u16string assigns = u"f(: a) = ";
  for (int i = 0; i < 5000; ++i) assigns += u"a = ";
  inputs.push_back(assigns + u"1");
  // 5001 calls are opened and none is closed, so the source ends deep inside unfinished argument
  // lists.
  std::u16string args = u"max(";
  for (int i = 0; i < 5000; ++i) args += u"max(";
  inputs.push_back(args);
  // Kept without its last term so that it can be completed twice: with "a" for the sanity check,
  // and with "a; f()" below, where the function is also called.
  std::u16string seq = u"f(: a) = ";
  for (int i = 0; i < 20000; ++i) seq += u"a++, ";
  inputs.push_back(seq + u"a");
  // The names cycle through fa to fz, so i = 0 and i = 26 both define fa. 3000 definitions
  // therefore share 26 names, and ExpectSane takes either outcome.
  std::u16string many;
  for (int i = 0; i < 3000; ++i) {
    many += u"f";
    many += static_cast<char16_t>(u'a' + i % 26);
    many += u"(x) = x;";
  }
  inputs.push_back(many);
  // One engine takes all the inputs in turn, so anything a failed compile leaves behind meets the
  // next one.
  for (const auto& s : inputs) ExpectSane(engine, s);

  // A long flat sequence compiles and runs.
  Outcome o = engine.Run(seq + u"a; f()");
  EXPECT_EQ(o.compile_code, 0);
}

// The length counts pieces, not characters. Neighbours are joined without a separator, so "f" and
// "x" become the name fx and two "=" become "==", while a lone quote can swallow what follows it.
std::u16string RandomFromAlphabet(std::mt19937& rng, size_t length) {
  static const char16_t* const kPieces[] = {
      u"f",     u"g",     u"x",         u"y",           u"a",       u"(",     u")",      u"[",
      u"]",     u",",     u";",         u":",           u"=",       u"==",    u"+",      u"-",
      u"*",     u"/",     u"^",         u"!",           u"&&",      u"||",    u"++",     u"--",
      u"&",     u"@",     u"1",         u"2.5",         u"1e3",     u"\"s\"", u"if",     u"while",
      u"until", u"which", u"break()",   u"continue()",  u"return",  u"print", u"static", u"common",
      u"sin",   u"max",   u"test::sum", u"test::twice", u"test::k", u" ",     u"\n",     u"/*c*/",
      u"//c\n", u"<",     u">=",        u".",           u"\"",      u"\\",    u"#",      u"数"};
  // The distribution includes both ends, hence the -1 to stay inside the array.
  std::uniform_int_distribution<size_t> pick(0, sizeof(kPieces) / sizeof(kPieces[0]) - 1);
  std::u16string s;
  for (size_t i = 0; i < length; ++i) s += kPieces[pick(rng)];
  return s;
}

// Takes the text by value, so the caller's seed stays intact, and makes one to four edits: erase,
// insert or overwrite a character, or copy a short piece to another place.
std::u16string Mutate(std::mt19937& rng, std::u16string s) {
  std::uniform_int_distribution<int> op(0, 3);
  std::uniform_int_distribution<int> ch(0, 127);
  int edits = 1 + static_cast<int>(rng() % 4);
  // Erasing can empty the string, and the modulo by its size on the next pass would then divide by
  // zero.
  for (int e = 0; e < edits && !s.empty(); ++e) {
    size_t at = rng() % s.size();
    switch (op(rng)) {
      case 0:
        s.erase(at, 1);
        break;
      case 1:
        s.insert(s.begin() + static_cast<long>(at), static_cast<char16_t>(ch(rng)));
        break;
      case 2:
        s[at] = static_cast<char16_t>(ch(rng));
        break;
      default: {
        // The start is below the size, so substr can't throw, and a length past the end is cut:
        // start 8, length 5 in ten characters gives two. A length of 0 makes the edit do nothing.
        // The piece is a copy, so inserting into the same string is harmless to it.
        const std::u16string piece = s.substr(rng() % s.size(), rng() % 8);
        s.insert(at, piece);
        break;
      }
    }
  }
  return s;
}

TEST(GeneratedSources, RandomAndMutatedSourcesCompileOrFailCleanly) {
  Engine engine(true);
  // A fixed seed makes a failing input come up again on the next run with the same standard
  // library.
  std::mt19937 rng(20261217);
  const std::u16string seeds[] = {
      u"g(x : a, b : static n : common c) = a = x*2, b = a+1, n++, a*b; g(2);",
      u"h(x) = if(x > 0, print(\"pos\\r\\n\")), while(x > 0, x = x-1), which(x == 0, 1, 2); h(3)",
      u"fact(n) = which(n <= 1, 1, n*fact(n-1)); fact(5) /* c */ // d",
      u"f(: v) = v = 5, test::twice(&v), until(v--, v < 0), -(2^3) + test::sum(1, 2) * test::k",
      u"s(x) = x[1, 2] = 3, x[0]; f(: i) = while(1, if(i >= 3, break()), continue(), i++)",
  };
  for (int i = 0; i < 4000; ++i) {
    ExpectSane(engine, RandomFromAlphabet(rng, 1 + rng() % 40));
    // The 5 has to match the number of seeds. Each of them is mutated 800 times.
    ExpectSane(engine, Mutate(rng, seeds[i % 5]));
  }
}

// Runs whatever compiles, with a watchdog that stops runs longer than 20 ms:
// evaluation must not crash either (stack discipline of break, continue and
// return inside expressions, calls, objects, errors).
TEST(GeneratedSources, MutatedProgramsThatCompileAlsoRunSafely) {
  Engine engine(true);
  std::atomic<int64_t> started_at{0};  // steady-clock microseconds, 0 = idle
  std::atomic<bool> stop{false};
  std::thread watchdog([&] {
    while (!stop) {
      // Read once, so that the idle test and the subtraction see the same value. If the main
      // thread stored 0 between two reads, the elapsed time would look enormous and an idle engine
      // would be given an error.
      int64_t t = started_at.load();
      auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                     std::chrono::steady_clock::now().time_since_epoch())
                     .count();
      // The limit is in microseconds. An error that is already pending is left alone. With the 2
      // ms sleep below, a run is stopped some 20 to 22 ms after its start, scheduling aside.
      if (t != 0 && now - t > 20000 && engine.test_run_err() == 0)
        engine.set_run_err(6, u"watchdog", 0, 0, nullptr);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  std::mt19937 rng(7);
  const std::u16string seeds[] = {
      u"f(x : i, s) = while(i < x, i++, if(i == 3, continue()), s = s + i + break() * 0), s; f(10); f(-1)",
      u"g(x : a) = a = test::vec(3), a[1] = x, a[1] + test::len(a) + which(x > 2, return(x), 7); g(1); g(5)",
      u"h(n) = which(n <= 0, 0, n + h(n-1)); h(30); k(x) = test::call(@h, x) * test::sum(x, &x); k(4)",
      u"u(: i) = until(i++, if(i > 5, break()), i >= 100), i; u(); v(: : static s) = s = s + 1, s; v(); v()",
      u"w(x : a, b) = a = test::vec(2), b = test::vec(2), a[0] = x, (a + b)[0] * 2 + max(x, 1)^2; w(3)",
  };
  int compiled = 0;
  for (int i = 0; i < 3000; ++i) {
    std::u16string source = Mutate(rng, seeds[i % 5]);
    if (engine.Compile(source).compile_code != 0) continue;
    ++compiled;
    // Set after the compile, so that only running time counts towards the limit.
    started_at = std::chrono::duration_cast<std::chrono::microseconds>(
                     std::chrono::steady_clock::now().time_since_epoch())
                     .count();
    // The result is ignored on purpose: a mutant may well end in a run error, and only a crash or
    // a hang matters here.
    engine.exe(engine.module_handle, nullptr, nullptr, nullptr);
    started_at = 0;
  }
  // Must come before the join, which would otherwise wait forever. The thread uses locals of this
  // test by reference, so it has to end before they do.
  stop = true;
  watchdog.join();
  // Guards the test itself: if nearly all of the 3000 mutants failed to compile, hardly anything
  // would have been run.
  EXPECT_GT(compiled, 100);
  // Every seed itself runs cleanly.
  for (const auto& seed : seeds) {
    // The watchdog is gone by now, so the seeds have to end by themselves.
    Outcome o = engine.Run(seed);
    EXPECT_EQ(o.compile_code, 0) << Narrow(seed);
    EXPECT_EQ(o.run_result, 0) << Narrow(seed) << Narrow(o.output);
  }
}

}  // namespace
}  // namespace enginetest
