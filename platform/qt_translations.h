// Qt's own texts (file dialogs, standard buttons, context menus) in Chinese,
// as the rest of the program.
#pragma once

class QCoreApplication;

namespace numora {

// Installs Qt's translations for the system's Chinese locale (zh_TW and
// the like keep theirs), Simplified Chinese for any other locale. Returns
// false when no translation file was found; Qt's texts then stay English.
bool InstallQtTranslations(QCoreApplication& app);

}  // namespace numora
