// The way from a run's thread to the result pane: bounded, never waiting for
// a reader that is gone, and line breaks shown as the pane shows them.
#include "scripthost/output_buffer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "scripthost/pane_text.h"

namespace numora {
namespace {

TEST(OutputBufferTest, AWriterWaitsWhileFullAndGoesOnAsTheReaderTakes) {
  std::atomic<int> wakes{0};
  OutputBuffer buffer(8, [&] { ++wakes; });
  buffer.Append(u"abc");
  buffer.Append(u"de");
  EXPECT_EQ(wakes.load(), 1);  // once until the reader has emptied it
  std::atomic<bool> written{false};
  std::thread writer([&] {
    buffer.Append(u"0123456789");  // 5 fit, the rest waits
    written = true;
  });
  for (int i = 0; i < 2000 && buffer.Size() < 8; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(buffer.Size(), 8u);
  EXPECT_FALSE(written.load());

  std::u16string taken;
  bool more = true;
  for (int i = 0; i < 2000 && taken.size() < 15; ++i) {
    taken += buffer.Take(3, more);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  writer.join();
  EXPECT_TRUE(written.load());
  EXPECT_EQ(taken, u"abcde0123456789");
  buffer.Take(3, more);
  EXPECT_FALSE(more);
  EXPECT_EQ(buffer.Largest(), 8u);
  // Emptied: the next text wakes the reader again, once.
  const int before = wakes.load();
  buffer.Append(u"x");
  buffer.Append(u"y");
  EXPECT_EQ(wakes.load(), before + 1);
}

TEST(OutputBufferTest, ClosingAndDroppingReleaseAWaitingWriter) {
  for (const bool close : {true, false}) {
    OutputBuffer buffer(4, [] {});
    std::thread writer([&] { buffer.Append(u"far more than four characters"); });
    while (buffer.Size() < 4) std::this_thread::yield();
    if (close)
      buffer.Close();
    else
      buffer.SetDropping(true);
    writer.join();  // it would wait for good otherwise
    EXPECT_EQ(buffer.Size(), 0u);
    buffer.Append(u"dropped");
    EXPECT_EQ(buffer.Size(), 0u);
  }
}

TEST(PaneTextTest, EveryKindOfLineBreakIsOneLineBreak) {
  const struct {
    std::u16string text;
    std::u16string shown;
  } cases[] = {
      {u"line1\r\nline2", u"line1\nline2"},
      {u"line1\rline2\r\n", u"line1\nline2\n"},  // a lone CR was dropped before
      {u"a\n\rb", u"a\n\nb"},
      {u"a\r\rb", u"a\n\nb"},
  };
  for (const auto& c : cases) {
    bool after_cr = false;
    EXPECT_EQ(PaneLineBreaks(c.text, after_cr), c.shown);
  }
  // CR LF split over two pieces is still one line break.
  bool after_cr = false;
  std::u16string shown = PaneLineBreaks(u"a\r", after_cr);
  shown += PaneLineBreaks(u"\nb", after_cr);
  EXPECT_EQ(shown, u"a\nb");
}

}  // namespace
}  // namespace numora
