/*
 * Signs the files of a plan with detached ".sig" signatures and verifies such a signature for a
 * file the user picks. ПодписатьФайлыПлана first turns its mode into a list of files, then reads
 * them all, signs them in one call and writes the signatures. Failures are collected on the way
 * and reported together through the protocol, a message and the status line. ПодписатьФайл does
 * the same work for a single file without any messages, and ПроверитьПодписьФайла relies on the
 * naming both use: the signature is the file's full name plus ".sig".
 */
#include <QFileInfo>

#include "exchange/FileSigning.h"

#include "app/Globals.h"
#include "app/Protocols.h"
#include "platform/FileChooser.h"
#include "platform/GostCrypto.h"
#include "platform/KeySettings.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"
#include "platform/TextFile.h"

// Any mode other than 1 and 2 gets the scheme's text, so a new mode with its own document needs
// its own branch here.
QString ДокументНеСформирован(int mode) {
    return mode == 1 ? QStringLiteral("XML-файл межевого плана не сформирован. Сначала сформируйте электронный документ: "
                                      "кнопка \"Выгрузить в XML...\" на панели "
                                      "инструментов, пункт \"Выгрузить в XML межевой план...\".")
           : mode == 2
               ? QStringLiteral("XML-файл заявления не сформирован.")
               : QStringLiteral("XML-файл схемы ЗУ на КПТ не сформирован. Сначала сформируйте электронный документ "
                                "схемы: кнопка \"Выгрузить в XML...\" на панели "
                                "инструментов, пункт \"Выгрузить в XML схему ЗУ на КПТ...\".");
}

namespace {

// Shared by the dialog that picks a file to sign and the one that picks a signed file to verify.
const QString ФильтрПодписи = QStringLiteral("Все файлы (*.*)|*.*|Подпись|*.sig");

// The status line of a signing that signed nothing.
const QString НеПодписан = QStringLiteral("Файл не подписан ЭП.");

// A signing refused before any file is read: the message says why, the status line that
// nothing was signed.
void отказ(const QString& text) {
    prompter().message(text, MessageButtons::Ok, MessageIcon::Warning);
    statusSink().showStatus(НеПодписан);
}

// Used for failures and for a cancelled signing. The first argument is false here, unlike the call
// with true and no text that ПодписатьФайлыПлана makes before its first line.
void вПротокол(const QString& text) {
    int mode = 1;
    ЗаписатьПротокол(false, text, ПротоколГотовоеСообщение, ПротоколОшибка, false, false, QString(), false, true, mode);
}

}  // namespace

bool ПодписатьФайл(const QString& path, const ИсточникКлюча& key, QString* error) {
    // The engine is checked before the disk, so without it the caller learns that reason even when
    // the file is missing too.
    if (!Криптография::гостДоступен(error))
        return false;
    if (!QFileInfo(path).isFile()) {
        // error may be null, so it is tested before the text is stored.
        if (error)
            *error = QStringLiteral("Файл \"%1\" не найден.").arg(path);
        return false;
    }
    const std::optional<QByteArray> data = TextFile::readBytes(path, error);
    if (!data)
        return false;
    const std::optional<QByteArray> signature = Криптография::подписать(*data, key, error);
    // The write is not attempted without a signature, so a failed signing leaves an existing
    // ".sig" as it was. The suffix follows the full name: "plan.xml" gives "plan.xml.sig".
    return signature && TextFile::writeBytes(path + QStringLiteral(".sig"), *signature, error);
}

