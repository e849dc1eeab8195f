/*
 * Asks the user for files or a folder and works out what goes into a table cell and what into new
 * rows. The choosers start from a remembered folder, which startFolder() repairs and remember()
 * updates in memory and in the settings. The two file functions begin with a result that keeps the
 * cell's text, so an early return changes nothing; the caller reads выбраны to see whether files
 * were taken. Messages go through prompter() and progress through the status line. The folder
 * function returns the new text directly, or the current one if nothing is to change.
 */
#include <QDir>
#include <QFileInfo>

#include "editor/CellAttachments.h"

#include "app/Globals.h"
#include "app/UserFolders.h"
#include "plan/FileNameHelpers.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "platform/StatusSink.h"

namespace {

const QString ФайлНеВыбран = QStringLiteral("Файл не выбран.");

// A lone "-" counts as an empty cell, so it is replaced without a question.
bool holdsText(const QString& text) { return !text.isEmpty() && text != QStringLiteral("-"); }

void status(const QString& text) { statusSink().showStatus(text); }
void warn(const QString& text) { prompter().message(text, MessageButtons::Ok, MessageIcon::Warning); }

QString rasters() { return ПапкаПрограммы() + QStringLiteral("/Растры"); }

// The folder the chooser starts in; the remembered one repaired when it is gone.
QString startFolder(const QString& repaired) {
    // A reference, so the repair below changes the shared remembered folder itself.
    QString& last = ПапкаРастровПоследняя();
    // Copied before the repair, because the two can differ: with nothing remembered, the chooser
    // opens in the rasters folder if it exists, while the remembered folder becomes the repaired
    // one. If a remembered folder is gone, the start fails the last test and the repaired folder
    // is returned.
    const QString start = last.isEmpty() ? rasters() : last;
    if (!QFileInfo(last).isDir())
        last = QFileInfo(repaired).isDir() ? repaired : ПапкаПрограммы();
    return QFileInfo(start).isDir() ? start : last;
}

void remember(const QString& path) {
    // Memory and settings are updated together, so the next chooser and the next start of the
    // program use the same folder.
    ПапкаРастровПоследняя() = ПапкаПути(path);
    SettingsStore::setValue(QStringLiteral("User"), QStringLiteral("sOpenRisPath"), ПапкаРастровПоследняя());
}

// The checks of one chosen file; the message of a refused one, "" for a sound one.
enum class Проверка { Годен, Символ, НетФайла };
Проверка check(const QString& path, QString& bad) {
    // The forbidden character is looked for first, so a name that has one is reported for it even
    // when the file is missing too. The character comes back in bad for the message.
    НедопустимыйСимволВИмени(path, bad);
    if (!bad.isEmpty())
        return Проверка::Символ;
    return QFileInfo(path).isFile() ? Проверка::Годен : Проверка::НетФайла;
}

// The file dialog with several files allowed (a filter in the old "text|patterns|" form);
// the chosen paths trimmed, nothing (and the status) when it was cancelled.
std::optional<QStringList> chooseFiles(const QString& title, const QString& folder, const QString& filter) {
    // Nothing is returned on cancel alone; an empty list is a separate case, which the callers
    // treat as one file with an empty path.
    const std::optional<QStringList> chosen = fileChooser().openFiles(title, folder, filterFromWindowsForm(filter));
    if (!chosen) {
        status(ФайлНеВыбран);
        return std::nullopt;
    }
    QStringList files;
    for (const QString& file : *chosen)
        files << file.trimmed();
    return files;
}

// The questions before a cell holding text gets files: add, replace or leave (several in a
// cell), overwrite (one file a cell).
Answer askAddOrReplace() {
    return prompter().message(
        QStringLiteral("В эту ячейку уже был(и) добавлен(ы) файл(ы). Выберите действие: \"Да\" - добавить, \"Нет\" - "
                       "заменить, \"Отмена\" - не вписывать.\r\n\r\nИмена файлов будут разделены вертикальной чертой "
                       "\"|\".\r\nУдалить имя файла при необходимости Вы сможете вручную."),
        MessageButtons::YesNoCancel, MessageIcon::Question);
}
Answer askOverwrite() {
    return prompter().message(QStringLiteral("В эту строку уже был добавлен файл. Перезаписать?"), MessageButtons::YesNo,
                              MessageIcon::Question);
}

// One chosen file: remembered, and checked with the messages of an empty name, a forbidden
// character and a missing file (`emptyText`, `missingText`); false when it is refused.
bool oneFileAccepted(const QString& path, const QString& emptyText, const QString& missingText) {
    if (path.isEmpty()) {
        status(emptyText);
        warn(emptyText);
        return false;
    }
    // Remembered before the checks, so even a refused file moves the folder in which the next
    // chooser starts.
    remember(path);
    QString bad;
    switch (check(path, bad)) {
    case Проверка::Символ:
        warn(СообщениеНедопустимыйСимвол(bad));
        status(ФайлНеВыбран);
        return false;
    case Проверка::НетФайла:
        status(ФайлНеВыбран);
        warn(missingText);
        return false;
    case Проверка::Годен:
        break;
    }
    return true;
}

}  // namespace

