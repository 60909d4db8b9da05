/*
 * Holds the computation window's state between a hand-off and its reports. HandOff stores the task
 * code in Tag and fills the grid, and ShowModal then derives decimals, menus and template from
 * Tag, so the hand-off has to come first. Run finds a command by item name in a registry shared by
 * the benches, while a second registry leads from a main context to its bench. Commands compute
 * and build reports in the window's own frame, and the main context displays them.
 */
#include "computewin/task_bench.h"

#include <map>
#include <string>
#include <utility>

#include "computewin/task_codes.h"
#include "computewin/task_handoff.h"
#include "computewin/task_template.h"
#include "platform/command_runner.h"
#include "platform/grid_document.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

// Built on first use, so bindings may come from static initialisers too; the transparent
// comparator lets a string_view be looked up without making a string.
std::map<std::string, TaskCommandHandler, std::less<>>& Commands() {
  static std::map<std::string, TaskCommandHandler, std::less<>> commands;
  return commands;
}

std::map<const Workbench*, TaskBench*>& Attached() {
  static std::map<const Workbench*, TaskBench*> attached;
  return attached;
}

}  // namespace

void BindTaskCommand(std::string_view item_name, TaskCommandHandler handler) {
  Commands()[std::string(item_name)] = std::move(handler);
}

void BindTaskCommands(const TaskCommandTable& table) {
  for (const TaskCommandBinding& binding : table) BindTaskCommand(binding.item_name, binding.handler);
}

const TaskCommandHandler* FindTaskCommand(std::string_view item_name) {
  const auto it = Commands().find(item_name);
  // An entry holding an empty function counts as unbound, so Run never calls an empty handler.
  return it == Commands().end() || !it->second ? nullptr : &it->second;
}

TaskBench::TaskBench(GridDocument& document, GridReadings& readings, Workbench& main)
    : document_(document), readings_(readings), main_(main), frame_(document, readings) {
  Attached()[&main_] = this;
  FormCreate();
}

TaskBench::~TaskBench() {
  const auto it = Attached().find(&main_);
  // A later bench on the same main context takes over the entry, so only the current holder may
  // remove it.
  if (it != Attached().end() && it->second == this) Attached().erase(it);
}

TaskBench* TaskBench::Of(const Workbench& main) {
  const auto it = Attached().find(&main);
  return it == Attached().end() ? nullptr : it->second;
}

void TaskBench::FormCreate() { SetDecimalPlaces(main_.DecimalPlaces); }

void TaskBench::FormShow() {
  SetDecimalPlaces(main_.DecimalPlaces);
  ShowTaskMenus(Tag);
  ApplyTaskTemplate();
}

void TaskBench::ShowTaskMenus(int code) { numora::ShowTaskMenus(menus_, code); }

void TaskBench::ApplyTaskTemplate() { numora::ApplyTaskTemplate(document_, Tag); }

void TaskBench::HandOff(const Block& main_block, int code) {
  Tag = code;
  // Tag has already changed when the code is unknown; only the copy is skipped.
  if (const TaskSpec* task = FindTask(code))
    HandOffBlock(main_.Document(), main_block, task->layout, document_);
}

int TaskBench::ShowModal() {
  FormShow();
  return Ui().ShowModal(window_);
}

Block TaskBench::SelectTaskBlock() {
  const Block b = Block::Of(readings_.SelectionRect()).Ordered();
  TaskSelRow1 = b.row1;
  TaskSelCol1 = b.col1;
  TaskSelRow2 = b.row2;
  TaskSelCol2 = b.col2;
  return b;
}

// Corners are kept as given, unordered: start row 5 and end row 2 leave TaskSelRow1 above
// TaskSelRow2, unlike SelectTaskBlock.
void TaskBench::VqGrid1MouseDown(GridCell start) {
  TaskSelCol1 = start.col;
  TaskSelRow1 = start.row;
}

void TaskBench::VqGrid1MouseUp(GridCell end) {
  TaskSelCol2 = end.col;
  TaskSelRow2 = end.row;
}

// The caption row is not counted: 11 grid rows give 10, and a grid with captions only gives 0.
int TaskBench::DataRows() const { return document_.RowCount() - 1; }

int TaskBench::DataCols() const { return document_.ColCount() - 1; }

Block TaskBench::DataArea() const { return {1, 1, DataRows(), DataCols()}; }

void TaskBench::BeginComputing(std::string_view item_name) {
  frame_.BeginComputingWithCaption(TaskMenuCaption(item_name));
}

void TaskBench::ShowResultReport() {
  // The main context shows its own current report, so the frame's report must be assigned to it
  // first.
  main_.CurrentResultReport() = frame_.CurrentResultReport();
  main_.ShowResultReport();
}

void TaskBench::ShowTextReport() {
  main_.CurrentTextReport() = frame_.CurrentTextReport();
  main_.ShowTextReport();
}

bool TaskBench::Run(std::string_view item_name) {
  const TaskCommandHandler* handler = FindTaskCommand(item_name);
  if (!handler) return true;
  return RunCommand([this, handler] { (*handler)(*this); });
}

}  // namespace numora
