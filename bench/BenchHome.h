#pragma once

// A benchmark's throwaway home: the data folder, the settings file and the program folder
// in a temporary folder that lives as long as the program, and the description tables of
// generation 8 made current. Returns the folder.

#include <QFile>
#include <QTemporaryDir>

#include "model/DescriptionBuilder.h"
#include "model/GenerationSwitch.h"
#include "model/XmlVersion.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"

inline QString ДомБенчмаркаСОписаниями() {
    static QTemporaryDir folder;
    const QString root = folder.path();
    // Nothing of the user's: settings, recent documents and the program folder are throwaway.
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/data")));
    SettingsStore::useFile(root + QStringLiteral("/tessera.ini"));
    Paths::setDataRoot(root);
    УстановитьВерсиюXML(8);
    ЗагрузитьОписанияРазделов(root);
    ИзменитьВерсиюXML();
    return root;
}