namespace {

// The last branch serves mode 5. Modes without a document field of their own must not be passed,
// as they would get the scheme's path.
QString ключПути(int mode) {
    return mode == 1   ? QStringLiteral("XMLПутьКФайлу")
           : mode == 2 ? QStringLiteral("XMLПутьКФайлуЗаявления")
                       : QStringLiteral("XMLПутьКФайлуКПТ");
}

// The files of a mode; nothing (the user told why) when the mode has none.
std::optional<QStringList> файлыРежима(int mode, const QString& path, const ЗначениеПоляПлана& значение,
                                       const ФайлыПакетаПлана& файлыПакета) {
    // A path that is not blank wins in every mode: the plan's fields and the package table are
    // then not consulted.
    QString file = path.trimmed();
    if (!file.isEmpty())
        return QStringList{file};
    if (mode == 0) {
        int filterIndex = 1;
        const std::optional<QString> chosen =
            fileChooser().openFileWithFilter(QStringLiteral("Выберите файл для подписи"), ПапкаПрограммы(), QString(),
                                             filterFromWindowsForm(ФильтрПодписи), filterIndex);
        // Closing the dialog is the user's choice, so it gets only a status line and no message.
        if (!chosen) {
            statusSink().showStatus(QStringLiteral("Файл не выбран."));
            return std::nullopt;
        }
        return QStringList{chosen->trimmed()};
    }
    // An unset callback counts as an empty field. Calling an empty std::function would throw; this
    // way the mode is refused with an ordinary message.
    const auto field = [&значение](int m) { return значение ? значение(ключПути(m)).trimmed() : QString(); };
    if (mode == 1 || mode == 2 || mode == 5) {
        file = field(mode);
        if (file.isEmpty()) {
            отказ(ДокументНеСформирован(mode));
            return std::nullopt;
        }
        return QStringList{file};
    }
    QStringList files;
    // Mode 4 needs the plan's XML and takes the statement only if its field is filled. Both go in
    // before the table's files, so they are signed and listed first.
    if (mode == 4) {
        if (field(1).isEmpty()) {
            отказ(ДокументНеСформирован(1));
            return std::nullopt;
        }
        files << field(1);
        if (!field(2).isEmpty())
            files << field(2);
    }
    // Modes 3, 4 and 6 come here; only 6 asks for the scheme's table instead of the plan's.
    const QStringList attached = файлыПакета ? файлыПакета(mode == 6) : QStringList();
    // An empty table is acceptable in mode 4, which already has the plan's XML to sign. In the
    // other modes it leaves nothing to do.
    if (mode != 4 && attached.isEmpty()) {
        отказ(mode == 6 ? QStringLiteral("Таблица \"Вложить файлы в ZIP-архив схемы\" пуста: нет файлов для подписи.")
                        : QStringLiteral("Таблица «Файлы, прилагаемые к электронному документу» закладки «XML» пуста: нет файлов для подписи."));
        return std::nullopt;
    }
    // A file that is both a document and a table row is signed once. In mode 4 with documents
    // a.xml and b.xml and a table of b.xml and c.pdf, the list is a.xml, b.xml, c.pdf. Paths are
    // compared as text, so two spellings of one file count as two.
    for (const QString& one : attached)
        if (!files.contains(one))
            files << one;
    return files;
}

// What helps when `file` is not on disk: a document of the plan is written again or chosen at
// its path; a file of the package table as `совет` says.
QString советНенайденному(const QString& file, const ЗначениеПоляПлана& значение, const СоветПоФайлу& совет) {
    const auto field = [&значение](int m) { return значение ? значение(ключПути(m)).trimmed() : QString(); };
    // The test for an empty name keeps a blank path from matching a plan field that is blank too.
    if (!file.isEmpty() && file == field(1))
        return QStringLiteral("Выгрузите межевой план в XML заново (\"Выгрузить в XML...\" на панели инструментов) или "
                              "выберите документ кнопкой «Обзор...» у поля «Путь к XML-файлу межевого плана» закладки "
                              "«XML».");
    if (!file.isEmpty() && file == field(2))
        return QStringLiteral("Выберите файл заявления кнопкой «Обзор...» у поля «Путь к XML-файлу заявления» закладки "
                              "«XML» или сформируйте заявление заново.");
    if (!file.isEmpty() && file == field(5))
        return QStringLiteral("Выгрузите схему ЗУ на КПТ в XML заново или выберите документ кнопкой «Обзор...» у поля "
                              "«Путь к XML-файлу схемы».");
    // Whatever is not one of the plan's three documents is left to the caller's advice, and
    // without a callback there is none.
    return совет ? совет(file) : QString();
}

}  // namespace

