// The intervals the module's timers run at (FunTimer's three timers and the
// plot timer).
#pragma once

#include <QString>
#include <algorithm>
#include <cstdint>

namespace numora::plot2d {

// The shortest interval, in milliseconds: an interval of 0 (or one typed as
// text that is no number) runs at this pace, as the system timer's minimum,
// instead of on every pass of the event loop.
inline constexpr int kMinTimerInterval = 10;

inline int TimerPeriod(int32_t requested) { return std::max<int32_t>(requested, kMinTimerInterval); }

// An interval field's text as a decimal integer: 0 when it is no number.
inline int IntervalFromText(const QString& text) {
  bool ok = false;
  const qlonglong v = text.left(79).toLongLong(&ok, 10);
  if (!ok || v < 0) return 0;
  return static_cast<int>(std::min<qlonglong>(v, INT32_MAX));
}

}  // namespace numora::plot2d
