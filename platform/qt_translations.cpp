/*
 * Picks a Chinese locale, loads Qt's base texts for it and installs them through a translator that
 * has the application as its parent.
 */
#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace numora {

bool InstallQtTranslations(QCoreApplication& app) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  const QLocale system = QLocale::system();
  const QLocale locale = system.language() == QLocale::Chinese ? system : QLocale(QLocale::Chinese, QLocale::China);
  auto* translator = new QTranslator(&app);
  // The second try serves a Chinese variant for which no file exists.
  if (!translator->load(locale, "qtbase", "_", folder) &&
      !translator->load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_", folder)) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace numora
