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
  // Modules replaced while a run was under way on the compiling thread; they
  // are freed by the next compile outside a run.
  std::vector<std::unique_ptr<Module>> retired;
  // Standalone functions stay until DeleteFor or until the engine is freed.
  std::vector<std::unique_ptr<Module>> standalone;
  const TvxObjectStore* store = nullptr;

  void Reset();
  bool IsKnownModule(const void* module) const;
};

EngineState& State();

}  // namespace tavrix
