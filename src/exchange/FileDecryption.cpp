/*
 * Decrypts an envelope, taken from a file or from bytes in memory, and stores the plain content
 * under the name without ".enc". РасшифроватьФайл settles the input and output paths with the
 * user, then leaves the work to РасшифроватьФайлКонверт, which reports both success and failure as
 * one text. Because of that the caller gets no separate success flag. СвободноеИмяКопии supplies
 * the output name when the user wants to keep an existing file.
 */
#include <QDir>
#include <QFileInfo>

#include "exchange/FileDecryption.h"

#include "app/Globals.h"
#include "app/UserFolders.h"
#include "plan/FileNameHelpers.h"
#include "platform/FileChooser.h"
#include "platform/GostCrypto.h"
#include "platform/KeySettings.h"
#include "platform/Prompter.h"
#include "platform/TextFile.h"

std::optional<QByteArray> ПрочитатьФайлБайты(const QString& path, QString* error) {
    return TextFile::readBytes(path, error);
}

bool ЗаписатьФайлБайты(const QString& path, const QByteArray& bytes, QString* error) {
    return TextFile::writeBytes(path, bytes, error);
}

QString РасшифроватьФайлКонверт(const QString& source, const QString& output, const QByteArray& content) {
    const auto непредвиденная = [&source](const QString& description) {
        return QStringLiteral("Во время операции расшифрования файла \"%1\" произошла непредвиденная ошибка: %2. "
                              "Проверьте, расшифрован ли файл.")
            .arg(source, description);
    };
    QByteArray message = content;
    // Empty content means "read the source file", so with content given the source path serves
    // only as a name in the reports.
    if (message.isEmpty()) {
        QString error;
        const std::optional<QByteArray> bytes = ПрочитатьФайлБайты(source, &error);
        if (!bytes)
            return непредвиденная(error);
        if (bytes->isEmpty())
            return непредвиденная(QStringLiteral("файл пуст"));
        message = *bytes;
    }
    QString error;
    // The key settings are read afresh for each envelope, so a newly configured key takes effect
    // at the next call. The output file is touched only after the whole envelope has been
    // decrypted.
    const std::optional<QByteArray> plain = Криптография::расшифроватьКонверт(message, НастройкиКлюча::прочитать(), &error);
    if (!plain)
        return QStringLiteral("Для  расшифрования файла \"%1\" используется стандартная библиотека OpenSSL с модулем "
                              "ГОСТ, в которой произошла ошибка при расшифровании файла: %2")
            .arg(source, error);
    if (!ЗаписатьФайлБайты(output, *plain, &error))
        return непредвиденная(error);
    return QStringLiteral("Файл \"%1\" успешно расшифрован и сохранен в файл \"%2\".").arg(source, output);
}

QString СвободноеИмяКопии(const QString& output) {
    const QFileInfo info(output);
    // Only the last suffix is split off, so the number lands before it: "a.b.xml" becomes "a.b
    // (1).xml", then "a.b (2).xml" if that is taken. A name without a suffix gets no trailing dot.
    const QString base = info.completeBaseName(), ext = info.suffix();
    const QString folder = ПапкаПути(output);
    for (int n = 1; n <= 500; ++n) {
        QString name = QStringLiteral("%1 (%2)").arg(base).arg(n);
        if (!ext.isEmpty())
            name += u'.' + ext;
        const QString candidate = folder.isEmpty() ? name : folder + u'/' + name;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}

QString РасшифроватьФайл(QString& path, bool silent, const QByteArray& content) {
    // A refusal is shown in silent runs too, and the caller gets an empty string.
    const auto refuse = [](const QString& text) {
        prompter().message(text, MessageButtons::Ok, MessageIcon::Warning);
        return QString();
    };
    // These checks concern a source file on disk, so they are skipped when the content is already
    // in memory.
    if (content.isEmpty()) {
        if (path.isEmpty()) {
            ПапкиПользователя& folders = папкиПользователя();
            // The dialog starts in the folder used last, or in the program's export folder when
            // that one no longer exists.
            const QString start = QFileInfo(folders.ПапкаXMLПоследняя).isDir()
                                      ? folders.ПапкаXMLПоследняя
                                      : ПапкаПрограммы() + QStringLiteral("/Экспорт");
            int filterIndex = 2;
            const std::optional<QString> chosen = fileChooser().openFileWithFilter(
                QStringLiteral("Выберите файл"), start, QString(),
                filterFromWindowsForm(QStringLiteral("Все файлы (*.*)|*.*|Зашифрованный файл|*.enc")), filterIndex);
            if (!chosen)
                return refuse(QStringLiteral("Файл не выбран."));
            // path is a reference, so the caller sees the chosen file afterwards. Its folder is
            // remembered for the next dialog.
            path = chosen->trimmed();
            if (!path.isEmpty())
                folders.ПапкаXMLПоследняя = ПапкаПути(path);
        }
        if (path.isEmpty())
            return refuse(QStringLiteral("Файл не выбран."));
        QString bad;
        НедопустимыйСимволВИмени(path, bad, false);
        if (!bad.isEmpty())
            return refuse(СообщениеНедопустимыйСимвол(bad));
        if (!QFileInfo(path).isFile())
            return refuse(QStringLiteral("Файл не существует."));
    }
    // The suffix is matched in any letter case and cut by its four characters: "doc.xml.ENC" gives
    // "doc.xml". This applies with content as well, where path only names the output.
    QString output = path.endsWith(QStringLiteral(".enc"), Qt::CaseInsensitive) ? path.chopped(4) : path;
    if (QFileInfo::exists(output)) {
        // A file without ".enc" is its own output: replacing it would put the plain text over
        // the enciphered file, so only a copy is offered.
        const bool own = content.isEmpty() && output == path;
        const QString question =
            own ? QStringLiteral("Файл \"%1\" уже существует. \"Да\" - сохранить копию, \"Нет\" - не расшифровывать "
                                 "исходный файл.")
                      .arg(output)
                : QStringLiteral("Файл \"%1\" уже существует. \"Да\" - сохранить копию, \"Нет\" - перезаписать "
                                 "существующий файл, \"Отмена\" - не расшифровывать исходный файл.")
                      .arg(output);
        const Answer answer = prompter().message(question, own ? MessageButtons::YesNo : MessageButtons::YesNoCancel,
                                                 MessageIcon::Question);
        // For a file that is its own output any answer but Yes stops here, so the source cannot be
        // overwritten. Otherwise No passes both tests and the existing output is replaced.
        if (answer == Answer::Cancel || (own && answer != Answer::Yes))
            return silent ? QStringLiteral("Расшифровка отменена.") : QString();
        if (answer == Answer::Yes) {
            output = СвободноеИмяКопии(output);
            if (output.isEmpty())
                return {};
        }
    }
    // From here output is a free name, a numbered copy or a file the user agreed to replace.
    const QString report = РасшифроватьФайлКонверт(path, output, content);
    if (silent)
        return report;
    prompter().message(report, MessageButtons::Ok, MessageIcon::Information);
    return {};
}
