#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "platform/Service.h"

// File and folder choice. Logic asks the chooser, which is a Qt dialog in the program
// and a script in the tests. Filters are in Qt's form ("Планы (*.vmr);;Все файлы (*)");
// `filterFromWindowsForm` converts the "Описание|*.vmr|..." form of the old dialogs.
class FileChooser {
public:
    virtual ~FileChooser() = default;

    // A file to open; nothing when the user cancelled.
    virtual std::optional<QString> openFile(const QString& title, const QString& folder, const QString& filter) = 0;
    // Several files to open; nothing when the user cancelled.
    virtual std::optional<QStringList> openFiles(const QString& title, const QString& folder,
                                                 const QString& filter) = 0;
    // A file to save into; `suggested` is a path or a name in `folder`.
    virtual std::optional<QString> saveFile(const QString& title, const QString& suggested,
                                            const QString& filter) = 0;
    // A folder; `folder` is selected when the chooser opens.
    virtual std::optional<QString> chooseFolder(const QString& title, const QString& folder) = 0;
    // A file to open starting on `startName` in `folder`, with the filters' choice in and out:
    // `filterIndex` (from 1) names the filter the chooser opens on and receives the one the
    // user left it on. By default the plain open choice, the index unchanged.
    virtual std::optional<QString> openFileWithFilter(const QString& title, const QString& folder,
                                                      const QString& startName, const QString& filter,
                                                      int& filterIndex);
};

// The chooser the program uses (Service<FileChooser>). Until one is installed every choice is
// cancelled.
template <>
FileChooser& Service<FileChooser>::fallback();
inline FileChooser& fileChooser() { return Service<FileChooser>::get(); }

// "Планы межевания|*.vmr|Все файлы|*.*" -> "Планы межевания (*.vmr);;Все файлы (*.*)".
QString filterFromWindowsForm(const QString& windowsFilter);
