/*
 * Builds one row of controls per timer from the window's records. The fields are written back only
 * by Start, which stores them in the record and then has the window run the timer, so edits that
 * are never started are lost when the dialog closes.
 */
#include "extensions/plot2d/fun_timer_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "extensions/plot2d/fun_timer_window.h"
#include "extensions/plot2d/timer_interval.h"

namespace numora::plot2d {

FunTimerDialog::FunTimerDialog(FunTimerWindow& window) : QDialog(&window), window_(window) {
  setObjectName("DlgFunTimer");
  setWindowTitle("FunTimer 计时器设置");
  setFont(QFont("宋体", 10));
  // Closing destroys the dialog, so it must be created with new, and a new one reads the records
  // afresh.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* grid = new QGridLayout(this);
  // The pattern also matches an empty field, so Start can hand empty text to IntervalFromText.
  auto* digits = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
  for (int i = 0; i < 3; ++i) {
    // Timer ids count from 1, arrays and grid rows from 0. With i in 0..2 the id is 1..3, for
    // which ById never returns null. The click handlers capture id by value because they run after
    // the loop has ended.
    const int id = i + 1;
    const TimerRecord& record = *window.Records().ById(id);
    grid->addWidget(new QLabel(QString("计时器%1  间隔时间（毫秒）：").arg(id), this), i, 0);
    interval_edits[i] = new QLineEdit(QString::number(record.interval), this);
    interval_edits[i]->setObjectName(QString::number(33 + 6 * i));
    interval_edits[i]->setValidator(digits);
    interval_edits[i]->setMaxLength(79);
    grid->addWidget(interval_edits[i], i, 1);
    grid->addWidget(new QLabel("全局函数名：", this), i, 2);
    name_edits[i] = new QLineEdit(QString::fromStdU16String(record.name), this);
    name_edits[i]->setObjectName(QString::number(35 + 6 * i));
    name_edits[i]->setMaxLength(static_cast<int>(kMaxTimerName));
    grid->addWidget(name_edits[i], i, 3);
    start_buttons[i] = new QPushButton("开始", this);
    stop_buttons[i] = new QPushButton("结束", this);
    grid->addWidget(start_buttons[i], i, 4);
    grid->addWidget(stop_buttons[i], i, 5);
    connect(start_buttons[i], &QPushButton::clicked, this, [this, id] { Start(id); });
    connect(stop_buttons[i], &QPushButton::clicked, this, [this, id] { Stop(id); });
  }
  start_all = new QPushButton("全部开始", this);
  stop_all = new QPushButton("全部结束", this);
  clear_output = new QPushButton("清除输出", this);
  grid->addWidget(start_all, 3, 1);
  grid->addWidget(stop_all, 3, 3);
  grid->addWidget(clear_output, 3, 5);
  connect(start_all, &QPushButton::clicked, this, [this] {
    // Goes through Start, so the edits of all three rows are stored as if each button had been
    // clicked.
    for (int id = 1; id <= 3; ++id) Start(id);
  });
  connect(stop_all, &QPushButton::clicked, this, [this] {
    for (int id = 1; id <= 3; ++id) Stop(id);
  });
  connect(clear_output, &QPushButton::clicked, this, [this] { window_.Edit()->clear(); });
}

FunTimerDialog::~FunTimerDialog() {
  if (window_.Edit()) window_.update();
}

void FunTimerDialog::Start(int id) {
  TimerRecord* record = window_.Records().ById(id);
  if (!record) return;
  // The record must be filled before StartTimer, which is given only the id.
  record->interval = IntervalFromText(interval_edits[id - 1]->text());
  record->name = name_edits[id - 1]->text().left(static_cast<int>(kMaxTimerName)).toStdU16String();
  window_.StartTimer(id);
}

// Reads no fields: an edit made while a timer runs reaches its record only with the next Start.
void FunTimerDialog::Stop(int id) { window_.StopTimer(id); }

}  // namespace numora::plot2d