QString& ПапкаРастровПоследняя() {
    // The folder lives with the user's folders, which the main window writes when it closes.
    QString& folder = папкиПользователя().ПапкаРастровПоследняя;
    // Read from the settings on first use. While the folder is still empty, a later call asks the
    // settings again.
    if (folder.isEmpty())
        folder = SettingsStore::value(QStringLiteral("User"), QStringLiteral("sOpenRisPath"), QString());
    return folder;
}

// One file and several files take separate paths. With severalInCell the names are joined in the
// cell by "|"; without it the cell takes one file and the others are returned as новыеСтроки for
// rows of their own.
ФайлыДляЯчейки ВыбратьФайлДляЯчейки(const QString& cellText, bool severalInCell, const КонтекстВыбора& context) {
    ФайлыДляЯчейки result{cellText, {}, false};
    // The documents filter needs both the contents tab and version 8 exactly. Version 8 on another
    // tab falls to the next branch and gets the PDF filter, as versions 5 and up do; lower
    // versions get the image filter.
    const bool documents = context.вкладкаСодержание && context.версияXML == 8;
    QString title, filter;
    if (documents) {
        title = QStringLiteral("Выбрать файл");
        filter = QStringLiteral("Все доступные форматы|*.pdf;*.xml;*.zip;|Образы (PDF)|*.pdf;|Электронные документы "
                                "(XML)|*.xml;|ZIP-архивы|*.zip;|Все файлы (*.*)|*.*");
    } else if (context.версияXML >= 5) {
        title = QStringLiteral("Выбрать файл с образом документа");
        filter = QStringLiteral("Образ документа (pdf)|*.pdf;|Все файлы (*.*)|*.*");
    } else {
        title = QStringLiteral("Выбрать файл изображения");
        filter = QStringLiteral("Все изображения|*.tif;*.tiff;*.jpg;*.jpeg;*.dwg;*.pdf;|Все файлы (*.*)|*.*");
    }
    status(documents ? QStringLiteral("Выберите файл...") : QStringLiteral("Выберите файл изображения..."));
    const QString start =
        startFolder(documents ? ПапкаПрограммы() + u'/' + ПапкаДокументов : rasters());
    const std::optional<QStringList> chosen = chooseFiles(title, start, filter);
    if (!chosen)
        return result;
    const QStringList& files = *chosen;
    if (files.size() <= 1) {
        // value(0) gives an empty string for an empty list, where files[0] would be out of range;
        // oneFileAccepted() then refuses it with a message.
        const QString path = files.value(0);
        if (!oneFileAccepted(path, documents ? ФайлНеВыбран : QStringLiteral("Файл изображения не выбран."),
                             QStringLiteral("Файл не найден.")))
            return result;
        if (severalInCell) {
            QString text = path;
            // With "a.pdf" in the cell and b.pdf chosen, Yes gives "a.pdf|b.pdf", No gives "b.pdf"
            // and Cancel leaves the cell alone.
            if (holdsText(cellText)) {
                const Answer answer = askAddOrReplace();
                if (answer == Answer::Cancel)
                    return result;
                if (answer == Answer::Yes)
                    text = cellText + u'|' + path;
            }
            result.ячейка = text;
        } else {
            if (holdsText(cellText) && askOverwrite() != Answer::Yes)
                return result;
            result.ячейка = path;
        }
        result.выбраны = true;
        status(QStringLiteral("Файл успешно выбран."));
        return result;
    }

    // Several files: one question before any file is handled.
    Answer answer = Answer::Yes;
    // Tells a real answer from the initial Yes: for an empty cell no question is put, and its text
    // must not be joined into the list below.
    bool asked = false;
    if (holdsText(cellText)) {
        asked = true;
        answer = severalInCell ? askAddOrReplace() : askOverwrite();
    }
    QStringList accepted;
    for (const QString& path : files) {
        remember(path);
        QString bad;
        switch (check(path, bad)) {
        case Проверка::Символ:
            warn(QStringLiteral("Обнаружен в имени файла ") + path + QStringLiteral(" недопустимый символ  ") + bad);
            // A refused file is reported and skipped; the rest of the selection goes on.
            continue;
        case Проверка::НетФайла:
            warn(QStringLiteral("Файл ") + path + QStringLiteral(" не найден."));
            continue;
        case Проверка::Годен:
            break;
        }
        // Cancel takes effect at the first file that passes the checks, so refused files before it
        // still give their messages.
        if (severalInCell && asked && answer == Answer::Cancel)
            return result;
        accepted << path;
    }
    if (severalInCell) {
        // Adding b.pdf and c.pdf to "a.pdf" gives "a.pdf|b.pdf|c.pdf". Replacing starts from an
        // empty string and gives "|b.pdf|c.pdf", whose first bar is then cut off.
        QString list = asked && answer == Answer::Yes ? cellText : QString();
        for (const QString& path : accepted)
            list += u'|' + path;
        // The list form begins with "|" unless the cell's text starts it: the cell takes it without.
        result.ячейка = list.startsWith(u'|') ? list.mid(1) : list;
    } else if (asked && answer != Answer::Yes) {
        // The cell keeps its text; every chosen file gets a row of its own.
        result.новыеСтроки = accepted;
    } else if (!accepted.isEmpty()) {
        // Of three accepted files the first goes into the cell and the other two into new rows.
        result.ячейка = accepted.first();
        result.новыеСтроки = accepted.mid(1);
    }
    result.выбраны = !accepted.isEmpty();
    status(QStringLiteral("Файлы успешно выбраны."));
    return result;
}

