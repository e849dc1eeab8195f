#pragma once

class QCoreApplication;

// Qt's own texts (the standard buttons, the file dialogs, Qt's messages) in Russian: the
// translations of the Qt base module ("qtbase_ru", Debian's qt6-translations-l10n) from
// Qt's translations folder are installed into the application, which keeps them. False
// when they are not installed on this machine (the texts then stay English).
bool УстановитьПереводыQt(QCoreApplication& application);
