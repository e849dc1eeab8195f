/*
 * Converts the old pipe-separated file filters to Qt's form and supplies the chooser that stands
 * in until another is installed. That chooser answers as if the user had cancelled, so callers
 * need no separate case for it.
 */
#include <QRegularExpression>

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
    // Parts go in pairs of description and patterns. An unpaired last part, such as the one after
    // a closing "|", is ignored, and an empty filter gives an empty string.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        const QStringList list = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        QString patterns = list.join(u' ').trimmed();
        // Qt takes the patterns from the last parentheses of a filter and shows them: a
        // description that ends with the same patterns in its own words ("Растры (*.jpg;*.bmp)")
        // loses them, so that they are shown once.
        static const QRegularExpression own(QStringLiteral("\\s*\\(([^()]*)\\)$"));
        if (const QRegularExpressionMatch m = own.match(description); m.hasMatch()) {
            // Both lists are sorted before they are compared, so order and separators do not
            // matter: "Растры (*.bmp, *.jpg)|*.jpg;*.bmp" becomes "Растры (*.jpg *.bmp)".
            QStringList stated = m.captured(1).split(QRegularExpression(QStringLiteral("[;,\\s]+")), Qt::SkipEmptyParts);
            QStringList given = list;
            for (QString& pattern : given)
                pattern = pattern.trimmed();
            stated.sort();
            given.sort();
            // Parentheses that say something else, as in "Планы (старые)", differ from the
            // patterns and stay in the description.
            if (stated == given)
                description.chop(m.capturedLength(0));
        }
        filters.append(description + QStringLiteral(" (") + patterns + u')');
    }
    return filters.join(QStringLiteral(";;"));
}

std::optional<QString> FileChooser::openFileWithFilter(const QString& title, const QString& folder,
                                                       const QString& startName, const QString& filter,
                                                       int& filterIndex) {
    (void)filterIndex;
    // openFile has no parameter for a name, so folder and name go to it as one path in its folder
    // argument.
    const QString start = startName.isEmpty() ? folder : folder + u'/' + startName;
    return openFile(title, start, filter);
}
