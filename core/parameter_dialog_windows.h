// The thin windows of the parameter dialogs. Each holds its state object
// (core/parameter_dialogs.h), shows it in its controls, and turns the
// controls' clicks into the state's methods. Commands ask them through the UI
// service with their state (UiService::AskDialog) and read the answer back.
//
// FormShow and the close handlers are public so that a scripted ShowModal
// can play the show and the close that a real one performs.
#pragma once

#include <QDialog>
#include <functional>
#include <string_view>

#include "core/parameter_dialogs.h"
#include "core/startup.h"
#include "platform/ui_service.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QTabWidget;

namespace numora {

class Workbench;

// Another window that keeps its own decimals (the stand-alone computation
// window): the settings dialog writes them there too when the window exists.
using DecimalPlacesSetter = std::function<void(QWidget* window, std::int32_t places)>;
void BindDecimalPlacesTarget(std::string_view instance, DecimalPlacesSetter setter);

class TFrmZD : public QDialog, public StateDialog<FieldPickerState> {
  Q_OBJECT
 public:
  explicit TFrmZD(QWidget* parent = nullptr);
  FieldPickerState& State() { return state_; }
  FieldPickerState& DialogState() override { return state_; }
  void FormShow();
  void Refresh() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Act(void (FieldPickerState::*click)());
  FieldPickerState state_;
  QListWidget* lists_[4] = {};
};

class TFrmHL : public QDialog, public StateDialog<TableSizeState> {
  Q_OBJECT
 public:
  explicit TFrmHL(QWidget* parent = nullptr);
  TableSizeState& State() { return state_; }
  TableSizeState& DialogState() override { return state_; }
  void Refresh() override;

 private:
  TableSizeState state_;
  QLineEdit* edit1_ = nullptr;
  QLineEdit* edit2_ = nullptr;
};

class TFrmFangcha : public QDialog, public StateDialog<TwoFactorLayoutState> {
  Q_OBJECT
 public:
  explicit TFrmFangcha(QWidget* parent = nullptr);
  TwoFactorLayoutState& State() { return state_; }
  TwoFactorLayoutState& DialogState() override { return state_; }
  void Refresh() override;

 private:
  TwoFactorLayoutState state_;
  QComboBox* combo_ = nullptr;
};

// TForm2 and TFrmcj share their window; TFrmcj adds the column movers.
class ConditionDialog : public QDialog {
  Q_OBJECT
 public:
  ConditionListState& Conditions() { return *conditions_; }
  void Refresh();
  // FormClose: however the dialog is closed.
  void done(int result) override;

 protected:
  ConditionDialog(ConditionListState& state, bool product, QWidget* parent);

 private:
  ConditionListState* conditions_;
  bool product_;
  QRadioButton* all_ = nullptr;
  QRadioButton* columns_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label4_ = nullptr;
  QLabel* label_sum_ = nullptr;
  QComboBox* op_ = nullptr;
  QComboBox* column_ = nullptr;
  QComboBox* sum_ = nullptr;
  QLineEdit* value_ = nullptr;
  QListWidget* list_ = nullptr;

 protected:
  QListWidget* not_chosen_ = nullptr;
  QListWidget* chosen_ = nullptr;
};

// Holds a dialog's state ahead of the window base that keeps a reference to it.
template <class T>
struct DialogStateHolder {
  T state_;
};

class TForm2 : private DialogStateHolder<ConditionListState>,
               public ConditionDialog,
               public StateDialog<ConditionListState> {
 public:
  explicit TForm2(QWidget* parent = nullptr) : ConditionDialog(state_, false, parent) { Refresh(); }
  ConditionListState& State() { return state_; }
  ConditionListState& DialogState() override { return state_; }
  void Refresh() override { ConditionDialog::Refresh(); }
};

class TFrmcj : private DialogStateHolder<ConditionProductState>,
               public ConditionDialog,
               public StateDialog<ConditionProductState> {
 public:
  explicit TFrmcj(QWidget* parent = nullptr);
  ConditionProductState& State() { return state_; }
  ConditionProductState& DialogState() override { return state_; }
  void Refresh() override { ConditionDialog::Refresh(); }

 private:
  void Move(void (ConditionProductState::*click)());
};

class TFrmSZXZ : public QDialog, public StateDialog<RangeConditionsState> {
  Q_OBJECT
 public:
  explicit TFrmSZXZ(QWidget* parent = nullptr);
  RangeConditionsState& State() { return state_; }
  RangeConditionsState& DialogState() override { return state_; }
  void Refresh() override;

 private:
  RangeConditionsState state_;
  QLineEdit* lower_ = nullptr;
  QLineEdit* upper_ = nullptr;
  QComboBox* op1_ = nullptr;
  QComboBox* op2_ = nullptr;
  QTableWidget* grid_ = nullptr;
};

class TFrmCZTHuan : public QDialog, public StateDialog<FindReplaceState> {
  Q_OBJECT
 public:
  explicit TFrmCZTHuan(QWidget* parent = nullptr);
  FindReplaceState& State() { return state_; }
  FindReplaceState& DialogState() override { return state_; }
  void FormShow();
  void Refresh() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  FindReplaceState state_;
  QTabWidget* pages_ = nullptr;
  QLineEdit* edits_[3] = {};
};

class TFrmSZDH : public QDialog, public StateDialog<ConstantArithmeticState> {
  Q_OBJECT
 public:
  explicit TFrmSZDH(QWidget* parent = nullptr);
  ConstantArithmeticState& State() { return state_; }
  ConstantArithmeticState& DialogState() override { return state_; }
  void FormShow();
  void Refresh() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  ConstantArithmeticState state_;
  QStackedWidget* pages_ = nullptr;
  QLineEdit* edit1_ = nullptr;
  QLineEdit* edit2_ = nullptr;
  QRadioButton* radios_[4] = {};
};

class TFrmSZCL : public QDialog, public StateDialog<DataParametersState> {
  Q_OBJECT
 public:
  explicit TFrmSZCL(QWidget* parent = nullptr);
  DataParametersState& State() { return state_; }
  DataParametersState& DialogState() override { return state_; }
  void FormShow();
  void Refresh() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Act(const std::function<void()>& click);
  DataParametersState state_;
  QStackedWidget* pages_ = nullptr;
  QRadioButton* radio_[12] = {};  // RadioButton1..11 at their numbers
  QLineEdit* edit_[9] = {};       // Edit1..8 at their numbers
  QLabel* step_label_ = nullptr;
  QLabel* stop_label_ = nullptr;
  QCheckBox* trend_ = nullptr;
};

class TFrmXTSZ : public QDialog {
  Q_OBJECT
 public:
  TFrmXTSZ(Workbench& workbench, QWidget* parent = nullptr);
  SettingsState& State() { return state_; }
  void FormShow();
  // "确定": false when the dialog stays open (its error already shown).
  bool Button2Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Workbench& workbench_;
  SettingsState state_;
  QLineEdit* edit1_ = nullptr;
};

// The factories of the parameter dialogs (parameter_dialog_factories.cpp).
WindowFactoryTable ParameterDialogFactories();

}  // namespace numora
