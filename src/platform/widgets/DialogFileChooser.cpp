#include <QAbstractItemModel>
#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <QShowEvent>
#include <QSplitter>
#include <QTreeView>

#include <algorithm>

#include "platform/widgets/DialogFileChooser.h"

namespace {

std::optional<QString> orCancelled(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

// Qt's file dialog shows a file's size and time in the system's locale: «Dec» and «KiB» where
// the system speaks "C", as many Linux installations do. The program speaks Russian whatever the
// system's locale, and so does its file dialog's list. Only the dialog's list: numbers the
// program reads and writes keep their own formats.
class РусскиеСведенияФайлов final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const QVariant shown = QIdentityProxyModel::data(index, role);
        auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || index.column() < колонкаРазмера || index.column() > колонкаВремени ||
            shown.toString().isEmpty())  // a folder's size
            return shown;
        const QLocale russian(QLocale::Russian, QLocale::Russia);
        const QModelIndex source = mapToSource(index);
        // A file's kind as the system's MIME database words it is English too: the file's
        // extension says it (a folder's kind comes from the translations).
        if (index.column() == колонкаВида) {
            if (files->isDir(source))
                return shown;
            const QString suffix = files->fileInfo(source).suffix().toUpper();
            return suffix.isEmpty() ? QStringLiteral("Файл") : QStringLiteral("Файл %1").arg(suffix);
        }
        if (index.column() == колонкаВремени)
            return russian.toString(files->lastModified(source), QLocale::ShortFormat);
        return размер(files->size(source));
    }

    // A size as the list shows it: under a kilobyte in bytes, the word agreeing with the number
    // («1 байт», «22 байта», «355 байт»; Qt's own word is «байты» for them all), else in KB, MB...
    static QString размер(qint64 bytes) {
        if (bytes < 0 || bytes >= 1024)
            return QLocale(QLocale::Russian, QLocale::Russia)
                .formattedDataSize(bytes, 2, QLocale::DataSizeTraditionalFormat);
        const qint64 last = bytes % 10, lastTwo = bytes % 100;
        const bool few = last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14);
        return QStringLiteral("%1 %2").arg(bytes).arg(few ? QStringLiteral("байта") : QStringLiteral("байт"));
    }

private:
    // The columns of QFileSystemModel: name, size, kind, time of the last change.
    static constexpr int колонкаРазмера = 1;
    static constexpr int колонкаВида = 2;
    static constexpr int колонкаВремени = 3;
};

// Qt's file dialog over the active window, its list in Russian (the list is set before anything
// is chosen in it).
class ДиалогФайлов final : public QFileDialog {
public:
    ДиалогФайлов(const QString& title, const QString& folder, const QString& filter = {})
        : QFileDialog(QApplication::activeWindow(), title, folder, filter) {
        setProxyModel(new РусскиеСведенияФайлов(this));
    }
    // The files chosen; none when the dialog was cancelled.
    QStringList выбранные() {
        if (exec() != QDialog::Accepted)
            return {};
        return selectedFiles();
    }

protected:
    // The detailed list: the columns of size, kind and time as wide as their Russian texts, the
    // name taking the rest; the dialog widened for them and for the longest name, within the screen.
    void showEvent(QShowEvent* event) override {
        QFileDialog::showEvent(event);
        auto* list = findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!list)
            return;
        QHeaderView* header = list->header();
        const QLocale russian(QLocale::Russian, QLocale::Russia);
        const QString widest[] = {russian.formattedDataSize(999 * 1024 * 1024, 2, QLocale::DataSizeTraditionalFormat),
                                  QStringLiteral("Файл XLSX"),
                                  russian.toString(QDateTime(QDate(2000, 12, 28), QTime(20, 58)), QLocale::ShortFormat)};
        const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) + 8;
        int others = 0;
        for (int column = 1; column <= 3; ++column) {
            const int needed = std::max(header->sectionSizeHint(column),
                                        list->fontMetrics().horizontalAdvance(widest[column - 1]) + margins);
            header->resizeSection(column, needed);
            others += needed;
        }
        // The room the dialog gains goes to the list, not to the places beside it; the name
        // column takes what the others leave.
        if (auto* split = findChild<QSplitter*>(QStringLiteral("splitter"))) {
            split->setStretchFactor(0, 0);
            split->setStretchFactor(1, 1);
        }
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        m_others = others;
        подогнатьИмена(*list);
        // The folder is listed after the dialog is up: the dialog widens once more for its
        // longest name when the listing is there.
        if (auto* files = qobject_cast<QFileSystemModel*>(proxyModel() ? proxyModel()->sourceModel() : nullptr);
            files && !m_listed)
            m_listed = connect(files, &QFileSystemModel::directoryLoaded, this, [this, list] {
                QTimer::singleShot(0, this, [this, list] { подогнатьИмена(*list); });
                disconnect(m_listed);
            });
    }

private:
    // The dialog widened, within the screen, until the name column holds the longest name the
    // list shows (220 pixels at least): a name is cut only where the screen has no room for it.
    void подогнатьИмена(const QTreeView& list) {
        int имя = 220;
        if (const QAbstractItemModel* model = list.model())
            for (int row = 0; row < model->rowCount(list.rootIndex()); ++row)
                имя = std::max(имя, list.sizeHintForIndex(model->index(row, 0, list.rootIndex())).width());
        if (const int missing = имя + m_others - list.viewport()->width(); missing > 0 && screen()) {
            const int frame = frameGeometry().width() - width();
            const int wider = std::min(width() + missing, screen()->availableGeometry().width() - frame);
            if (wider > width())
                resize(wider, height());
        }
    }

    int m_others = 0;
    QMetaObject::Connection m_listed;
};

}  // namespace

std::optional<QString> DialogFileChooser::openFile(const QString& title, const QString& folder, const QString& filter) {
    ДиалогФайлов dialog(title, folder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    return orCancelled(dialog.выбранные().value(0));
}

std::optional<QStringList> DialogFileChooser::openFiles(const QString& title, const QString& folder,
                                                        const QString& filter) {
    ДиалогФайлов dialog(title, folder, filter);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    QStringList files = dialog.выбранные();
    if (files.isEmpty())
        return std::nullopt;
    return files;
}

std::optional<QString> DialogFileChooser::saveFile(const QString& title, const QString& suggested,
                                                   const QString& filter) {
    ДиалогФайлов dialog(title, suggested, filter);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return orCancelled(dialog.выбранные().value(0));
}

std::optional<QString> DialogFileChooser::openFileWithFilter(const QString& title, const QString& folder,
                                                             const QString& startName, const QString& filter,
                                                             int& filterIndex) {
    ДиалогФайлов dialog(title, folder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const QStringList filters = dialog.nameFilters();
    if (filterIndex >= 1 && filterIndex <= filters.size())
        dialog.selectNameFilter(filters[filterIndex - 1]);
    if (!startName.isEmpty())
        dialog.selectFile(startName);
    const QStringList chosen = dialog.выбранные();
    if (chosen.isEmpty())
        return std::nullopt;
    filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return chosen.first();
}

std::optional<QString> DialogFileChooser::chooseFolder(const QString& title, const QString& folder) {
    ДиалогФайлов dialog(title, folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return orCancelled(dialog.выбранные().value(0));
}
