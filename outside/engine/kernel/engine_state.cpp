/*
 * Holds the one engine state, built on first use, and answers whether a module pointer is one it
 * owns by comparing addresses, without ever reading through the pointer.
 */
#include "outside/engine/kernel/engine_state.h"

namespace tavrix {

EngineState& State() {
  static EngineState state;
  return state;
}

void EngineState::Reset() {
  registry.Clear();
  live.reset();
  retired.clear();
  standalone.clear();
  store = nullptr;
}

bool EngineState::IsKnownModule(const void* module) const {
  if (!module) return false;
  if (live.get() == module) return true;
  for (const auto& m : standalone)
    if (m.get() == module) return true;
  for (const auto& m : retired)
    if (m.get() == module) return true;
  return false;
}

}  // namespace tavrix