bool ПодписатьФайлыПлана(int mode, const QString& path, const ЗначениеПоляПлана& значение,
                         const ФайлыПакетаПлана& файлыПакета, const СоветПоФайлу& совет,
                         const QString& несовпадение, bool сообщитьУспех) {
    // An empty result means the user has already been told why, so nothing more is shown here.
    const std::optional<QStringList> files = файлыРежима(mode, path, значение, файлыПакета);
    if (!files)
        return false;
    int protocol = 1;
    // This comes after the files are known, so a refused or cancelled choice does not touch the
    // protocol.
    ЗаписатьПротокол(true, QString(), 0, 0, false, false, QString(), false, true, protocol);
    // Every file is read first: one that is missing or unreadable stops the signing, so no
    // package ends up half signed.
    QStringList failures;
    QStringList советы;  // what helps, for the message after its failures
    QList<QByteArray> data;
    QString error;
    // A failed check becomes an ordinary failure instead of an early return, so it goes through
    // the same protocol and message as the rest.
    if (!Криптография::гостДоступен(&error))
        failures << error;
    for (const QString& file : *files) {
        // Without the GOST module the files are not examined, and that reason stands alone in the
        // message. After any other failed check the loop still runs and adds missing files to the
        // list. error keeps the result of the check throughout, because reading uses its own
        // variable.
        if (!failures.isEmpty() && error == НетМодуляГОСТ)
            break;
        if (!QFileInfo(file).isFile()) {
            failures << QStringLiteral("Файл \"%1\" не найден.").arg(file);
            // Advice is kept once per text: three missing files with the same advice give three
            // failure lines and one line of help.
            if (const QString help = советНенайденному(file, значение, совет); !help.isEmpty() && !советы.contains(help))
                советы << help;
            continue;
        }
        QString readError;
        // Skipped files leave no gap in data, so its indexes match those of files only when
        // nothing failed. The signing below runs only in that case.
        if (const std::optional<QByteArray> bytes = TextFile::readBytes(file, &readError))
            data << *bytes;
        else
            failures << QStringLiteral("Файл \"%1\" не прочитан: %2").arg(file, readError);
    }
    std::optional<QList<QByteArray>> signatures;
    if (failures.isEmpty()) {
        // All contents go to the key in one call, so that it is opened once for the whole list.
        signatures = Криптография::подписатьВсе(data, НастройкиКлюча::прочитать(), &error);
        if (!signatures)
            failures << error;
    }
    // Signature i belongs to file i, so the order of files must not change between reading and
    // writing. The test of signatures in the condition keeps the loop from running when there are
    // none.
    for (qsizetype i = 0; signatures && i < files->size(); ++i)
        if (!TextFile::writeBytes(files->at(i) + QStringLiteral(".sig"), signatures->at(i), &error))
            failures << QStringLiteral("Подпись файла \"%1\" не записана: %2").arg(files->at(i), error);
    // The password or PIN cancelled is the user's choice, not a failure: the status line says so.
    if (failures.size() == 1 && (failures.first() == ПарольКлючаНеВведен || failures.first() == PINТокенаНеВведен)) {
        // A cancelled signing is written to the protocol and the status line without a message
        // box. The caller gets false, the same as for a failure.
        вПротокол(QStringLiteral("Подпись отменена: ") + failures.first());
        statusSink().showStatus(QStringLiteral("Подпись отменена."));
        return false;
    }
    if (!failures.isEmpty()) {
        // The protocol receives the failures alone; the advice is added only to the message, after
        // them.
        for (const QString& line : failures)
            вПротокол(line);
        // A file named by its failure is named once; a failure of the key names the file first.
        const bool named = failures.first().startsWith(QStringLiteral("Файл \""));
        const QString head = files->size() > 1 ? QStringLiteral("Ни один файл не подписан:\r\n")
                             : named          ? QStringLiteral("Подпись не сделана.\r\n")
                                              : QStringLiteral("Файл \"%1\" не подписан: ").arg(files->first());
        QStringList lines = failures;
        lines << советы;
        prompter().message(head + lines.join(QStringLiteral("\r\n")), MessageButtons::Ok, MessageIcon::Critical);
        statusSink().showStatus(НеПодписан);
        return false;
    }
    // What was signed, beside the failures of other runs; the status line says it in place of
    // what an earlier run left there.
    // A document that does not match the plan, signed by the user's choice: the protocol keeps
    // the choice beside the files, and the message says it under a warning icon.
    if (!несовпадение.isEmpty()) {
        int mode = 1;
        ЗаписатьПротокол(false, несовпадение, ПротоколГотовоеСообщение, ПротоколПредупреждение, false, false, QString(),
                         false, true, mode);
    }
    // The list is written after any mismatch warning, so the protocol shows the warning before the
    // files it concerns.
    ДописатьСписокВПротокол(1, QStringLiteral("Подписаны файлы:"), *files);
    // A document that does not match the plan is said on the status line too, as the archive's is.
    if (несовпадение.isEmpty())
        statusSink().showStatus(files->size() == 1 ? QStringLiteral("Файл \"%1\" подписан.").arg(files->first())
                                                   : QStringLiteral("Подписано файлов: %1.").arg(files->size()));
    else
        statusSink().showStatus(
            files->size() == 1
                ? QStringLiteral("Подписан документ, который не совпадает с планом: \"%1\".").arg(files->first())
                : QStringLiteral("Подписано файлов: %1, среди них документ, который не совпадает с планом.")
                      .arg(files->size()));
    // The protocol and the status line are already done, so a calling command loses only the
    // message box, and a mismatch is still recorded in both.
    if (!сообщитьУспех)
        return true;
    // In Qt one arg() call replaces every occurrence of the lowest numbered marker, so the single
    // path fills both places marked %1. The text for several files has two different markers and
    // takes two calls.
    QString text = files->size() == 1
                       ? QStringLiteral("Файл \"%1\" подписан. Подпись сохранена в файле \"%1.sig\".").arg(files->first())
                       : QStringLiteral("Подписано файлов: %1. Подпись каждого сохранена рядом с ним в файле \".sig\":\r\n%2")
                             .arg(files->size())
                             .arg(files->join(QStringLiteral("\r\n")));
    if (!несовпадение.isEmpty())
        text += QStringLiteral("\r\n") + несовпадение +
                QStringLiteral(".\r\nПодписанный документ не описывает план: выгрузите межевой план в XML заново и "
                               "подпишите снова.");
    prompter().message(text, MessageButtons::Ok, несовпадение.isEmpty() ? MessageIcon::Information : MessageIcon::Warning);
    return true;
}

