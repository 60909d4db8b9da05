/*
 * Checks the main window's menu tables directly, without creating a window. The tests cover the
 * order and visibility of the top menus, the uniqueness of object names, the positions from which
 * task codes are computed, and the lookup of items and captions by name.
 */
#include "core/main_menu_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace numora {
namespace {

TEST(MainMenuTable, TopMenusInOrderWithVisibility) {
  std::string visible, hidden;
  for (const TopMenuSpec& top : MainMenuTable())
    (top.visible ? visible : hidden) += std::string(top.name) + " ";
  EXPECT_EQ(visible, "file0 view0 SZCLI0 JZJS0 JZFJ0 FZQJ0 TSHS0 HGFX0 TJFX0 YUZE0 XMFX0 YCFX0 SXGJ0 HELP0 ");
  EXPECT_EQ(hidden, "QXNH0 SZFX0 JYFX0 FWFX0 ");
}

TEST(MainMenuTable, ObjectNamesAreUniqueAcrossBothMenus) {
  std::set<std::string_view> names;
  for (const TopMenuSpec& top : MainMenuTable()) {
    EXPECT_TRUE(names.insert(top.name).second) << top.name;
    for (const MenuItemSpec& item : top.items) {
      EXPECT_TRUE(names.insert(item.name).second) << item.name;
      // Works in both directions: a separator must have no caption, and an item without a caption
      // must be a separator.
      EXPECT_EQ(item.separator, item.caption.empty()) << item.name;
    }
  }
  // Popup names go into a set of their own, so a name that also occurs in the main menu passes.
  std::set<std::string_view> popup;
  for (const MenuItemSpec& item : PopupMenuTable()) EXPECT_TRUE(popup.insert(item.name).second) << item.name;
}

// The task window's codes are group x 1000 + item x 10 by menu position, so
// the launchers' positions must match the codes they send.
TEST(MainMenuTable, HandOffPositionsMatchTaskCodes) {
  const struct {
    const char* name;
    int code;
  } cases[] = {{"FZQJ1", 6010},  {"FZQJ2", 6020},  {"FZQJ3", 6030},  {"FZQJ4", 6040},  {"FZQJ5", 6050},
               {"HGFX2", 8010},  {"HGFX16", 8130}, {"TJFX4", 9040},  {"YUZE5", 10050}, {"XMFX1", 11010},
               {"XMFX2", 11020}, {"XMFX3", 11030}, {"XMFX4", 11040}, {"XMFX5", 11050}, {"XMFX6", 11060},
               {"XMFX7", 11070}, {"YCFX1", 12010}, {"YCFX2", 12020}, {"YCFX3", 12030}, {"YCFX4", 12040},
               {"YCFX5", 12050}, {"YCFX6", 12060}, {"YCFX7", 12070}, {"YCFX8", 12080}, {"YCFX9", 12090},
               {"YCFX10", 12100}};
  for (const auto& c : cases) {
    const MenuPosition p = MainMenuPosition(c.name);
    // The number in a name need not be its position: HGFX16 must be item 13 of group 8, since 8 *
    // 1000 + 13 * 10 = 8130.
    EXPECT_EQ(p.group * 1000 + p.item * 10, c.code) << c.name;
  }
}

TEST(MainMenuTable, CaptionsAreLookedUpByItemName) {
  EXPECT_EQ(MainMenuCaption("JZJS1"), "行列式的值");
  EXPECT_EQ(MainMenuCaption("HGFX"), "相关系数分析");
  EXPECT_EQ(MainMenuCaption("TJFX10"), "众数(排序法）");
  EXPECT_EQ(MainMenuCaption("file14"), "退出");
  EXPECT_EQ(MainMenuCaption("JZJS0"), "");  // a top menu is not an item
  EXPECT_EQ(MainMenuCaption("TJFX8"), "");  // no item carries the number 8
  // A hidden item is still found by name; visibility is only a flag on it.
  ASSERT_NE(FindMainMenuItem("jwenj3"), nullptr);
  EXPECT_FALSE(FindMainMenuItem("jwenj3")->visible);
}

}  // namespace
}  // namespace numora
