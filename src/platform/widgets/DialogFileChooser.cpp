#include "platform/widgets/DialogFileChooser.h"

#include <QApplication>
#include <QFileDialog>

namespace {

std::optional<QString> orCancelled(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

}  // namespace

std::optional<QString> DialogFileChooser::openFile(const QString& title, const QString& folder, const QString& filter) {
    return orCancelled(QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filter));
}

std::optional<QStringList> DialogFileChooser::openFiles(const QString& title, const QString& folder,
                                                        const QString& filter) {
    QStringList files = QFileDialog::getOpenFileNames(QApplication::activeWindow(), title, folder, filter);
    if (files.isEmpty())
        return std::nullopt;
    return files;
}

std::optional<QString> DialogFileChooser::saveFile(const QString& title, const QString& suggested,
                                                   const QString& filter) {
    return orCancelled(QFileDialog::getSaveFileName(QApplication::activeWindow(), title, suggested, filter));
}

std::optional<QString> DialogFileChooser::chooseFolder(const QString& title, const QString& folder) {
    return orCancelled(QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, folder));
}
