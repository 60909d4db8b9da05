// The engine host behind the script window: loads the outside engine (kernel
// and module library from the program folder) and the extension libraries of
// the "dll" folder, frees them again, and compiles and runs a script text,
// writing to the result pane (result_output.h).
//
// Loading, unloading and the extension list belong to the GUI thread;
// CompileAndRun runs on the thread that runs scripts while the window waits;
// the watchdog thread only reads Computing() and calls TestRunErr and
// InterruptRun.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "outside/engine/abi.h"
#include "platform/grid_document.h"
#include "scripthost/evaluation_watch.h"

namespace numora {

inline constexpr std::string_view kKernelFile = "tavrix32w.dll";
inline constexpr std::string_view kModuleLibraryFile = "MTavrix32w.dll";
inline constexpr std::string_view kEnginesMissing =
    "找不到动态库Tavrix32W.dll和MTavrix32W.dll，请将这两个库放到Windows的搜索路径内！";
inline constexpr std::string_view kKernelExportsMissing = "tavrix32.dll中没有有效的输出函数！";
inline constexpr std::string_view kKernelInitFailed = "tavrix32.dll初始化失败！";
inline constexpr std::string_view kModuleLibraryInitFailed = "MTavrix32W.dll初始化失败！";
inline constexpr int kMaxExtensions = 20;
// The longest source handed to the compiler, in UTF-16 characters.
inline constexpr std::size_t kMaxSourceLength = 99'999;
// The error the watchdog sets when the user interrupts a run.
inline constexpr int32_t kInterruptLevel = 6;
inline constexpr const char16_t* kInterruptName = u"用户中断了Tavrix运行。";

struct ComputeOutcome {
  enum class Kind {
    NoEngine,       // nothing loaded, or the module library gave no keys
    Busy,           // the workspace is in use elsewhere: nothing happened
    CompileFailed,  // code, begin, end tell what and where (UTF-16 positions, -1 none)
    Ran,
  };
  Kind kind = Kind::NoEngine;
  int32_t module_number = 0;
  int32_t code = 0;
  int32_t begin = -1;
  int32_t end = -1;
};

class EngineHost {
 public:
  // `list` is the extension list (extension_list.h); it outlives the host.
  explicit EngineHost(GridDocument& list);
  ~EngineHost();  // unloads what is loaded
  EngineHost(const EngineHost&) = delete;
  EngineHost& operator=(const EngineHost&) = delete;

  // The load sequence up to loading the extensions; false (after its message)
  // when the engine could not be loaded, with nothing left loaded.
  bool LoadSequence();
  // Frees the extensions, the module library and the kernel (nothing when
  // the engine is not loaded).
  void UnloadSequence();
  // "初始化": unload when loaded, then load again.
  bool ReinitEngine();

  // Unloads the extensions, then loads the listed libraries in list order,
  // at most kMaxExtensions, writing each row's status.
  void LoadExtensions();
  // Calls every kept library's entry with the unload flag, last first, and
  // frees it.
  void UnloadExtensions();

  // The compute command's work on the engine: takes the workspace, compiles
  // the source, appends the compile line (and on failure the code's text) to
  // the result pane, runs the module, releases the workspace. A source longer
  // than kMaxSourceLength is refused as code 39 without compiling.
  ComputeOutcome CompileAndRun(std::u16string_view source);

  // Evaluations outside a run (the plot library's timers and dialogs, through
  // the key "QnEvalWatch"): watched with the run's time limit and
  // interrupted past it. EndEvaluation is true when it was interrupted.
  void BeginEvaluation();
  bool EndEvaluation();

  // True while a run error is pending (false without an engine).
  bool RunErrorPending() const;
  // Stops the running script with the interruption error, unless an error is
  // already pending.
  void InterruptRun();

  std::atomic<int32_t>& Computing() { return computing_; }
  std::atomic<int32_t>& WatchdogRunning() { return watchdog_running_; }
  int32_t TimeLimitSeconds() const { return time_limit_seconds_.load(); }
  void SetTimeLimitSeconds(int32_t seconds) { time_limit_seconds_.store(seconds); }

  bool Loaded() const { return engine_module_ != nullptr; }
  void* EngineModule() const { return engine_module_; }
  void* ModuleLibrary() const { return module_library_; }
  int ExtensionCount() const { return extension_count_; }
  const std::string& DllFolder() const { return dll_folder_; }
  int ListedCount() const { return listed_count_; }
  uint8_t QuitFlag() const { return quit_flag_; }

 private:
  void FreeBoth();
  void InsertOutputKeys();
  void ListExtensions();

  GridDocument& list_;
  void* engine_module_ = nullptr;
  void* module_library_ = nullptr;
  TvxInitTavrix init_tavrix_ = nullptr;
  TvxFreeTavrix free_tavrix_ = nullptr;
  TvxSearchKey search_key_ = nullptr;
  TvxInsertKey insert_key_ = nullptr;
  TvxLibraryEntry module_entry_ = nullptr;
  std::atomic<TvxSetRunErr> set_run_err_{nullptr};
  std::atomic<TvxTestRunErr> test_run_err_{nullptr};
  TvxUseTavrix use_tavrix_ = nullptr;
  TvxComModule com_module_ = nullptr;
  TvxComModuleN com_module_n_ = nullptr;  // the whole text, NULs included
  TvxExeModule exe_module_ = nullptr;
  uint8_t quit_flag_ = 0;
  void* extension_handles_[kMaxExtensions] = {};
  int extension_count_ = 0;
  std::string dll_folder_;
  int listed_count_ = 0;
  std::atomic<int32_t> computing_{0};
  std::atomic<int32_t> watchdog_running_{0};
  std::atomic<int32_t> time_limit_seconds_{10};
  EvaluationWatch evaluation_watch_;
};

}  // namespace numora
