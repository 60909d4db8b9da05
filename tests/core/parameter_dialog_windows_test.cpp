/*
 * Drives the dialog windows through real Qt widgets and compares what the user would do with the
 * state object behind each window. A click, a show or a close goes through the window's handlers
 * into State(), and the tests read the result there, in the widgets or in the workbench. A show
 * matters as much as a click, because it resets what the previous use left behind. Pending events
 * are processed after most shows so that this work is done before the next step.
 */
#include "core/parameter_dialog_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <typeinfo>

#include "core/startup.h"
#include "core/workbench.h"
#include "platform/grid_document.h"
#include "platform/grid_selection.h"
#include "platform/number_text.h"
#include "platform/scripted_ui.h"

namespace numora {
namespace {

// The text is compared first, so nth counts down on matching buttons only: nth 1 skips one match
// and returns the second. With too few matches the result is null, which the callers dereference
// unchecked.
QPushButton* ButtonWithText(QWidget* window, const QString& text, int nth = 0) {
  for (QPushButton* b : window->findChildren<QPushButton*>())
    if (b->text() == text && nth-- == 0) return b;
  return nullptr;
}

// Each factory start-up runs makes the dialog of the class it is bound to.
TEST(ParameterDialogWindows, EachFactoryMakesItsOwnDialog) {
  const std::map<std::string_view, const std::type_info*> classes = {
      {"TFrmZD", &typeid(TFrmZD)},           {"TFrmHL", &typeid(TFrmHL)},
      {"TFrmFangcha", &typeid(TFrmFangcha)}, {"TForm2", &typeid(TForm2)},
      {"TFrmcj", &typeid(TFrmcj)},           {"TFrmXTSZ", &typeid(TFrmXTSZ)},
      {"TFrmSZXZ", &typeid(TFrmSZXZ)},       {"TFrmCZTHuan", &typeid(TFrmCZTHuan)},
      {"TFrmSZDH", &typeid(TFrmSZDH)},       {"TFrmSZCL", &typeid(TFrmSZCL)},
  };
  GridDocument doc;
  FixedGridReadings readings;
  Workbench wb(doc, readings);
  std::set<std::string_view> made;
  for (const WindowFactoryBinding& b : ParameterDialogFactories()) {
    const std::unique_ptr<QWidget> window(b.factory(wb));
    ASSERT_NE(window, nullptr) << b.class_name;
    ASSERT_TRUE(classes.contains(b.class_name)) << b.class_name;
    // typeid on the dereferenced pointer gives the dynamic class, so a factory bound to the wrong
    // dialog fails here although it returns a valid QWidget.
    EXPECT_EQ(typeid(*window), *classes.at(b.class_name)) << b.class_name;
    made.insert(b.class_name);
  }
  EXPECT_EQ(made.size(), classes.size());
}

TEST(ParameterDialogWindows, FieldPickerButtonsDriveTheState) {
  TFrmZD zd;
  zd.State().FillColumns(2, 4);
  zd.show();  // the show empties the result lists
  QApplication::processEvents();
  auto lists = zd.findChildren<QListWidget*>();
  ASSERT_EQ(lists.size(), 4);
  // The list holds 2, 3, 4, so row 1 is "3". After the move it has two items, and the cancel below
  // brings it back to three.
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
  // An item without a column has two parts: the operator goes to grid column 2 and the value to
  // column 3 of row 1.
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
  // The limit keeps written values at 0 or above, so -1 can only mean that the callback has not
  // run.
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
  // The expectation has to be in place before the click, since the window reports the bad text
  // itself and returns false instead of letting an exception out.
  ui.ExpectError(InvalidIntegerMessage("abc"));
  EXPECT_FALSE(settings.Button2Click());  // stays open
  EXPECT_EQ(wb.DecimalPlaces, 15);
  // The bound callback refers to locals of this test and is not held by wb, so it is replaced by
  // an empty one before they go out of scope.
  BindDecimalPlacesTarget("FrmHTY", {});
}

}  // namespace
}  // namespace numora