// Puts one file in the cell and has no joined form: further files become new rows. A single file
// passes through oneFileAccepted() before the overwrite question.
ФайлыДляЯчейки ВыбратьИзображениеДляЯчейки(const QString& cellText) {
    ФайлыДляЯчейки result{cellText, {}, false};
    status(QStringLiteral("Выберите файл..."));
    const QString start = startFolder(rasters());
    const std::optional<QStringList> chosen =
        chooseFiles(QStringLiteral("Выбрать файл изображения"), start,
                    QStringLiteral("Графические файлы|*.tif;*.tiff;*.jpg;*.dwg;*.pdf;|Все файлы (*.*)|*.*"));
    if (!chosen)
        return result;
    const QStringList& files = *chosen;
    if (files.size() <= 1) {
        const QString path = files.value(0);
        if (!oneFileAccepted(path, ФайлНеВыбран, QStringLiteral("Файл не существует.")))
            return result;
        if (holdsText(cellText) && askOverwrite() != Answer::Yes)
            return result;
        result.ячейка = path;
        result.выбраны = true;
        status(QStringLiteral("Файл успешно выбран."));
        return result;
    }
    status(QStringLiteral("Файлы успешно выбраны."));
    for (qsizetype i = 0; i < files.size(); ++i) {
        // The question is put once, for the first file, since the later ones never touch the cell.
        // After No the first file also becomes a new row, ahead of the others, so their order is
        // kept.
        if (i == 0 && holdsText(cellText) &&
            prompter().message(QStringLiteral("В эту строку уже был добавлен файл. Перезаписать? \"Да\" - перезаписать, "
                                              "\"Нет\" - добавить строку."),
                               MessageButtons::YesNo, MessageIcon::Question) != Answer::Yes) {
            result.новыеСтроки << files[i];
            continue;
        }
        if (i == 0)
            result.ячейка = files[i];
        else
            result.новыеСтроки << files[i];
    }
    result.выбраны = true;
    return result;
}

// Serves two callers, told apart by fieldKey. An empty key means a table cell, which shares the
// remembered rasters folder; a key means a named field, which starts from its own folder or a
// default for that key and leaves the remembered folder alone.
QString ВыбратьПапкуДляЯчейки(const QString& currentText, const QString& fieldKey) {
    QString start;
    const bool field = !fieldKey.isEmpty();
    if (field) {
        const QString own = currentText.trimmed();
        // The field's present folder comes first, as long as it still exists; the defaults by key
        // are used otherwise.
        if (!own.isEmpty() && QFileInfo(own).isDir()) {
            start = own;
        } else if (fieldKey == u"МППутьПлана" || fieldKey == u"МППутьНовыхПланов" || fieldKey == u"МППутьФайлМП") {
            start = ПапкаПрограммы() + u'/' + ПапкаПланов;
        } else if (fieldKey == u"МППутьДокументы") {
            start = ПапкаПрограммы() + u'/' + ПапкаДокументов;
        } else if (fieldKey == u"МППутьXMLПапка") {
            start = ПапкаПрограммы() + QStringLiteral("/Экспорт");
        } else {
            start = ПапкаПрограммы();
        }
        status(QStringLiteral("Выберите папку с файлами..."));
    } else {
        status(QStringLiteral("Выберите папку с файлами..."));
        start = startFolder(rasters());
    }
    const std::optional<QString> chosen = fileChooser().chooseFolder(QStringLiteral("Выберите папку:"), start);
    if (!chosen)
        return currentText;
    const QString folder = chosen->trimmed();
    // This comes before the overwrite question, so a cell's folder is remembered even if the user
    // then keeps the old text.
    if (!field) {
        ПапкаРастровПоследняя() = folder;
        SettingsStore::setValue(QStringLiteral("User"), QStringLiteral("sOpenRisPath"), folder);
    }
    if (folder.isEmpty()) {
        status(QStringLiteral("Папка не выбрана."));
        warn(QStringLiteral("Папка не выбрана."));
        return currentText;
    }
    // Trimmed, so text of spaces alone counts as empty and is replaced without a question.
    if (holdsText(currentText.trimmed()) &&
        prompter().message(QStringLiteral("В эту строку уже был добавлен файл или папка. Перезаписать?"),
                           MessageButtons::YesNo, MessageIcon::Question) != Answer::Yes)
        return currentText;
    status(QStringLiteral("Папка успешно выбрана."));
    return folder;
}
