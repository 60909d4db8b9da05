#include "scripthost/watchdog.h"

#include "scripthost/engine_host.h"

namespace numora {

namespace {

// How often the clock and the Computing flag are looked at.
constexpr std::chrono::milliseconds kPoll{5};

}  // namespace

TTestThread::TTestThread(EngineHost& host, std::chrono::milliseconds limit, std::function<void()> request_box)
    : host_(host), limit_(limit), request_box_(std::move(request_box)) {}

TTestThread::~TTestThread() { Stop(); }

void TTestThread::Start() {
  if (!thread_.joinable()) thread_ = std::thread([this] { Execute(); });
}

void TTestThread::BoxClosed() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    box_closed_ = true;
  }
  wake_.notify_all();
}

void TTestThread::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

bool TTestThread::BoxRequested() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return box_requested_;
}

void TTestThread::Execute() {
  host_.WatchdogRunning().store(1);
  const auto start = std::chrono::steady_clock::now();
  {
    std::unique_lock<std::mutex> lock(mutex_);
    while (std::chrono::steady_clock::now() - start <= limit_) {
      if (host_.Computing().load() == 0 || stop_) {
        host_.WatchdogRunning().store(0);
        return;
      }
      wake_.wait_for(lock, kPoll);
    }
    box_requested_ = true;
  }

  if (request_box_) request_box_();
  std::unique_lock<std::mutex> lock(mutex_);
  wake_.wait(lock, [this] { return box_closed_ || stop_; });
  // The interruption holds until the run has ended. An interruption that
  // lands before the engine has begun executing (the source still compiling,
  // or the run's thread not yet scheduled) is cleared by the engine when the
  // module starts; sent once, it would be lost and the run would go on with
  // nobody watching it.
  while (!stop_ && host_.Computing().load() != 0) {
    host_.InterruptRun();
    wake_.wait_for(lock, kPoll);
  }
  lock.unlock();
  host_.WatchdogRunning().store(0);
}

}  // namespace numora
