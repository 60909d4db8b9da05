// GridAppearance over the grid widget: selection, default sizes, font (with
// its colour) and the background colour of the cells.
#pragma once

#include "core/grid_edit_commands.h"

namespace numora {

class GridView;

class GridViewAppearance final : public GridAppearance {
 public:
  explicit GridViewAppearance(GridView& view) : view_(view) {}

  void SelectAll() override;
  void SetDefaultColWidth(int width) override;
  void SetDefaultRowHeight(int height) override;
  FontChoice Font() const override;
  void SetFont(const FontChoice& font) override;
  std::uint32_t Color() const override;
  void SetColor(std::uint32_t rgb) override;

 private:
  GridView& view_;
};

}  // namespace numora
