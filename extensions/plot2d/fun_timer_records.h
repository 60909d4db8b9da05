// The three timers of the FunTimer window: each calls a global script
// function again and again. The records keep their values from load to
// unload, across windows.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace numora::plot2d {

inline constexpr std::size_t kMaxTimerName = 79;

struct TimerRecord {
  int32_t id = 0;  // 1, 2, 3
  bool active = false;
  int32_t interval = 1000;  // milliseconds
  std::u16string name;      // of a global script function
};

inline TimerRecord MakeRecord(int32_t id) {
  TimerRecord r;
  r.id = id;
  return r;
}

struct FunTimerRecords {
  std::array<TimerRecord, 3> timers{MakeRecord(1), MakeRecord(2), MakeRecord(3)};
  // The record of a timer id, null for any other id.
  TimerRecord* ById(int32_t id) { return id >= 1 && id <= 3 ? &timers[id - 1] : nullptr; }
};

}  // namespace numora::plot2d
