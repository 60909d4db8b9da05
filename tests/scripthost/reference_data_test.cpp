// The script window's reference data: record and example parsing, the
// example index file, and the data the window ships with.
#include "scripthost/reference_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "extensions/math/math_tables.h"
#include "extensions/plot2d/plot_keywords.h"
#include "platform/code_page.h"
#include "platform/utf16_convert.h"
#include "scripthost/extension_list.h"
#include "scripthost/reference_texts.h"

namespace numora {
namespace {

TEST(ReferenceRecords, FieldsBetweenMarksKeepTheirTabs) {
  const auto records = ParseReferenceRecords(
      "ignored $x$ @\t$\tF()\t$\t$short$\t$long$\t@ between, ignored @$a$$$$b$$c$$d$$e$$f$@ tail "
      "@$unclosed$");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].fields[0], "");
  EXPECT_EQ(records[0].Keyword(), "\tF()\t");
  EXPECT_EQ(records[0].Short(), "short");
  EXPECT_EQ(records[0].Long(), "long");
  // Empty fields take no place; a sixth field is dropped.
  EXPECT_EQ(records[1].fields[1], "a");
  EXPECT_EQ(records[1].fields[2], "b");
  EXPECT_EQ(records[1].fields[5], "e");

  std::string many;
  for (int i = 0; i < kMaxReferenceRecords + 5; ++i) many += "@$k$@";
  EXPECT_EQ(ParseReferenceRecords(many).size(), static_cast<size_t>(kMaxReferenceRecords));
}

TEST(ReferenceExamples, TrimmedTextsJoinedThenSplitAtMarks) {
  // The first text's closing mark and the second's opening one meet once
  // both are trimmed.
  const auto examples = ParseExamples("  $//1\nf(x)=x;\n$$$  \n", "\n $//2\ng(x)=x;$ ");
  ASSERT_EQ(examples.size(), 2u);
  EXPECT_EQ(examples[0], "//1\nf(x)=x;\n");
  EXPECT_EQ(examples[1], "//2\ng(x)=x;");
  EXPECT_EQ(ExampleText(examples, 2), "//2\ng(x)=x;");
  for (std::optional<int> missing : {std::optional<int>(), std::optional<int>(0), std::optional<int>(3)})
    EXPECT_FALSE(ExampleText(examples, missing));
}

class ExampleIndexTest : public ::testing::Test {
 protected:
  ExampleIndexTest()
      : path_(std::filesystem::temp_directory_path() / ("numora_lz_" + std::to_string(::getpid()))) {}
  ~ExampleIndexTest() override { std::filesystem::remove(path_); }
  std::filesystem::path path_;
};

TEST_F(ExampleIndexTest, ReadsCaptionsHintsAndNumbers) {
  ExampleIndex index(path_.string());
  EXPECT_FALSE(index.Exists());
  index.Write("[甲]\ns1=甲\ns2=2\ns3=双击可以使用该例子\n[乙]\ns1=乙的标题\ns2=x\n[Ex]\ns2=3\n[ex]\ns2=4\n");
  ASSERT_TRUE(index.Exists());
  index.Read();
  // Read once: what the lookups see does not change with the file.
  std::filesystem::remove(path_);
  EXPECT_EQ(index.Captions(), (std::vector<std::string>{"甲", "乙的标题", ""}));
  EXPECT_EQ(index.Hint("甲"), "双击可以使用该例子");
  EXPECT_EQ(index.Hint("丙"), "");
  EXPECT_EQ(index.ExampleNumber("甲"), 2);
  EXPECT_FALSE(index.ExampleNumber("乙"));
  EXPECT_FALSE(index.ExampleNumber("丙"));
  EXPECT_EQ(index.ExampleNumber(" EX "), 3);  // as the INI lookups: the first of the name, any case
}

// Capped as the settings file is: a larger file is refused before it is
// read, with a message.
TEST_F(ExampleIndexTest, AnIndexBeyondItsCapIsNotRead) {
  ExampleIndex index(path_.string());
  std::string text = "[A]\ns1=A\ns2=1\n";  // ASCII: the same bytes in every code page
  text.resize(kMaxExampleIndexBytes, ';');
  index.Write(text);
  index.Read();
  EXPECT_EQ(index.Captions(), std::vector<std::string>{"A"});
  text += "\n";
  index.Write(text);
  ExampleIndex larger(path_.string());
  try {
    larger.Read();
    ADD_FAILURE() << "read";
  } catch (const ExampleIndexTooLargeError& e) {
    EXPECT_EQ(std::string(e.what()),
              "例子索引文件太大（超过 64 KB），没有读取其中的例子，也没有改写它：" + path_.string());
  }
  EXPECT_FALSE(larger.IsRead());
  EXPECT_TRUE(larger.Captions().empty());
}

