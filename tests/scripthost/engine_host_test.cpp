// Loading and unloading the engine and the extension libraries.
#include "scripthost/engine_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "host_fixture.h"
#include "platform/scripted_ui.h"
#include "scripthost/extension_list.h"

namespace numora {
namespace {

using namespace extension_list;
using hosttest::Probe;
using hosttest::ProbeTexts;

GridDocument NewList() { return GridDocument(kColCount, kInitialRowCount); }

TEST(EngineLoadTest, FailuresShowOneMessageAndLeaveNothingLoaded) {
  const struct {
    const char* name;
    bool kernel;  // the real kernel (or a probe in its place, or nothing)
    bool kernel_present;
    bool module_library;  // the real module library (or a refusing probe)
    bool module_present;
    std::string_view message;
  } cases[] = {
      {"both missing", true, false, true, false, kEnginesMissing},
      {"module library missing", true, true, true, false, kEnginesMissing},
      {"kernel missing", true, false, true, true, kEnginesMissing},
      {"kernel without exports", false, true, true, true, kKernelExportsMissing},
      {"module library refuses", true, true, false, true, kModuleLibraryInitFailed},
  };
  {
    // A run first: the kernel that ran stays mapped in the process (its
    // thread's stack is released only when the thread ends), and a later
    // folder must not be taken for this one.
    hosttest::ProgramFolder folder;
    folder.AddEngine();
    GridDocument list = NewList();
    ScriptedUi ui;
    ScopedUi installed(ui);
    EngineHost host(list);
    ASSERT_TRUE(host.LoadSequence());
    EXPECT_EQ(host.CompileAndRun(u"1;").kind, ComputeOutcome::Kind::Ran);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hosttest::ProgramFolder folder;
    if (c.kernel_present) {
      if (c.kernel)
        folder.AddKernel();
      else
        folder.AddProbe(Probe::Accept, "tavrix32w.dll");
    }
    if (c.module_present) {
      if (c.module_library)
        folder.AddModuleLibrary();
      else
        folder.AddProbe(Probe::Refuse, "MTavrix32w.dll");
    }
    GridDocument list = NewList();
    ScriptedUi ui;
    ScopedUi installed(ui);
    ui.ExpectMessage(std::string(c.message), "Numora");
    EngineHost host(list);
    EXPECT_FALSE(host.LoadSequence());
    EXPECT_TRUE(ui.Verify());
    EXPECT_EQ(host.EngineModule(), nullptr);
    EXPECT_EQ(host.ModuleLibrary(), nullptr);
    host.UnloadSequence();  // nothing to do, nothing shown
    EXPECT_EQ(host.CompileAndRun(u"1;").kind, ComputeOutcome::Kind::NoEngine);
  }
}

TEST(EngineLoadTest, EnginesAreFoundInTheProgramFolderOnly) {
  // The names are looked up without regard to case; the current folder is
  // never used or changed.
  hosttest::ProgramFolder folder;
  folder.Link(NUMORA_BIN_DIR "/tavrix32w.dll", "TAVRIX32W.DLL");
  folder.AddModuleLibrary();
  const auto before = std::filesystem::current_path();
  GridDocument list = NewList();
  ScriptedUi ui;
  ScopedUi installed(ui);
  EngineHost host(list);
  ASSERT_TRUE(host.LoadSequence());
  EXPECT_EQ(std::filesystem::current_path(), before);
  EXPECT_EQ(host.QuitFlag(), 0);
  EXPECT_EQ(host.DllFolder(), folder.Dll().string());
  host.UnloadSequence();
  EXPECT_EQ(host.QuitFlag(), 1);
  EXPECT_FALSE(host.Loaded());
  host.UnloadSequence();  // a second close reaches nothing freed
}

class ExtensionLoadTest : public ::testing::Test {
 protected:
  ExtensionLoadTest() : installed_(ui_) { folder_.AddEngine(); }

