#pragma once

// The command test setting with the field picker window registered, and a way
// to script its answer.

#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/parameter_dialog_windows.h"
#include "tests/support/command_test_fixture.h"

namespace numora {

class FieldPickerCommandTest : public CommandTest {
 protected:
  FieldPickerCommandTest() {
    picker_.setObjectName("FrmZD");
    wb_.RegisterWindow("FrmZD", &picker_);
  }

  // The picker answers: X and Y the given items of the column list.
  void Pick(std::vector<int> x_items, std::vector<int> y_items, bool cancel = false) {
    ui_.ExpectModal("FrmZD", [=](QWidget* w) {
      auto* zd = static_cast<TFrmZD*>(w);
      zd->FormShow();
      FieldPickerState& s = zd->State();
      // Items by their position in the full list, moved from the last one down.
      std::vector<std::pair<int, bool>> moves;
      for (int i : x_items) moves.push_back({i, true});
      for (int i : y_items) moves.push_back({i, false});
      std::sort(moves.begin(), moves.end(), [](auto a, auto b) { return a.first > b.first; });
      for (auto [i, to_x] : moves) {
        s.ListBox1.item_index = i;
        to_x ? s.SpeedButton2Click() : s.SpeedButton5Click();
      }
      if (cancel) s.BitBtn2Click();
      return 0;
    });
  }

  TFrmZD picker_;
};

}  // namespace numora
