#include "platform/text_order.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace numora {
namespace {

// Sets QLocale's default for one test and puts the previous one back.
class LocaleScope {
 public:
  explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
  ~LocaleScope() { QLocale::setDefault(previous_); }

 private:
  QLocale previous_;
};

std::vector<std::string> Sorted(std::vector<std::string> texts) {
  SortByTextOrder(texts);
  return texts;
}

TEST(TextOrderTest, TheLocalesCollation) {
  using Texts = std::vector<std::string>;
  const Texts names = {"张三", "李四", "王五", "Zeta", "apple", "赵六"};
  const struct {
    QLocale locale;
    Texts texts;
    Texts expected;
  } cases[] = {
      // Chinese by pinyin (li, wang, zhang, zhao), and before Latin letters.
      {QLocale(QLocale::Chinese, QLocale::China), names, {"李四", "王五", "张三", "赵六", "apple", "Zeta"}},
      // No Chinese order in English: the characters' own order.
      {QLocale(QLocale::English, QLocale::UnitedStates), names, {"apple", "Zeta", "张三", "李四", "王五", "赵六"}},
      // Accents after the plain letter, case ignored, digits as characters.
      {QLocale(QLocale::English, QLocale::UnitedStates),
       {"éclair", "Eagle", "eclair", "10", "9", "B"},
       {"10", "9", "B", "Eagle", "eclair", "éclair"}},
      // The C locale has no collation: code points of the case-folded texts.
      {QLocale::c(), {"éclair", "Eagle", "_x", "Zeta", "李四", "张三"}, {"_x", "Eagle", "Zeta", "éclair", "张三", "李四"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString());
    LocaleScope scope(c.locale);
    EXPECT_EQ(Sorted(c.texts), c.expected);
  }
}

TEST(TextOrderTest, EqualTextsKeepTheirOrder) {
  for (const QLocale& locale : {QLocale(QLocale::Chinese, QLocale::China), QLocale(QLocale::English), QLocale::c()}) {
    SCOPED_TRACE(locale.name().toStdString());
    LocaleScope scope(locale);
    EXPECT_EQ(Sorted({"b", "A", "B", "a", "", "b"}), (std::vector<std::string>{"", "A", "a", "b", "B", "b"}));
    QStringList lines = {"x", "X", "w"};
    SortByTextOrder(lines);
    EXPECT_EQ(lines, (QStringList{"w", "x", "X"}));
    EXPECT_EQ(TextOrder({}), std::vector<std::size_t>{});
  }
}

}  // namespace
}  // namespace numora
