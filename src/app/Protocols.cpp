#include "app/Protocols.h"

#include "app/Globals.h"
#include "platform/CodePage.h"
#include "platform/TextFile.h"

namespace {

QString relativeFile(int mode) {
    switch (mode) {
    case 1:
        return QStringLiteral("Архив/Протокол электронной подписи.txt");
    case 2:
        return QStringLiteral("xml/Протокол ошибок.txt");
    case 3:
        return QStringLiteral("Протокол ошибок.txt");
    case 4:
        return QStringLiteral("Экспорт/Протокол PDF.txt");
    default:
        return QStringLiteral("Архив/Протокол формирования ZIP.txt");
    }
}

QStringList heading(int mode, const QString& title) {
    QString first;
    switch (mode) {
    case 1:
        first = QStringLiteral("Протокол электронной подписи ");
        break;
    case 2:
        first = QStringLiteral("Ошибки и предупреждения при XML-выгрузке:");
        break;
    case 3:
        first = QStringLiteral("Ошибки и предупреждения при сохранении сведений \"") + title + u'"';
        break;
    case 4:
        first = QStringLiteral("Протокол преобразования печатных документов в формат pdf");
        break;
    default:
        first = QStringLiteral("Протокол формирования ZIP-архива \"") + title + u'"';
        break;
    }
    const QString second = mode == 2 ? QStringLiteral("(сформировано программой Тессера: Межевой план, версия ") +
                                           ТекстВерсииПрограммы() + u')'
                                     : QStringLiteral("(сформировано программой \"") + НазваниеПрограммы +
                                           QStringLiteral("\", версия ") + ТекстВерсииПрограммы() + u')';
    return {first, second, QString()};
}

void chooseMode(int& mode, bool xmlExport, bool save, bool signature) {
    if (mode != 0)
        return;
    if (signature)
        mode = 1;
    else if (xmlExport)
        mode = 2;
    else if (save)
        mode = 3;
}

// The line with every character Windows-1251 cannot hold written as <U+XXXX>.
QString encodable(const QString& line) {
    QString result;
    for (qsizetype i = 0; i < line.size(); ++i) {
        qsizetype n = (line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate()) ? 2 : 1;
        QStringView piece = QStringView(line).mid(i, n);
        if (CodePage::canEncode(piece))
            result += piece;
        else
            result += QStringLiteral("<U+%1>").arg(
                QString::number(piece.toString().toUcs4().value(0), 16).toUpper().rightJustified(4, u'0'));
        i += n - 1;
    }
    return result;
}

bool writeLines(const QString& path, const QStringList& lines, bool append, QString* error) {
    QString encodingError;
    QStringList toWrite = lines;
    for (const QString& line : lines)
        if (!CodePage::encode(line, CodePageId::Windows1251, &encodingError)) {
            for (QString& l : toWrite)
                l = encodable(l);
            break;
        }
    ФайловаяСистема.createFolder(ФайловаяСистема.parentFolderName(path));
    const bool written =
        append ? TextFile::appendLines(path, toWrite, error) : TextFile::writeLines(path, toWrite, error);
    if (written && !encodingError.isEmpty()) {
        if (error)
            *error = encodingError;
        return false;
    }
    return written;
}

}  // namespace

QString ФайлПротокола(int mode) { return Paths::inDataRoot(relativeFile(mode)); }

QString ЗаписатьПротоколОперации(const QString& имяФайла, const QString& заголовок, const QStringList& строки,
                                 QString* error) {
    const QString path = Paths::inDataRoot(имяФайла);
    QStringList lines = heading(3, QString());
    lines[0] = заголовок;
    lines += строки;
    // Characters the code page cannot hold are written as "<U+XXXX>": the protocol is still whole.
    for (QString& line : lines)
        line = encodable(line);
    if (!writeLines(path, lines, false, error))
        return {};
    return path;
}

bool ЗаписатьПротокол(bool start, const QString& text, int form, int kind, bool reserved, bool xmlExport,
                      const QString& title, bool save, bool signature, int& mode, QString* error) {
    Q_UNUSED(reserved);
    chooseMode(mode, xmlExport, save, signature);
    const int fileMode = (mode >= 1 && mode <= 4) ? mode : 5;
    const QString path = ФайлПротокола(fileMode);

    if (start) {
        ЧислоОшибок = 0;
        ЧислоПредупреждений = 0;
        return writeLines(path, heading(fileMode, title), false, error);
    }

    QString label;
    if (kind == ПротоколОшибка) {
        ++ЧислоОшибок;
        label = QStringLiteral("Ошибка: %1").arg(ЧислоОшибок);
    } else {
        ++ЧислоПредупреждений;
        label = QStringLiteral("Предупреждение: %1").arg(ЧислоПредупреждений);
    }

    const QString message = TextFile::withCrLf(text);
    QString line;
    if (form == ПротоколНеЗаполненоПоле)
        line = label + QStringLiteral(". Не заполнено обязательное поле ") + message + u'.';
    else if (form == ПротоколГотовоеСообщение && (fileMode == 1 || fileMode == 4))
        line = QString::number(ЧислоОшибок + ЧислоПредупреждений) + QStringLiteral(". ") +
               QString(message).replace(QStringLiteral("\r\n\r\n"), QStringLiteral("\r\n"));
    else if (form == ПротоколГотовоеСообщение)
        line = label + QStringLiteral(". ") + message + u'.';
    else
        line = label + QStringLiteral(". Некорректно заполнена таблица ") + message + u'.';

    QStringList lines;
    if (!ФайловаяСистема.fileExists(path))
        lines = heading(fileMode, title);
    lines.append(line);
    return writeLines(path, lines, true, error);
}
