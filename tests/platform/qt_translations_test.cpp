#include "platform/qt_translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace numora {
namespace {

// Qt's own buttons and dialogs speak Chinese once the program has started.
TEST(QtTranslations, QtsOwnTextsAreChinese) {
  ASSERT_TRUE(InstallQtTranslations(*QCoreApplication::instance()));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "取消");
  EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QString("Look in:"));
}

}  // namespace
}  // namespace numora