  hosttest::ProgramFolder folder_;
  ScriptedUi ui_;
  ScopedUi installed_;
  GridDocument list_ = NewList();
};

TEST_F(ExtensionLoadTest, StatusesOfEveryKindOfRow) {
  folder_.AddProbe(Probe::Accept, "dll/a.dll");
  folder_.AddProbe(Probe::Accept, "dll/sub/a.dll");  // listed again by its name alone
  folder_.AddProbe(Probe::Refuse, "dll/refuse.dll");
  folder_.AddProbe(Probe::Plain, "dll/IMSL32.dll");
  folder_.AddProbe(Probe::Accept, "dll/QnImsl32W.dll");
  folder_.Link(folder_.Path() / "MTavrix32w.dll", "dll/mtavrix32w.dll");

  EngineHost host(list_);
  ASSERT_TRUE(host.LoadSequence());
  ASSERT_EQ(host.ListedCount(), 7);
  EXPECT_EQ(list_.RowCount(), 8);
  EXPECT_EQ(list_.Cell(kNameCol, 1), "QnData32W.dll");
  EXPECT_EQ(list_.Cell(kNameCol, 0), kNameHeader);
  EXPECT_EQ(list_.Cell(kStatusCol, 0), kStatusHeader);

  std::map<std::string, std::vector<std::string>> status_by_name;
  for (int row = 1; row <= 7; ++row) {
    EXPECT_EQ(list_.Cell(kNumberCol, row), std::to_string(row));
    status_by_name[list_.Cell(kNameCol, row)].push_back(list_.Cell(kStatusCol, row));
  }
  using V = std::vector<std::string>;
  const std::string ok(kLoaded);
  EXPECT_EQ(status_by_name["QnData32W.dll"], V{ok});
  EXPECT_EQ(status_by_name["a.dll"], (V{ok, ok}));
  EXPECT_EQ(status_by_name["refuse.dll"], V{std::string(kInitFailed)});
  EXPECT_EQ(status_by_name["imsl32.dll"], V{std::string(kNotALibrary)});
  EXPECT_EQ(status_by_name["qnimsl32w.dll"], V{ok});
  EXPECT_EQ(status_by_name["mtavrix32w.dll"], V{ok});  // the module library: not called

  // Kept: the data extension, a.dll once, qnimsl32w.dll.
  EXPECT_EQ(host.ExtensionCount(), 3);
  V loads;
  V kept_in_order;
  for (const auto& e : hosttest::ProbeEvents()) {
    EXPECT_EQ(e.engine, host.EngineModule());
    loads.push_back(e.text);
    if (e.text != "load refuse.dll (null)")
      kept_in_order.push_back("unload " + e.text.substr(5, e.text.find(' ', 5) - 5));
  }
  std::sort(loads.begin(), loads.end());
  // The file is found whatever the case of its listed name.
  EXPECT_EQ(loads, (V{"load QnImsl32W.dll dll\\IMSL32.dll", "load a.dll (null)", "load refuse.dll (null)"}));

  // Unloading calls the kept ones, last first.
  hosttest::ProbeEvents().clear();
  host.UnloadExtensions();
  EXPECT_EQ(host.ExtensionCount(), 0);
  std::reverse(kept_in_order.begin(), kept_in_order.end());
  EXPECT_EQ(ProbeTexts(), kept_in_order);
}

TEST_F(ExtensionLoadTest, DataExtensionMovesToRowOneWithItsParameter) {
  for (const char* name : {"dll/b.dll", "dll/c.dll", "dll/d.dll"}) folder_.AddProbe(Probe::Accept, name);
  EngineHost host(list_);
  ASSERT_TRUE(host.LoadSequence());
  EXPECT_EQ(list_.Cell(kNameCol, 1), "QnData32W.dll");
  EXPECT_EQ(list_.Cell(kStatusCol, 1), kLoaded);
  // The data extension was loaded first: every probe sees its keys.
  EXPECT_EQ(hosttest::ProbeEvents().size(), 3u);

  // A parameter typed for the row of the data extension moves with it; typed
  // names with a path are refused.
  list_.SetCell(kNameCol, 2, "qndata32w.dll");
  list_.SetCell(kParameterCol, 2, "for data");
  list_.SetCell(kNameCol, 1, "b.dll");
  list_.SetCell(kParameterCol, 1, "for b");
  FixExtensionList(list_, 4);
  EXPECT_EQ(list_.Cell(kNameCol, 1), "QnData32W.dll");
  EXPECT_EQ(list_.Cell(kParameterCol, 1), "for data");
  EXPECT_EQ(list_.Cell(kNameCol, 2), "b.dll");
  EXPECT_EQ(list_.Cell(kParameterCol, 2), "for b");

  list_.SetCell(kNameCol, 3, "../dll/c.dll");
  list_.SetCell(kNameCol, 4, "/usr/lib/c.dll");
  hosttest::ProbeEvents().clear();
  host.LoadExtensions();
  EXPECT_EQ(list_.Cell(kStatusCol, 3), kLoadFailed);
  EXPECT_EQ(list_.Cell(kStatusCol, 4), kLoadFailed);
  const std::vector<std::string> events = ProbeTexts();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(std::count_if(events.begin(), events.begin() + 3,
                          [](const std::string& e) { return e.starts_with("unload "); }),
            3);
  EXPECT_EQ(events[3], "load b.dll for b");
  EXPECT_EQ(host.ExtensionCount(), 2);
}

TEST_F(ExtensionLoadTest, AtMostTwentyAreKeptAndLaterRowsKeepTheirStatus) {
  for (int i = 0; i < 22; ++i) folder_.AddProbe(Probe::Accept, "dll/p" + std::to_string(100 + i) + ".dll");
  EngineHost host(list_);
  ASSERT_TRUE(host.LoadSequence());
  ASSERT_EQ(host.ListedCount(), 23);
  EXPECT_EQ(host.ExtensionCount(), kMaxExtensions);
  EXPECT_EQ(hosttest::ProbeEvents().size(), 19u);  // the data extension is the 20th

  for (int row = 1; row <= 23; ++row) list_.SetCell(kStatusCol, row, "old");
  host.LoadExtensions();
  for (int row = 1; row <= 20; ++row) EXPECT_EQ(list_.Cell(kStatusCol, row), kLoaded) << row;
  for (int row = 21; row <= 23; ++row) EXPECT_EQ(list_.Cell(kStatusCol, row), "old") << row;
}

TEST_F(ExtensionLoadTest, ReinitUnloadsEverythingAndLoadsAgain) {
  folder_.AddProbe(Probe::Accept, "dll/a.dll");
  EngineHost host(list_);
  ASSERT_TRUE(host.LoadSequence());
  hosttest::ProbeEvents().clear();
  ASSERT_TRUE(host.ReinitEngine());
  EXPECT_EQ(ProbeTexts(), (std::vector<std::string>{"unload a.dll", "load a.dll (null)"}));
  EXPECT_EQ(host.ExtensionCount(), 2);
}

}  // namespace
}  // namespace numora
