// The engine as the host loads it, for the tests and benchmarks that run
// scripts on the real libraries: the kernel, the module library and the data
// extension from the build folder (NUMORA_BIN_DIR, NUMORA_DLL_DIR), then any
// further extension libraries, each opened by absolute path and started
// through its entry, with the keys the host inserts. Going, it stops them in
// the reverse order, frees the kernel's state and closes them.
//
// No test framework here: a test checks Failure() (or the start results),
// a benchmark skips when the session is not ready.
#pragma once

#include <dlfcn.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "outside/engine/abi.h"

namespace numora {

// One library of the engine's, or one that plugs into it, opened by absolute
// path; started through its entry into a kernel, stopped when it goes unless
// stopped already, then closed.
class EngineLibrary {
 public:
  explicit EngineLibrary(const std::string& path)
      : path_(path), handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) {
      const char* why = dlerror();
      error_ = path + ": " + (why ? why : "not opened");
    }
  }
  ~EngineLibrary() {
    if (started_) Stop();
    if (handle_) dlclose(handle_);
  }
  EngineLibrary(const EngineLibrary&) = delete;
  EngineLibrary& operator=(const EngineLibrary&) = delete;

  bool Opened() const { return handle_ != nullptr; }
  const std::string& Error() const { return error_; }
  void* Handle() const { return handle_; }
  TvxLibraryEntry Entry() const {
    return handle_ ? reinterpret_cast<TvxLibraryEntry>(dlsym(handle_, "QnDll32W")) : nullptr;
  }

  // The entry's answer to loading into `kernel` (0 = refused, or no entry).
  int32_t Start(void* kernel) {
    const TvxLibraryEntry entry = Entry();
    if (!entry || !kernel) return 0;
    kernel_ = kernel;
    started_ = true;
    return entry(kernel, 1, nullptr);
  }
  // The entry's answer to unloading; 0 when it was not started.
  int32_t Stop() {
    if (!started_) return 0;
    started_ = false;
    return Entry()(kernel_, 0, nullptr);
  }

 private:
  std::string path_;
  void* handle_ = nullptr;
  void* kernel_ = nullptr;
  bool started_ = false;
  std::string error_;
};

struct EngineSetup {
  bool module_library = true;
  bool data_extension = true;
  // False leaves the data extension opened but not started (StartData()).
  bool start_data = true;
  // Started after the data extension, in this order.
  std::vector<std::string> extensions;
  // The output sink ("QnMessage") and the message box ("QnMessageBox"), when given.
  TvxMessageSink output = nullptr;
  void* message_box = nullptr;
};

class EngineSession {
 public:
  explicit EngineSession(const EngineSetup& setup = {}) {
    kernel_ = std::make_unique<EngineLibrary>(NUMORA_BIN_DIR "/tavrix32w.dll");
    if (!kernel_->Opened()) {
      Fail(kernel_->Error());
      return;
    }
    const auto init = Export<TvxInitTavrix>("InitTavrix");
    insert_key = Export<TvxInsertKey>("InsertKey");
    search_key = Export<TvxSearchKey>("SearchKey");
    free_ = Export<TvxFreeTavrix>("FreeTavrix");
    if (!init || !insert_key || !search_key || !free_) {
      Fail("the kernel lacks its exports");
      return;
    }
    if (init() != 1) Fail("InitTavrix");
    insert_key("MQN_Quit", 7, TVX_KEY_ENTRY, &quit_flag, 0, nullptr);
    if (setup.output)
      insert_key("QnMessage", 9, TVX_KEY_SINK, reinterpret_cast<void*>(setup.output), 0, nullptr);
    if (setup.message_box) insert_key("QnMessageBox", 12, TVX_KEY_ENTRY, setup.message_box, 0, nullptr);

    if (setup.module_library) {
      module_ = Open(NUMORA_BIN_DIR "/MTavrix32w.dll");
      if (module_ && module_->Start(Kernel()) == 0) Fail("the module library refused to load");
      use = Key<TvxUseTavrix>("UseTavrix");
      com = Key<TvxComModule>("ComModule");
      com_n = Key<TvxComModuleN>("ComModuleN");
      exe = Key<TvxExeModule>("ExeModule");
      if (!use || !com || !com_n || !exe) Fail("the module library's keys are missing");
    }
    if (setup.data_extension) {
      data_ = Open(NUMORA_DLL_DIR "/QnData32W.dll");
      if (data_ && setup.start_data && StartData() == 0) Fail("the data extension refused to load");
    }
    for (const std::string& path : setup.extensions) {
      extensions_.push_back(std::make_unique<EngineLibrary>(path));
      EngineLibrary& lib = *extensions_.back();
      if (!lib.Opened()) {
        Fail(lib.Error());
        starts_.push_back(0);
        continue;
      }
      starts_.push_back(lib.Start(Kernel()));
    }
  }

