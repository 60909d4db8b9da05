// The watchdog of a script run, TTestThread: a thread started with the
// compute command. It watches the clock and the host's Computing flag; when
// the run is still going after the time limit it asks for the box "程序还在
// 运行，是否终止计算？" (shown by the GUI thread, which reports its closing
// with BoxClosed) and, once the box is closed, stops the run with the
// interruption error unless another error is pending, and keeps it in force
// until the run has ended. It ends by itself when the run ends first.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>

namespace numora {

class EngineHost;

inline constexpr std::string_view kWatchdogText = "程序还在运行，是否终止计算？";
inline constexpr std::string_view kWatchdogCaption = "程序运行监视器！";

class TTestThread {
 public:
  // request_box: asks the GUI thread to show the box, without waiting for it;
  // whoever shows it calls BoxClosed() when it is closed (or at once when it
  // decides not to show it).
  TTestThread(EngineHost& host, std::chrono::milliseconds limit, std::function<void()> request_box);
  // Stops and joins.
  ~TTestThread();
  TTestThread(const TTestThread&) = delete;
  TTestThread& operator=(const TTestThread&) = delete;

  // Starts the thread (once).
  void Start();
  void BoxClosed();
  // For the end of a run: wakes the thread and waits until it has ended; a
  // box still to be closed no longer interrupts anything. Never blocks on the
  // GUI thread, so the GUI thread may call it with the box open.
  void Stop();
  // True once the box was asked for.
  bool BoxRequested() const;

 private:
  void Execute();

  EngineHost& host_;
  const std::chrono::milliseconds limit_;
  std::function<void()> request_box_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool box_requested_ = false;
  bool box_closed_ = false;
  std::thread thread_;
};

}  // namespace numora
