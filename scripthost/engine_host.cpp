/*
 * Brings the outside engine up and down in a fixed order and runs scripts on it. Loading opens
 * both libraries, starts the kernel, inserts the host's keys, starts the module library and only
 * then fetches the compile and run functions and loads the extensions; unloading goes backwards.
 * Each failed step undoes the earlier ones and shows a message. CompileAndRun brackets its work
 * with taking and releasing the engine's workspace, while the interrupt functions, reached from
 * other threads, read their engine pointers from atomics.
 */
#include "scripthost/engine_host.h"

#include "extensions/common/evaluation_watch.h"
#include "extensions/common/message_box_hook.h"
#include "platform/program_folder.h"
#include "platform/ui_service.h"
#include "platform/utf16_convert.h"
#include "scripthost/compile_errors.h"
#include "scripthost/extension_list.h"
#include "scripthost/host_message_box.h"
#include "scripthost/library_handle.h"
#include "scripthost/result_output.h"

namespace numora {

using namespace extension_list;

namespace {

// The host whose engine is loaded (one at a time): the key "QnEvalWatch"
// reaches it here.
std::atomic<EngineHost*> g_loaded_host{nullptr};

// One function serves both ends of an evaluation: a nonzero `start` begins the watch, zero ends it
// and returns 1 if the evaluation was interrupted. With no host loaded it returns 0, the same as
// "not interrupted".
extern "C" int32_t HostEvaluationWatch(int32_t start) {
  EngineHost* host = g_loaded_host.load();
  if (!host) return 0;
  if (start != 0) {
    host->BeginEvaluation();
    return 0;
  }
  return host->EndEvaluation() ? 1 : 0;
}

}  // namespace

EngineHost::EngineHost(GridDocument& list)
    : list_(list), evaluation_watch_([this] { InterruptRun(); }) {}

EngineHost::~EngineHost() { UnloadSequence(); }

void EngineHost::BeginEvaluation() {
  // A negative limit counts as 0, which makes the deadline due at once. The default of 10 seconds
  // reaches the watch as 10,000 milliseconds.
  evaluation_watch_.Begin(std::chrono::seconds(std::max(TimeLimitSeconds(), 0)));
}

bool EngineHost::EndEvaluation() { return evaluation_watch_.End(); }

// Serves both failed loads and the end of an unload, so either handle may be null here. It does
// not call the kernel's FreeTavrix; once InitTavrix has succeeded, the caller must do that first,
// while the code is still mapped.
void EngineHost::FreeBoth() {
  FreeLibraryHandle(module_library_);
  FreeLibraryHandle(engine_module_);
  module_library_ = nullptr;
  engine_module_ = nullptr;
  set_run_err_.store(nullptr);
  test_run_err_.store(nullptr);
  use_tavrix_ = nullptr;
  com_module_ = nullptr;
  com_module_n_ = nullptr;
  exe_module_ = nullptr;
  EngineHost* self = this;
  // Withdraws this host only if it is the published one, so a load that failed before publishing
  // leaves another host's entry alone. The exchange overwrites its first argument on a mismatch,
  // hence the local copy of `this`.
  g_loaded_host.compare_exchange_strong(self, nullptr);
}

void EngineHost::InsertOutputKeys() {
  insert_key_("QnMessage", 9, TVX_KEY_SINK, reinterpret_cast<void*>(&OutputToResults), 0, nullptr);
}

bool EngineHost::LoadSequence() {
  extension_count_ = 0;
  quit_flag_ = 0;

  const std::string folder = ProgramFolder();
  engine_module_ = LoadLibraryIn(folder, kKernelFile);
  module_library_ = LoadLibraryIn(folder, kModuleLibraryFile);
  if (!engine_module_ || !module_library_) {
    FreeBoth();
    Ui().ShowMessage(kEnginesMissing);
    return false;
  }

  init_tavrix_ = reinterpret_cast<TvxInitTavrix>(LibrarySymbol(engine_module_, "InitTavrix"));
  free_tavrix_ = reinterpret_cast<TvxFreeTavrix>(LibrarySymbol(engine_module_, "FreeTavrix"));
  search_key_ = reinterpret_cast<TvxSearchKey>(LibrarySymbol(engine_module_, "SearchKey"));
  insert_key_ = reinterpret_cast<TvxInsertKey>(LibrarySymbol(engine_module_, "InsertKey"));
  module_entry_ = reinterpret_cast<TvxLibraryEntry>(LibrarySymbol(module_library_, "QnDll32W"));
  // These two are optional: they are left out of the check below. Without them InterruptRun does
  // nothing and RunErrorPending stays false.
  set_run_err_.store(reinterpret_cast<TvxSetRunErr>(LibrarySymbol(engine_module_, "SetRunErr")));
  test_run_err_.store(reinterpret_cast<TvxTestRunErr>(LibrarySymbol(engine_module_, "TestRunErr")));
  if (!init_tavrix_ || !free_tavrix_ || !search_key_ || !insert_key_ || !module_entry_) {
    FreeBoth();
    Ui().ShowMessage(kKernelExportsMissing);
    return false;
  }

  if (init_tavrix_() == 0) {
    FreeBoth();
    Ui().ShowMessage(kKernelInitFailed);
    return false;
  }

  insert_key_("MQN_Quit", 7, TVX_KEY_ENTRY, &quit_flag_, 0, nullptr);
  InsertOutputKeys();
  // The libraries show their message boxes through the host.
  insert_key_(ext::kMessageBoxKey, ext::kMessageBoxKeyLength, TVX_KEY_ENTRY,
              reinterpret_cast<void*>(&HostMessageBox), 0, nullptr);
  // Evaluations outside a run get the run's time limit.
  insert_key_(ext::kEvalWatchKey, ext::kEvalWatchKeyLength, TVX_KEY_ENTRY,
              reinterpret_cast<void*>(&HostEvaluationWatch), 0, nullptr);
  // Published before the module library and the extensions start, so that an evaluation they begin
  // while starting already finds its host.
  g_loaded_host.store(this);

  // From here on the kernel is initialized, so a failure must call FreeTavrix before the libraries
  // are freed; the earlier failures had nothing to shut down.
  if (module_entry_(engine_module_, 1, nullptr) == 0) {
    free_tavrix_();
    FreeBoth();
    Ui().ShowMessage(kModuleLibraryInitFailed);
    return false;
  }

  // These come from the engine's key table, not from exports, and are looked up only after the
  // module library's entry has run. A missing one does not fail the load; CompileAndRun then
  // reports NoEngine, except for ComModuleN, which has a fallback.
  use_tavrix_ = reinterpret_cast<TvxUseTavrix>(search_key_("UseTavrix", 9, TVX_KEY_ENTRY));
  com_module_ = reinterpret_cast<TvxComModule>(search_key_("ComModule", 9, TVX_KEY_ENTRY));
  exe_module_ = reinterpret_cast<TvxExeModule>(search_key_("ExeModule", 9, TVX_KEY_ENTRY));
  com_module_n_ = reinterpret_cast<TvxComModuleN>(search_key_("ComModuleN", 10, TVX_KEY_ENTRY));

  ListExtensions();
  LoadExtensions();
  return true;
}

void EngineHost::ListExtensions() {
  // The scan only adds to the count, so it must start from 0 for the rows to begin at 1 again.
  listed_count_ = 0;
  dll_folder_ = AddTrailingBackslash(ProgramFolder()) + "dll";
  ScanExtensionFolder(list_, dll_folder_, listed_count_);
  FixExtensionList(list_, listed_count_);
}

void EngineHost::UnloadSequence() {
  if (!engine_module_) return;
  // The engine was given the address of this flag, so it reads as set before any library's unload
  // entry is called.
  quit_flag_ = 1;
  UnloadExtensions();
  if (module_entry_) module_entry_(engine_module_, 0, nullptr);
  FreeLibraryHandle(module_library_);
  // Cleared so that FreeBoth does not drop the same reference twice.
  module_library_ = nullptr;
  if (free_tavrix_) free_tavrix_();
  // Frees the kernel and clears every handle and pointer into it, so that a
  // second unload cannot reach freed code.
  FreeBoth();
}

bool EngineHost::ReinitEngine() {
  // LoadSequence overwrites both handles without freeing them, so a loaded engine has to be
  // unloaded first.
  if (engine_module_) UnloadSequence();
  return LoadSequence();
}

void EngineHost::UnloadExtensions() {
  // Last loaded goes first, so a library can still rely on those loaded before it. The entry call
  // must precede the free, which may unmap its code.
  for (int i = extension_count_ - 1; i >= 0; --i) {
    void* handle = extension_handles_[i];
    if (auto entry = reinterpret_cast<TvxLibraryEntry>(LibrarySymbol(handle, "QnDll32W")))
      entry(engine_module_, 0, nullptr);
    FreeLibraryHandle(handle);
    extension_handles_[i] = nullptr;
  }
  extension_count_ = 0;
}

void EngineHost::LoadExtensions() {
  UnloadExtensions();
  if (list_.ColCount() < kColCount) list_.SetColCount(kColCount);
  int row = 0;
  extension_count_ = 0;
  // Row 0 is the header: with 3 grid rows, rows 1 and 2 are tried. The limit counts the libraries
  // kept, so failed and repeated rows do not use it up.
  while (extension_count_ < kMaxExtensions && row < list_.RowCount() - 1) {
    ++row;
    // Only plain file names of the "dll" folder are loaded.
    void* handle = LoadLibraryIn(dll_folder_, list_.Cell(kNameCol, row));
    if (!handle) {
      list_.SetCell(kStatusCol, row, kLoadFailed);
      continue;
    }
    list_.SetCell(kStatusCol, row, kLoaded);

    bool known = handle == module_library_;
    // dlopen returns the same handle for a library that is already open, so comparing handles
    // finds repeats even under another file name.
    for (int i = 0; i < extension_count_ && !known; ++i) known = extension_handles_[i] == handle;
    if (known) {
      // Loaded already: drop the reference just taken; it stays loaded.
      FreeLibraryHandle(handle);
      continue;
    }

    auto entry = reinterpret_cast<TvxLibraryEntry>(LibrarySymbol(handle, "QnDll32W"));
    if (!entry) {
      list_.SetCell(kStatusCol, row, kNotALibrary);
      FreeLibraryHandle(handle);
      continue;
    }
    const std::string parameter = TrimText(list_.Cell(kParameterCol, row));
    const std::u16string parameter16 = Utf8ToUtf16(parameter);
    // An empty parameter is passed as null. A zero result means the library refused to start, so
    // it is freed and not recorded, and never gets an unload call.
    if (entry(engine_module_, 1, parameter.empty() ? nullptr : parameter16.c_str()) != 0) {
      extension_handles_[extension_count_++] = handle;
    } else {
      list_.SetCell(kStatusCol, row, kInitFailed);
      FreeLibraryHandle(handle);
    }
  }
}

ComputeOutcome EngineHost::CompileAndRun(std::u16string_view source) {
  ComputeOutcome outcome;
  if (!engine_module_ || !use_tavrix_ || !com_module_ || !exe_module_) return outcome;
  // A nonzero result means the workspace was not obtained, so this path returns without releasing
  // it. Every path after this must end with the matching call with 0.
  if (use_tavrix_(2) != 0) {
    outcome.kind = ComputeOutcome::Kind::Busy;
    return outcome;
  }
  InsertOutputKeys();

  if (source.size() > kMaxSourceLength) {
    // Too long to compile whole: refused, never cut.
    outcome.code = 39;
    // Marks the part beyond the limit: a source of 100,500 characters gives begin 99,999 and end
    // 100,499. The module number stays 0 in the failure line.
    outcome.begin = static_cast<int32_t>(kMaxSourceLength);
    outcome.end = static_cast<int32_t>(source.size()) - 1;
  } else {
    // The view need not end in a NUL, but ComModule takes no length and needs one; the copy
    // supplies it.
    const std::u16string buffer(source);
    void* module = nullptr;
    // The whole text is compiled: a NUL inside it must not end it.
    outcome.code = com_module_n_ ? com_module_n_(buffer.c_str(), static_cast<int32_t>(buffer.size()),
                                                 &outcome.module_number, &module, &outcome.begin, &outcome.end)
                                 : com_module_(buffer.c_str(), &outcome.module_number, &module, &outcome.begin,
                                               &outcome.end);
    if (outcome.code == 0) {
      AppendResult(u"\r\n\r\n编译计算模块：" + Utf8ToUtf16(std::to_string(outcome.module_number)) +
                   u"，成功！\r\n");
      exe_module_(module, &OutputIntResult, &OutputRealResult, &OutputComplexResult);
      // Ran means the module was started and has returned. A run error does not change the
      // outcome; RunErrorPending tells of it.
      outcome.kind = ComputeOutcome::Kind::Ran;
      use_tavrix_(0);
      return outcome;
    }
  }
  AppendResult(u"\r\n\r\n编译计算模块：" + Utf8ToUtf16(std::to_string(outcome.module_number)) +
               u"，失败！\r\n");
  AppendResult(CompileErrorText(outcome.code));
  outcome.kind = ComputeOutcome::Kind::CompileFailed;
  use_tavrix_(0);
  return outcome;
}

bool EngineHost::RunErrorPending() const {
  TvxTestRunErr test = test_run_err_.load();
  return test && test() != 0;
}

void EngineHost::InterruptRun() {
  TvxTestRunErr test = test_run_err_.load();
  TvxSetRunErr set = set_run_err_.load();
  // An error already pending is kept, so the interruption does not replace the first cause. The
  // pointers are copied to locals so that the test and the call use the same values.
  if (test && set && test() == 0) set(kInterruptLevel, kInterruptName, 0, 0, nullptr);
}

}  // namespace numora
