// The kernel's process-wide state.
#pragma once

#include <memory>
#include <vector>

#include "outside/engine/abi.h"
#include "outside/engine/kernel/program.h"
#include "outside/engine/kernel/registry.h"

namespace tavrix {

struct EngineState {
  Registry registry;
  std::unique_ptr<Module> live;  // the module the host compiled last
  // Replaced modules and standalone functions stay until the engine is freed,
  // so a compiled function an extension still holds never dangles.
  std::vector<std::unique_ptr<Module>> retired;
  std::vector<std::unique_ptr<Module>> standalone;
  const TvxObjectStore* store = nullptr;

  void Reset();
  bool IsKnownModule(const void* module) const;
};

EngineState& State();

}  // namespace tavrix
