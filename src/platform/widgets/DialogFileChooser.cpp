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

std::optional<QString> DialogFileChooser::openFileWithFilter(const QString& title, const QString& folder,
                                                             const QString& startName, const QString& filter,
                                                             int& filterIndex) {
    QFileDialog dialog(QApplication::activeWindow(), title, folder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const QStringList filters = dialog.nameFilters();
    if (filterIndex >= 1 && filterIndex <= filters.size())
        dialog.selectNameFilter(filters[filterIndex - 1]);
    if (!startName.isEmpty())
        dialog.selectFile(startName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return dialog.selectedFiles().first();
}

std::optional<QString> DialogFileChooser::chooseFolder(const QString& title, const QString& folder) {
    return orCancelled(QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, folder));
}
