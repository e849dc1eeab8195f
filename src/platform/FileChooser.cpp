#include "platform/FileChooser.h"

namespace {

class CancellingChooser final : public FileChooser {
public:
    std::optional<QString> openFile(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QStringList> openFiles(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> saveFile(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
};

}  // namespace

template <>
FileChooser& Service<FileChooser>::fallback() {
    static CancellingChooser cancelling;
    return cancelling;
}

QString filterFromWindowsForm(const QString& windowsFilter) {
    const QStringList parts = windowsFilter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QString patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts).join(u' ').trimmed();
        // Qt takes the patterns from the last parentheses of a filter: add them unless the
        // description already ends with exactly these.
        if (description.endsWith(u'(' + patterns + u')'))
            filters.append(description);
        else
            filters.append(description + QStringLiteral(" (") + patterns + u')');
    }
    return filters.join(QStringLiteral(";;"));
}

std::optional<QString> FileChooser::openFileWithFilter(const QString& title, const QString& folder,
                                                       const QString& startName, const QString& filter,
                                                       int& filterIndex) {
    (void)filterIndex;
    const QString start = startName.isEmpty() ? folder : folder + u'/' + startName;
    return openFile(title, start, filter);
}
