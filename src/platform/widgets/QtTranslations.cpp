/*
 * Installs a Russian translator for Qt's own texts, which looks in the loaded catalogue first and
 * in a small built-in table after it. Without the catalogue nothing is installed, the table
 * included.
 */
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>

#include "platform/widgets/QtTranslations.h"

namespace {

// Qt's Russian translations with the few texts they lack: the kinds of files the file dialog's
// list shows («Folder», «Drive»...), whose context Qt 6 renamed after the translations were made.
class РусскийQt final : public QTranslator {
public:
    using QTranslator::QTranslator;
    // The table answers only for its one context and only where the catalogue has nothing; an
    // empty result tells Qt to go on to other translators or the source text. "%1" is kept for Qt
    // to fill in.
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override {
        const QString found = QTranslator::translate(context, sourceText, disambiguation, n);
        if (!found.isEmpty() || !context || !sourceText || std::strcmp(context, "QAbstractFileIconProvider") != 0)
            return found;
        static const struct {
            const char* english;
            const char* russian;
        } kinds[] = {{"Folder", "Папка"},     {"File Folder", "Папка"}, {"Drive", "Диск"},     {"File", "Файл"},
                     {"%1 File", "Файл %1"}, {"Shortcut", "Ярлык"},    {"Alias", "Псевдоним"}, {"Unknown", "Неизвестно"}};
        for (const auto& kind : kinds)
            if (std::strcmp(sourceText, kind.english) == 0)
                return QString::fromUtf8(kind.russian);
        return found;
    }
};

}  // namespace

bool УстановитьПереводыQt(QCoreApplication& application) {
    // The application owns the translator, which must live as long as it is installed; one that
    // failed to load is deleted at once.
    auto* translator = new РусскийQt(&application);
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    if (!translator->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}