TEST(ShippedReferenceData, RecordsAndExamplesAreWhole) {
  for (std::string_view text : {kFunctionRecordsText, kOperatorRecordsText}) {
    const auto records = ParseReferenceRecords(text);
    EXPECT_GT(records.size(), 20u);
    std::set<std::string> keywords;
    for (const ReferenceRecord& r : records) {
      EXPECT_FALSE(TrimText(r.Keyword()).empty());
      EXPECT_FALSE(r.Short().empty()) << r.Keyword();
      EXPECT_FALSE(r.Long().empty()) << r.Keyword();
      EXPECT_TRUE(r.fields[4].empty()) << r.Keyword();
      EXPECT_TRUE(keywords.insert(TrimText(r.Keyword())).second) << "twice: " << r.Keyword();
    }
  }
  const auto operators = ParseReferenceRecords(kOperatorRecordsText);
  EXPECT_EQ(operators[0].Keyword(), "F()");
  EXPECT_EQ(operators[0].Long(), "没有使用任何变量，称无参表达式");
  EXPECT_EQ(operators[1].Keyword(), "F(a,b)");
  EXPECT_EQ(operators[1].Short(), "定义了两个自变量a和b");

  // Each example starts with the comment naming its number.
  const auto examples = ParseExamples(kExamplesText, kMoreExamplesText);
  ASSERT_GE(examples.size(), 10u);
  for (size_t k = 0; k < examples.size(); ++k)
    EXPECT_EQ(examples[k].rfind("//" + std::to_string(k + 1) + "\n", 0), 0u) << examples[k];
}

// Every script function of the math and qn2d modules has its record and is
// used by at least one example; every Plot keyword has a record or is named
// in one.
TEST(ShippedReferenceData, EveryModuleFunctionHasItsRecordAndAnExample) {
  const auto records = ParseReferenceRecords(kFunctionRecordsText);
  std::set<std::string> keywords;
  std::string descriptions;
  for (const ReferenceRecord& r : records) {
    keywords.insert(TrimText(r.Keyword()));
    descriptions += r.Long();
  }
  std::string all_examples;
  for (const std::string& e : ParseExamples(kExamplesText, kMoreExamplesText)) all_examples += e;

  std::vector<std::string> functions;
  for (const ext::FunctionEntry* f = math::kMathFunctions; f->name && *f->name; ++f)
    functions.push_back("math::" + Utf16ToUtf8(f->name));
  ASSERT_EQ(functions.size(), 40u);
  // The functions QN2D32W registers.
  for (const char* name : {"FunTimer", "Plot", "PlotExe", "RGB"}) functions.push_back(std::string("qn2d::") + name);
  for (const std::string& name : functions) {
    EXPECT_TRUE(keywords.count(name)) << name;
    EXPECT_NE(all_examples.find(name + "("), std::string::npos) << name;
  }

  for (const plot2d::NamedValue& c : plot2d::PlotConstants()) {
    const std::string name = Utf16ToUtf8(c.name);
    if (name[0] == 'I' || name[0] == 'A')
      EXPECT_TRUE(keywords.count("qn2d::" + name)) << name;
    else
      EXPECT_NE(descriptions.find(name), std::string::npos) << name;
  }
}

TEST_F(ExampleIndexTest, TheDefaultIndexNamesEveryExampleOnce) {
  ExampleIndex index(path_.string());
  index.Write(kDefaultExampleIndexText);
  index.Read();
  const auto examples = ParseExamples(kExamplesText, kMoreExamplesText);
  const std::vector<std::string> captions = index.Captions();
  ASSERT_EQ(captions.size(), examples.size());
  std::set<int> numbers;
  for (const std::string& caption : captions) {
    // The list shows s1 and looks the entry up by it: it names its section.
    EXPECT_EQ(index.Hint(caption).rfind("双击可以使用该例子", 0), 0u) << caption;
    const std::optional<int> number = index.ExampleNumber(caption);
    ASSERT_TRUE(number) << caption;
    EXPECT_TRUE(ExampleText(examples, number)) << caption;
    numbers.insert(*number);
  }
  EXPECT_EQ(numbers.size(), examples.size());
}

}  // namespace
}  // namespace numora
