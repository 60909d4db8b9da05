#include "core/parameter_dialog_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

#include "core/startup.h"
#include "core/workbench.h"
#include "platform/grid_document.h"
#include "platform/grid_selection.h"
#include "platform/number_text.h"
#include "platform/scripted_ui.h"

namespace numora {
namespace {

QPushButton* ButtonWithText(QWidget* window, const QString& text, int nth = 0) {
  for (QPushButton* b : window->findChildren<QPushButton*>())
    if (b->text() == text && nth-- == 0) return b;
  return nullptr;
}

TEST(ParameterDialogWindows, EveryDialogIsMadeAtStartUp) {
  BindWindowFactories(ParameterDialogFactories());
  for (const char* name : {"TFrmZD", "TFrmHL", "TFrmFangcha", "TForm2", "TFrmcj", "TFrmXTSZ", "TFrmSZXZ",
                           "TFrmCZTHuan", "TFrmSZDH", "TFrmSZCL"})
    EXPECT_TRUE(HasWindowFactory(name)) << name;
}

TEST(ParameterDialogWindows, FieldPickerButtonsDriveTheState) {
  TFrmZD zd;
  zd.State().FillColumns(2, 4);
  zd.show();  // the show empties the result lists
  QApplication::processEvents();
  auto lists = zd.findChildren<QListWidget*>();
  ASSERT_EQ(lists.size(), 4);
  lists[0]->setCurrentRow(1);
  ButtonWithText(&zd, QString::fromUtf8("〉"), 0)->click();  // selected to X
  EXPECT_EQ(zd.State().ListBox2.items, std::vector<std::string>{"3"});
  EXPECT_EQ(lists[1]->count(), 1);
  ButtonWithText(&zd, QString::fromUtf8("取消"))->click();
  EXPECT_EQ(zd.State().Tag, 1);
  EXPECT_EQ(zd.State().ListBox1.Count(), 3);
  EXPECT_FALSE(zd.isVisible());
  // Closed any other way after a new show: Tag 0.
  zd.show();
  QApplication::processEvents();
  zd.close();
  EXPECT_EQ(zd.State().Tag, 0);
}

TEST(ParameterDialogWindows, ConditionDialogParsesOnAnyClose) {
  TForm2 f;
  f.State().ListBox1.items = {"> 3"};
  f.show();
  QApplication::processEvents();
  f.close();
  EXPECT_EQ(f.State().StringGrid1.Cell(2, 1), ">");
  EXPECT_EQ(f.State().StringGrid1.Cell(3, 1), "3");
}

TEST(ParameterDialogWindows, OkFlagIsZeroAfterATitleBarClose) {
  TFrmCZTHuan find;
  find.show();
  ButtonWithText(&find, QString::fromUtf8("确定"))->click();
  EXPECT_EQ(find.State().OkFlag, 1);
  find.show();
  QApplication::processEvents();
  find.close();
  EXPECT_EQ(find.State().OkFlag, 0);
}

TEST(ParameterDialogWindows, SettingsWriteDecimalsIntoMainAndComputationWindows) {
  GridDocument doc;
  FixedGridReadings readings;
  Workbench wb(doc, readings);
  QWidget other;
  wb.RegisterWindow("FrmHTY", &other);
  int written = -1;
  BindDecimalPlacesTarget("FrmHTY", [&](QWidget* w, std::int32_t places) {
    EXPECT_EQ(w, &other);
    written = places;
  });
  TFrmXTSZ settings(wb);
  wb.DecimalPlaces = 6;
  settings.FormShow();
  EXPECT_EQ(settings.State().Edit1, "6");

  settings.State().Edit1 = "20";
  EXPECT_TRUE(settings.Button2Click());
  EXPECT_EQ(wb.DecimalPlaces, 15);
  EXPECT_EQ(written, 15);

  ScriptedUi ui;
  ScopedUi installed(ui);
  settings.State().Edit1 = "abc";
  ui.ExpectError(InvalidIntegerMessage("abc"));
  EXPECT_FALSE(settings.Button2Click());  // stays open
  EXPECT_EQ(wb.DecimalPlaces, 15);
  BindDecimalPlacesTarget("FrmHTY", {});
}

}  // namespace
}  // namespace numora