// Accepts either half of the pair, derives the other name from it and puts the verdict and the
// signature's details into one message.
void ПроверитьПодписьФайла() {
    int filterIndex = 1;
    const std::optional<QString> chosen =
        fileChooser().openFileWithFilter(QStringLiteral("Выберите подписанный файл"), ПапкаПрограммы(), QString(),
                                         filterFromWindowsForm(ФильтрПодписи), filterIndex);
    if (!chosen) {
        statusSink().showStatus(QStringLiteral("Файл не выбран."));
        return;
    }
    QString file = chosen->trimmed();
    // Choosing "a.xml.sig" gives "a.xml" as the document, and the suffix added back gives the
    // signature's path. Choosing "a.xml" leads to the same two names.
    if (file.endsWith(QStringLiteral(".sig"), Qt::CaseInsensitive))
        file.chop(4);
    const QString sigPath = file + QStringLiteral(".sig");
    QString error;
    const std::optional<QByteArray> data = QFileInfo(file).isFile() ? TextFile::readBytes(file, &error) : std::nullopt;
    const std::optional<QByteArray> sig = QFileInfo(sigPath).isFile() ? TextFile::readBytes(sigPath, &error) : std::nullopt;
    // Both halves are needed. If neither is there, the message names the document, since the
    // signature's path is used only when the document was read.
    if (!data || !sig) {
        prompter().message(QStringLiteral("Не найден файл \"%1\".").arg(data ? sigPath : file), MessageButtons::Ok,
                           MessageIcon::Warning);
        return;
    }
    const ИтогПроверкиПодписи итог = Криптография::проверитьПодпись(*data, *sig);
    // The verdict comes first, and the signer, time and details follow for a bad signature as
    // well, each only when the check supplied it.
    QString text = итог.верна ? QStringLiteral("Подпись файла \"%1\" верна.").arg(file)
                              : QStringLiteral("Подпись файла \"%1\" неверна: %2").arg(file, итог.ошибка);
    // The signer by the name and organisation of the certificate; its whole subject only when
    // it names neither.
    QStringList signer;
    if (!итог.имяПодписанта.isEmpty())
        signer << итог.имяПодписанта;
    if (!итог.организацияПодписанта.isEmpty())
        signer << итог.организацияПодписанта;
    if (signer.isEmpty() && !итог.подписант.isEmpty())
        signer << итог.подписант;
    if (!signer.isEmpty())
        text += QStringLiteral("\r\nПодписал: ") + signer.join(QStringLiteral(", "));
    // The time is converted to the computer's local zone for display, and a signature without a
    // valid time gets no such line.
    if (итог.время.isValid())
        text += QStringLiteral("\r\nВремя подписи: ") +
                итог.время.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    // A correct signature shows that the content matches it, not that the certificate is trusted,
    // so this reservation goes with the positive verdict only.
    if (итог.верна)
        text += QStringLiteral("\r\nСертификат подписавшего не проверялся по списку доверенных сертификатов.");
    if (!итог.подробности.isEmpty())
        text += QStringLiteral("\r\nПодробности (сообщение OpenSSL): ") + итог.подробности;
    prompter().message(text, MessageButtons::Ok, итог.верна ? MessageIcon::Information : MessageIcon::Critical);
}
