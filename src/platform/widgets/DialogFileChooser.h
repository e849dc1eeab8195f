/*
 * Declares the choice of files and folders through modal dialogs, where a cancelled dialog gives
 * no value.
 */
#pragma once

#include "platform/FileChooser.h"

// File and folder choice through Qt's file dialogs over the active window.
class DialogFileChooser final : public FileChooser {
public:
    std::optional<QString> openFile(const QString& title, const QString& folder, const QString& filter) override;
    std::optional<QStringList> openFiles(const QString& title, const QString& folder, const QString& filter) override;
    std::optional<QString> saveFile(const QString& title, const QString& suggested, const QString& filter) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& folder) override;
    // filterIndex counts the filters from 1: it selects the starting one when within range, and is
    // rewritten only when a file is chosen.
    std::optional<QString> openFileWithFilter(const QString& title, const QString& folder, const QString& startName,
                                              const QString& filter, int& filterIndex) override;
};
