// The correlation and variance-analysis commands of the menu "回归分析":
// correlation and covariance matrices with their partial matrices, the
// relation of two columns, one-way and two-way analysis of variance.
//
// Each reads the selected block, computes between the status panels and
// fills the result window; the grid is not changed. They are bound to their
// menu items (HGFX, HGFX6, HGFX10, HGFX11, HGFX12) through the table below.
#pragma once

#include <string_view>

#include "core/command_registry.h"

namespace numora {

class Workbench;

inline constexpr std::string_view kTooFewLayoutColumnsMessage = "你所选择的数据列数不够，请重新选择！";

void HGFXClick(Workbench& wb);    // correlation and partial correlation
void HGFX6Click(Workbench& wb);   // covariance and its partial matrix
void HGFX10Click(Workbench& wb);  // correlation, dot product, norm and angle of two columns
void HGFX11Click(Workbench& wb);  // one-way analysis of variance
void HGFX12Click(Workbench& wb);  // two-way analysis of variance with replication

// The correlation and regression items and their commands.
CommandTable CorrelationCommands();

}  // namespace numora
