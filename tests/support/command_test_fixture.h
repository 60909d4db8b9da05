#pragma once

// The setting most command tests share: a scripted UI installed and the clock
// held still, a workbench over a grid document with fixed readings, plus
// helpers that fill cells and check the result report.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core/workbench.h"
#include "platform/clock.h"
#include "platform/grid_document.h"
#include "platform/scripted_ui.h"

namespace numora {

// A cell and its text: one to write into a grid, or one a report is to hold.
struct CellText {
  int col, row;
  const char* text;
};

// Writes the texts into their cells.
inline void Fill(GridDocument& grid, const std::vector<CellText>& cells) {
  for (const CellText& c : cells) grid.SetCell(c.col, c.row, c.text);
}

using Texts = std::vector<std::vector<std::string>>;

inline void ExpectCells(const ResultReport& r, const std::vector<CellText>& cells) {
  for (const CellText& c : cells)
    EXPECT_EQ(c.text, r.Cell(c.col, c.row)) << "(" << c.col << "," << c.row << ")";
}

inline void ExpectSize(const ResultReport& r, int rows, int cols) {
  EXPECT_EQ(rows, r.RowCount());
  EXPECT_EQ(cols, r.ColCount());
}

// A scripted UI installed and the clock held at 2026-12-17 09:30 for the
// length of a test.
class ScriptedSessionTest : public ::testing::Test {
 protected:
  ScriptedSessionTest() : installed_(ui_) { previous_clock_ = SetClock(&clock_); }
  ~ScriptedSessionTest() override { SetClock(previous_clock_); }

  ScriptedUi ui_;
  ScopedUi installed_;
  FixedClock clock_{EncodeDateTime({2026, 12, 17}, 9, 30)};
  Clock* previous_clock_ = nullptr;
};

// The main window's workbench over a grid document with fixed readings.
class CommandTest : public ScriptedSessionTest {
 protected:
  CommandTest() : wb_(doc_, readings_) {}

  // Writes the rows of texts with their top-left cell at (col, row).
  void Put(int col, int row, const Texts& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i)
      for (std::size_t j = 0; j < texts[i].size(); ++j)
        doc_.SetCell(col + static_cast<int>(j), row + static_cast<int>(i), texts[i][j]);
  }

  // Writes the rows of texts at (col, row) and selects exactly that block.
  void PutSelected(int col, int row, const Texts& block) {
    Put(col, row, block);
    readings_.rect = {col, row, col + static_cast<int>(block[0].size()),
                      row + static_cast<int>(block.size())};
  }

  // Writes the columns of texts (each the cells from the top down) with their
  // top-left cell at (col, row) and selects exactly that block.
  void PutColumnsSelected(int col, int row, const Texts& columns) {
    for (std::size_t j = 0; j < columns.size(); ++j)
      for (std::size_t i = 0; i < columns[j].size(); ++i)
        doc_.SetCell(col + static_cast<int>(j), row + static_cast<int>(i), columns[j][i]);
    readings_.rect = {col, row, col + static_cast<int>(columns.size()),
                      row + static_cast<int>(columns[0].size())};
  }

  // Selects the block spanning two cells, as a mouse drag from `from` to `to` does.
  void Drag(GridCell from, GridCell to) {
    readings_.start = from;
    readings_.end = to;
    readings_.rect = GridRect::Spanning(from, to);
    wb_.VqGrid1MouseDown(from);
    wb_.VqGrid1MouseUp(to);
  }

  // Runs the item's handler; expects one report, written inside its size.
  const ResultReport& RunReport(const char* item) {
    const int before = wb_.ResultReportsShown();
    EXPECT_TRUE(wb_.Run(item)) << item;
    EXPECT_TRUE(ui_.Verify()) << item;
    EXPECT_EQ(before + 1, wb_.ResultReportsShown()) << item;
    const ResultReport& r = wb_.CurrentResultReport();
    EXPECT_FALSE(r.WroteOutside()) << item;
    return r;
  }

  // Runs the item expecting no report; `ok` is whether it ended without an error.
  void RunWithoutReport(const char* item, bool ok = true) {
    const int before = wb_.ResultReportsShown();
    EXPECT_EQ(ok, wb_.Run(item)) << item;
    EXPECT_TRUE(ui_.Verify()) << item;
    EXPECT_EQ(before, wb_.ResultReportsShown()) << item;
  }

  GridDocument doc_;
  FixedGridReadings readings_;
  Workbench wb_;
};

}  // namespace numora
