/*
 * Keeps one process-wide map from item names to handlers, filled by binding and read by lookup.
 */
#include "core/command_registry.h"

#include <map>
#include <string>

namespace numora {

namespace {

std::map<std::string, CommandHandler, std::less<>>& Registry() {
  // Built on first call, so binding works even during static initialization.
  static std::map<std::string, CommandHandler, std::less<>> registry;
  return registry;
}

}  // namespace

void BindCommand(std::string_view item_name, CommandHandler handler) {
  Registry()[std::string(item_name)] = std::move(handler);
}

void BindCommands(const CommandTable& table) {
  for (const CommandBinding& binding : table) BindCommand(binding.item_name, binding.handler);
}

const CommandHandler* FindCommand(std::string_view item_name) {
  const auto& registry = Registry();
  const auto it = registry.find(item_name);
  // An empty handler counts as unbound, so callers can invoke any non-null result.
  return it == registry.end() || !it->second ? nullptr : &it->second;
}

}  // namespace numora
