#include "computewin/network_input.h"

#include <gtest/gtest.h>

#include "platform/number_text.h"
#include "tests/support/task_command_test_fixture.h"

namespace numora {
namespace {

class NetworkInputTest : public TaskCommandTest {
 protected:
  // The window's data become these rows, selected as the commands select them.
  void Select(const Texts& rows) {
    Enter(rows);
    tb_.SelectTaskBlock();
  }
};

// The reading reports what it cannot take, the first fault found winning,
// and shows nothing itself (the scripted UI expects no box).
TEST_F(NetworkInputTest, FaultsInTheOrderTheyAreFound) {
  struct Case {
    Texts rows;
    NetworkFault fault;
    int nodes;
  } cases[] = {
      {{{"1", "2", "5"}, {"2", "4000", "1"}}, NetworkFault::kNone, 4000},
      // The shape is checked before any cell is converted.
      {{{"1", "x", "5", "7"}}, NetworkFault::kNotThreeColumns, 0},
      {{{"4001", "1", "5"}, {"1", "-2", "5"}}, NetworkFault::kNegativeNode, 4001},
      {{{"4001", "1", "5"}, {"0", "", "1"}}, NetworkFault::kTooManyNodes, 4001},
      {{{"", "0", "5"}, {"0", "", "1"}}, NetworkFault::kNoNodes, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows[0][0] + " " + c.rows[0][1]);
    Select(c.rows);
    const NetworkReading<float> reading = ReadArcLengths(tb_);
    EXPECT_EQ(reading.fault, c.fault);
    EXPECT_EQ(reading.arcs.nodes, c.nodes);
  }
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(NetworkInputTest, ValuesOfLengthsAndOfActivities) {
  Select({{"1", "2", "0.1"}, {"2", "3", ""}, {"3", "4", "0"}, {"", "4", "2.5"}});
  const NetworkReading<float> lengths = ReadArcLengths(tb_);
  ASSERT_EQ(lengths.fault, NetworkFault::kNone);
  EXPECT_EQ(lengths.arcs.rows, 4);
  EXPECT_EQ(lengths.arcs.value[1], 0.1f);
  EXPECT_EQ(lengths.arcs.value[2], 0.0f);
  EXPECT_EQ(lengths.arcs.start[4], 0);  // an empty node cell is node 0
  // An empty duration is no arc, a typed 0 a dummy activity.
  const NetworkReading<long double> activities = ReadActivityDurations(tb_);
  ASSERT_EQ(activities.fault, NetworkFault::kNone);
  EXPECT_EQ(activities.arcs.value[1], 0.1L);
  EXPECT_EQ(activities.arcs.value[2], 0.0L);
  EXPECT_EQ(activities.arcs.value[3], 1e-9L);
  EXPECT_EQ(activities.arcs.value[4], 2.5L);
  // A node cell that is not a whole number raises its conversion error.
  Select({{"1", "2.5", "1"}});
  EXPECT_THROW(ReadArcLengths(tb_), ConversionError);
}

}  // namespace
}  // namespace numora
