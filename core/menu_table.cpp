/*
 * Linear look-ups over the caller's tables: the first match in table order wins, and results refer
 * to the caller's data, which must outlive them.
 */
#include "core/menu_table.h"

namespace numora {

const MenuItemSpec* FindMenuItem(std::span<const TopMenuSpec> menus, std::string_view name) {
  for (const TopMenuSpec& top : menus)
    for (const MenuItemSpec& item : top.items)
      if (item.name == name) return &item;
  return nullptr;
}

std::string_view MenuCaption(std::span<const TopMenuSpec> menus, std::string_view name) {
  const MenuItemSpec* item = FindMenuItem(menus, name);
  return item ? item->caption : std::string_view{};
}

// Aliases are not chained: with a to b and b to c, a gives b.
std::string_view AliasedCommand(std::span<const CommandAlias> aliases, std::string_view item) {
  for (const auto& [from, to] : aliases)
    if (from == item) return to;
  return item;
}

}  // namespace numora
