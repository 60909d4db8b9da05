/*
 * Tests LinearOpBridge, which works through LP.dll in the program folder, with SimplexSolve as the
 * second opinion. A Programme goes through RunSolver to either solver, and the Outcome is compared
 * on its code, on the objective in x[0] and on the variables in x[1..n]. Both fixtures set the
 * program folder in their constructor and clear it in their destructor, so the bridge has to be
 * called while a fixture is alive. One fixture points at the built library, the other at a scratch
 * folder where the library is absent or unusable.
 */
#include "computewin/numeric/linear_op_bridge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "computewin/numeric/linear_programming.h"
#include "platform/program_folder.h"
#include "tests/computewin/numeric/linear_programme_fixture.h"

namespace numora {
namespace {

using lp_fixture::Outcome;
using lp_fixture::Programme;
using lp_fixture::RunSolver;
namespace fs = std::filesystem;

// The program folder is the one LP.dll was built into.
class LinearOpBridgeTest : public ::testing::Test {
 protected:
  LinearOpBridgeTest() { SetProgramFolder(std::string(NUMORA_LP_FOLDER)); }
  // Clearing the folder keeps this choice from reaching tests that run later in the same process.
  ~LinearOpBridgeTest() override { SetProgramFolder(std::nullopt); }
};

struct Case {
  const char* name;
  Programme programme;
  float objective;  // without the objective constant
  // X1..Xn counted from index 0, so values[j] belongs to x[j + 1].
  std::vector<float> values;
};

// Programmes with one optimum, so both solvers must agree on every value.
const Case kSolved[] = {
    {"maximum", {1, {{3, 5, 0}, {1, 0, 4}, {0, 2, 12}, {3, 2, 18}}, {-1, -1, -1}}, 36, {2, 6}},
    {"direction 0 maximises", {0, {{3, 5, 0}, {1, 0, 4}, {0, 2, 12}, {3, 2, 18}}, {-1, -1, -1}}, 36, {2, 6}},
    {"objective constant", {1, {{3, 5, 10}, {1, 0, 4}, {0, 2, 12}, {3, 2, 18}}, {-1, -1, -1}}, 36, {2, 6}},
    {"minimum over greater-or-equal rows", {-1, {{2, 3, 0}, {1, 1, 4}, {1, 3, 6}}, {1, 1}}, 9, {3, 1}},
    {"equality row", {1, {{1, 1, 0}, {1, 2, 4}, {1, 0, 2}}, {0, -1}}, 3, {2, 1}},
    {"all three kinds",
     {-1, {{2, 1, 2, 0}, {1, 1, 0, 2}, {0, 1, 1, 3}, {0, 1, 0, 3}}, {1, 0, -1}},
     3,
     {0, 3, 0}},
    {"large coefficients", {1, {{400, 900, 0}, {1000, 2000, 4000}, {300, 0, 600}}, {-1, -1}}, 1800, {0, 2}},
    {"cycling example",
     {-1,
      {{-0.75, 20, -0.5, 6, 0}, {0.25, -8, -1, 9, 0}, {0.5, -12, -0.5, 3, 0}, {0, 0, 1, 0, 1}},
      {-1, -1, -1}},
     -1.25f,
     {1, 0, 1, 0}},
    {"degenerate row", {1, {{1, 0, 0}, {1, -1, 0}, {1, 1, 4}}, {-1, -1}}, 2, {2, 2}},
};

TEST_F(LinearOpBridgeTest, AgreesWithTheSimplexMethodOnSolvedProgrammes) {
  for (const Case& c : kSolved) {
    SCOPED_TRACE(c.name);
    const Outcome bridge = RunSolver(LinearOpBridge, c.programme);
    const Outcome simplex = RunSolver(SimplexSolve, c.programme);
    ASSERT_EQ(bridge.code, kLpSolved);
    ASSERT_EQ(simplex.code, kLpSolved);
    // The bridge leaves the constant of row 0 out of x[0], while SimplexSolve adds it. With the
    // constant 10 the costs give 3*2 + 5*6 = 36, so 36 is expected here and 46 below. The
    // tolerance is purely relative, 0.0036 for 36, so a new case with objective 0 would have to
    // match exactly.
    EXPECT_NEAR(bridge.x[0], c.objective, 1e-4 * std::fabs(c.objective));
    const double constant = c.programme.rows[0].back();
    EXPECT_NEAR(simplex.x[0], c.objective + constant, 1e-4 * std::fabs(c.objective + constant));
    for (std::size_t j = 0; j < c.values.size(); ++j) {
      EXPECT_NEAR(bridge.x[j + 1], c.values[j], 1e-5) << j + 1;
      EXPECT_NEAR(simplex.x[j + 1], c.values[j], 1e-5) << j + 1;
    }
  }
}

TEST_F(LinearOpBridgeTest, ProgrammesWithoutSolutionGiveCodeThreeAndLeaveX) {
  const Programme kNone[] = {
      {1, {{1, 0, 0}, {1, -1, 1}}, {-1}},               // unbounded
      {1, {{1, 0}, {1, -1}}, {-1}},                     // x1 <= -1
      {1, {{1, 1, 0}, {1, 1, 1}, {1, 1, 3}}, {-1, 1}},  // contradictory rows
      {1, {{1, 0}, {1, 1}, {0, 5}}, {-1, 0}},           // 0 = 5
  };
  for (const Programme& p : kNone) {
    const Outcome out = RunSolver(LinearOpBridge, p);
    EXPECT_EQ(out.code, kLpNoSolution);
    // RunSolver hands over n + 2 zeros, so an x the bridge did not write to still equals this
    // array.
    EXPECT_EQ(out.x, arraysd(p.n() + 2, 0.0f));
  }
}

TEST_F(LinearOpBridgeTest, LeavesTheCallersMatrixAlone) {
  const Programme p{1, {{3, 5, 0}, {1, 0, 4}, {0, 2, 12}, {3, 2, 18}}, {-1, -1, -1}};
  const arrays before = p.Matrix();
  arrays a = before;
  int code = 0;
  arraysd x(4, 0.0f);
  // Called directly because RunSolver keeps its matrix to itself. The 3, 0, 0 are the numbers of
  // <=, = and >= rows and agree with the kinds.
  LinearOpBridge(p.dir, p.m(), p.n(), 3, 0, 0, code, a, p.Kinds(), x);
  EXPECT_EQ(code, kLpSolved);
  EXPECT_EQ(a, before);
}

// Empty when x satisfies every constraint of p and gives the objective value
// x[0]; otherwise what is wrong.
std::string CheckSolution(const Programme& p, const arraysd& x) {
  const double tolerance = 1e-3;
  double objective = 0;
  for (int j = 1; j <= p.n(); ++j) {
    // The variables are implicitly non-negative; no row of the programme says so.
    if (x[j] < -tolerance) return "negative variable " + std::to_string(j);
    objective += p.rows[0][j - 1] * x[j];
  }
  // The constant of row 0 is not part of this sum, so callers need programmes where it is 0.
  if (std::fabs(objective - x[0]) > tolerance * (1 + std::fabs(objective))) return "objective does not match";
  for (int i = 1; i <= p.m(); ++i) {
    double lhs = 0;
    for (int j = 1; j <= p.n(); ++j) lhs += p.rows[i][j - 1] * x[j];
    // The slack grows with the right-hand side: 0.001 for 0, 0.005 for 4.
    const double rhs = p.rows[i][p.n()], slack = tolerance * (1 + std::fabs(rhs));
    const int kind = p.kinds[i - 1];
    if ((kind < 0 && lhs > rhs + slack) || (kind > 0 && lhs < rhs - slack) ||
        (kind == 0 && std::fabs(lhs - rhs) > slack))
      return "constraint " + std::to_string(i) + " violated";
  }
  return "";
}

// Random small programmes: both solvers find the same optimum, at a point
// that satisfies the constraints, or both fail.
TEST_F(LinearOpBridgeTest, RandomProgrammesGetTheSameAnswerFromBoth) {
  // The fixed seed repeats the same programmes on every run with one standard library. The
  // distributions are implementation-defined, so another library may draw different ones.
  std::mt19937 random(20261217);
  std::uniform_int_distribution<int> size(1, 4), coefficient(-3, 6), kind(-1, 1), direction(0, 1);
  int solved = 0;
  for (int round = 0; round < 400; ++round) {
    Programme p;
    const int n = size(random), m = size(random);
    p.dir = direction(random) == 0 ? -1 : 1;
    p.rows.assign(m + 1, std::vector<double>(n + 1, 0));
    for (auto& row : p.rows)
      for (double& v : row) v = coefficient(random);
    // The two solvers treat the constant differently and CheckSolution ignores it, so only 0 makes
    // x[0] comparable.
    p.rows[0][n] = 0;
    // Programme::m() is the size of kinds, so exactly one kind per constraint row must be added
    // before the solvers run.
    for (int i = 0; i < m; ++i) p.kinds.push_back(kind(random));

    const Outcome bridge = RunSolver(LinearOpBridge, p);
    const Outcome simplex = RunSolver(SimplexSolve, p);
    SCOPED_TRACE(::testing::Message() << "round " << round);
    ASSERT_TRUE(simplex.code == kLpSolved || simplex.code == kLpArtificialStuck ||
                simplex.code == kLpInfeasible || simplex.code == kLpNoSolution)
        << simplex.code;
    // Only solved or not solved is compared, because SimplexSolve tells several kinds of failure
    // apart and the bridge need not give the same code.
    ASSERT_EQ(bridge.code == kLpSolved, simplex.code == kLpSolved) << simplex.code;
    if (simplex.code != kLpSolved) continue;
    ++solved;
    // A random programme may have several optimal points, so the variables are not compared with
    // each other. Equal objectives plus a feasibility check of each point are enough.
    EXPECT_NEAR(simplex.x[0], bridge.x[0], 1e-4 * (1 + std::fabs(bridge.x[0])));
    EXPECT_EQ(CheckSolution(p, simplex.x), "") << "simplex";
    EXPECT_EQ(CheckSolution(p, bridge.x), "") << "bridge";
  }
  EXPECT_GT(solved, 50);  // the mix must exercise the solved path
}

// A scratch program folder whose LP.dll is whatever the test puts there.
class BrokenLibraryTest : public ::testing::Test {
 protected:
  BrokenLibraryTest() {
    // The process id keeps test processes that run at the same time out of each other's folder.
    folder_ = fs::temp_directory_path() / ("lp_bridge_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    SetProgramFolder(folder_.string());
  }
  ~BrokenLibraryTest() override {
    SetProgramFolder(std::nullopt);
    fs::remove_all(folder_);
  }
  int Solve() {
    // Maximise X1 with X1 <= 1 has the plain solution 1, so a failure here comes from the library
    // and not from the programme.
    const Outcome out = RunSolver(LinearOpBridge, Programme{1, {{1, 0}, {1, 1}}, {-1}});
    EXPECT_EQ(out.x, arraysd(3, 0.0f));
    return out.code;
  }
  fs::path folder_;
};

TEST_F(BrokenLibraryTest, MissingUnloadableOrEntryLessLibraryIsReportedAsNoSolution) {
  EXPECT_EQ(Solve(), kLpNoSolution) << "no LP.dll";
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // Solve looks for the library.
  std::ofstream(folder_ / "LP.dll") << "not a library";
  EXPECT_EQ(Solve(), kLpNoSolution) << "unloadable LP.dll";
  // The text file from the previous step is still there; without overwrite_existing the copy would
  // throw.
  fs::copy_file(NUMORA_NO_ENTRY_LIBRARY, folder_ / "LP.dll", fs::copy_options::overwrite_existing);
  EXPECT_EQ(Solve(), kLpNoSolution) << "LP.dll without LinearOP";
}

}  // namespace
}  // namespace numora