  ~EngineSession() {
    quit_flag = 1;
    for (auto it = extensions_.rbegin(); it != extensions_.rend(); ++it) (*it)->Stop();
    if (data_) data_->Stop();
    if (module_) module_->Stop();
    if (free_) free_();
    extensions_.clear();
    data_.reset();
    module_.reset();
    kernel_.reset();
  }

  EngineSession(const EngineSession&) = delete;
  EngineSession& operator=(const EngineSession&) = delete;

  // What went wrong while starting; empty when nothing did. An extension
  // that refused to load is no failure: see StartResult.
  const std::string& Failure() const { return failure_; }
  bool Ready() const { return failure_.empty(); }

  // The kernel's library handle, which every library's entry takes.
  void* Kernel() const { return kernel_ ? kernel_->Handle() : nullptr; }
  // The kernel's export `name` as abi.h types it; null when missing.
  template <typename F>
  F Export(const char* name) const {
    return Kernel() ? reinterpret_cast<F>(dlsym(Kernel(), name)) : nullptr;
  }
  // The value of an entry key (type -256); null when absent.
  template <typename F>
  F Key(const char* name) const {
    return search_key ? reinterpret_cast<F>(search_key(
                            name, static_cast<int32_t>(std::char_traits<char>::length(name)), TVX_KEY_ENTRY))
                      : nullptr;
  }

  EngineLibrary* ModuleLibrary() const { return module_.get(); }
  EngineLibrary* DataExtension() const { return data_.get(); }
  int32_t StartData() { return data_ ? data_->Start(Kernel()) : 0; }
  // The extension `i` of the setup, and its entry's answer to loading.
  EngineLibrary& Extension(size_t i) const { return *extensions_.at(i); }
  int32_t StartResult(size_t i) const { return starts_.at(i); }

  TvxInsertKey insert_key = nullptr;
  TvxSearchKey search_key = nullptr;
  TvxUseTavrix use = nullptr;
  TvxComModule com = nullptr;
  TvxComModuleN com_n = nullptr;
  TvxExeModule exe = nullptr;
  // The value of "MQN_Quit"; 1 once the session goes.
  uint8_t quit_flag = 0;

 private:
  std::unique_ptr<EngineLibrary> Open(const char* path) {
    auto lib = std::make_unique<EngineLibrary>(path);
    if (!lib->Opened()) {
      Fail(lib->Error());
      return nullptr;
    }
    return lib;
  }
  void Fail(const std::string& what) {
    if (failure_.empty()) failure_ = what;
  }

  std::unique_ptr<EngineLibrary> kernel_;
  std::unique_ptr<EngineLibrary> module_;
  std::unique_ptr<EngineLibrary> data_;
  std::vector<std::unique_ptr<EngineLibrary>> extensions_;
  std::vector<int32_t> starts_;
  TvxFreeTavrix free_ = nullptr;
  std::string failure_;
};

}  // namespace numora
