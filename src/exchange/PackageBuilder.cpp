#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <optional>

#include "exchange/PackageBuilder.h"

#include "app/Globals.h"
#include "app/Protocols.h"
#include "exchange/DocumentCurrency.h"
#include "exchange/ExchangeLog.h"
#include "exchange/FileSigning.h"
#include "exchange/PackagePaths.h"
#include "export/AttachmentFolder.h"
#include "platform/FailureText.h"
#include "platform/GostCrypto.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"
#include "platform/TextFile.h"
#include "platform/ZipArchive.h"

namespace {

// A file of the package and its place in the archive ("" the root).
struct Вложение {
    QString путь;
    QString папка;
    bool изТаблицы = false;  // a file of the package table
    QString источник;        // where the plan attaches it; "" for a row the plan does not fill
    bool названо = false;    // one of the document's attachments: the document must name it
};

// A file read for the archive: its name there, its bytes and where it was read from.
struct Запись {
    QString имя;
    QByteArray данные;
    QString путь;
    bool названо = false;
};
using Записи = QList<Запись>;

QString соединить(const QString& folder, const QString& name) {
    return folder.isEmpty() ? name : folder + u'/' + name;
}

QString документПакета(bool схема) {
    return схема ? QStringLiteral("схему ЗУ на КПТ") : QStringLiteral("межевой план");
}

// --- Step 1: the names the document gives its attached files ----------------------------------

// The folder field checked, then the document read: the paths it names its attachments by
// (none for a document not on disk, which the reading of the files names); nothing, with the
// refusal in `ошибки`, when the folder or the document cannot be used.
std::optional<QStringList> названияДокумента(const ПараметрыПакета& p, QStringList& ошибки) {
    if (p.xml.trimmed().isEmpty()) {
        ошибки << QStringLiteral("XML-файл не сформирован.");
        return std::nullopt;
    }
    // Entries that would climb out of the archive or be absolute are never written.
    if (const QString refusal = ОшибкаПапкиВложений(p.вложПапка, p.схема); !refusal.isEmpty()) {
        ошибки << refusal;
        return std::nullopt;
    }
    const std::optional<QStringList> названные = ПутиВложенийДокумента(p.xml);
    if (!названные && QFileInfo(p.xml).isFile()) {
        ошибки << QStringLiteral("Электронный документ \"%1\" не читается как XML: выгрузите %2 в XML заново.")
                      .arg(p.xml, документПакета(p.схема));
        return std::nullopt;
    }
    return названные.value_or(QStringList());
}

// --- Step 2: each file placed at its name, its signature beside it ----------------------------

// The folder a file of the document goes into: the attachments' folder; with the files beside
// the document (a single point), the folder of the relative path the document names it by.
QString папкаФайла(const QString& file, const QString& attachments, const QStringList& названные) {
    if (!attachments.isEmpty())
        return attachments;
    const QString name = QFileInfo(file).fileName();
    for (const QString& path : названные)
        if (path.endsWith(u'/' + name) && !path.startsWith(u'/') && !path.contains(QStringLiteral("..")))
            return path.chopped(name.size() + 1);
    return {};
}

void сПодписью(QList<Вложение>& files, const QString& path, const QString& folder, bool signatures,
               const std::optional<QString>& источник = std::nullopt, bool названо = false) {
    files.append({path, folder, источник.has_value(), источник.value_or(QString()), названо});
    if (signatures)
        files.append({path + QStringLiteral(".sig"), folder, false, QString()});
}

// The files of the plan's archive (`inner`) and, for the direct-interaction channel, of the
// outer one beside it: the document at the root, the rows of the table at the names the
// document gives them, the printed PDFs beside them.
struct Размещение {
    QList<Вложение> inner, outer;
    QString attachments;  // the folder of the attachments ("" the root)
};

Размещение разместитьФайлы(const ПараметрыПакета& p, const QStringList& названные, QStringList& ошибки) {
    Размещение placed;
    placed.attachments = ПапкаВложений(p.вложПапка);
    сПодписью(placed.inner, p.xml, QString(), p.подписи);
    for (const СтрокаПакета& row : p.строки) {
        const bool toOuter = p.зипВЗип && row.заявлению;
        for (const QString& file : ФайлыСсылки(row.ссылка, p.папкаПрограммы))
            сПодписью(toOuter ? placed.outer : placed.inner, file,
                      toOuter ? QString() : папкаФайла(file, placed.attachments, названные), p.подписи,
                      p.источникиФайлов.value(КлючФайлаПакета(file)), !row.заявлению);
    }
    for (const QString& pdf : p.документыPDF)
        placed.inner.append({pdf, placed.attachments, false, QString()});
    if (p.зипВЗип) {
        if (p.заявление.trimmed().isEmpty())
            ошибки << QStringLiteral("XML-файл заявления не сформирован.");
        else
            сПодписью(placed.outer, p.заявление, QString(), p.подписи);
    }
    return placed;
}

// Reads every file under its name in the archive; the lines of every failure go to `ошибки`.
Записи прочитать(const QList<Вложение>& files, bool схема, QStringList& ошибки) {
    QHash<QString, QString> taken;  // the archive's name (lower case) -> the file that took it
    Записи read;
    for (const Вложение& file : files) {
        const QFileInfo info(file.путь);
        if (!info.exists() && !info.isSymLink()) {
            const QString signed_ = file.путь.chopped(4);
            if (file.путь.endsWith(QStringLiteral(".sig")) && QFileInfo(signed_).isFile())
                // A document written again after it was signed, a file added to the table since.
                ошибки << QStringLiteral("Файл \"%1\" еще не подписан: нажмите «Подписать все» и снова создайте архив.")
                              .arg(signed_);
            else if (file.изТаблицы)
                ошибки << QStringLiteral("Файл \"%1\" не найден. ").arg(file.путь) +
                              СоветНенайденномуФайлу(file.источник, схема);
            else
                ошибки << QStringLiteral("Файл \"%1\" не найден.").arg(file.путь);
            continue;
        }
        if (info.isSymLink() || !info.isFile()) {
            ошибки << QStringLiteral("\"%1\" не является обычным файлом.").arg(file.путь);
            continue;
        }
        const QString name = соединить(file.папка, info.fileName());
        if (const QString fault = ZipWriter::fileNameFault(file.путь, name); !fault.isEmpty()) {
            ошибки << fault;
            continue;
        }
        if (const auto other = taken.constFind(name.toLower()); other != taken.constEnd()) {
            if (QFileInfo(*other).canonicalFilePath() != info.canonicalFilePath())
                ошибки << ОдинПутьВАрхиве(*other, file.путь, name) +
                              QStringLiteral(" Оставьте в таблице %1 только один из них (или переименуйте другой).")
                                  .arg(ТаблицаПакетаНаЭкране(схема));
            continue;
        }
        taken.insert(name.toLower(), file.путь);
        QString error;
        const std::optional<QByteArray> data = TextFile::readBytes(file.путь, &error);
        if (!data) {
            ошибки << QStringLiteral("Файл \"%1\" не прочитан: %2").arg(file.путь, error);
            continue;
        }
        read.append({name, *data, file.путь, file.названо});
    }
    return read;
}

// The document against the files read for its archive (НесовпаденияПутей, the one check the
// exchange window and the send ask of a package made): every path it names is an entry, every
// attachment in the archive is named by it.
QStringList сверитьСДокументом(const ПараметрыПакета& p, const QStringList& названные, const Записи& inner,
                               const QString& attachments) {
    ПроверкаПутей проверка{.названные = названные,
                           .записи = {},
                           .вложения = {},
                           .папка = attachments,
                           .поле = ПолеПапкиВложений(p.схема),
                           .таблица = ТаблицаПакетаНаЭкране(p.схема),
                           .документ = документПакета(p.схема),
                           .изАрхива = false};
    for (const Запись& entry : inner) {
        проверка.записи << entry.имя;
        if (entry.названо)
            проверка.вложения.append({entry.путь, entry.имя});
    }
    return НесовпаденияПутей(проверка);
}

// Each signature of the archive checked against the file it stands beside, as «Проверить
// ЭЦП...» checks it (the digest of the bytes and the signature over it): one that does not
// match a file changed after signing (a drawing printed again, a document exported again).
// Without the GOST module no signature can be checked: the archive is made all the same (the
// files may have been signed elsewhere), and `непроверены` says why they were not checked.
void проверитьПодписи(const Записи& entries, QStringList& ошибки, QString& непроверены) {
    QHash<QString, const Запись*> byName;
    for (const Запись& entry : entries)
        byName.insert(entry.имя, &entry);
    for (const Запись& signature : entries) {
        if (!signature.имя.endsWith(QStringLiteral(".sig")))
            continue;
        const Запись* file = byName.value(signature.имя.chopped(4));
        if (!file)
            continue;
        QString error;
        if (!Криптография::гостДоступен(&error)) {
            непроверены = QStringLiteral("Подписи в архиве не проверены: %1").arg(error);
            return;
        }
        const ИтогПроверкиПодписи итог = Криптография::проверитьПодпись(file->данные, signature.данные);
        if (!итог.верна)
            ошибки << QStringLiteral("Файл \"%1\": подпись не соответствует файлу; подпишите его заново.").arg(file->путь);
    }
}

// --- Step 3: the archive written --------------------------------------------------------------

void добавить(ZipWriter& zip, const Записи& entries, QStringList& names) {
    for (const Запись& entry : entries) {
        zip.add(entry.имя, entry.данные);
        names << entry.имя;
    }
}

// The archive of the files read, after the question when one is there already; `итог` gets the
// archive and its entries, or why none was written, or the user's «Нет».
void записатьАрхив(const ПараметрыПакета& p, const Записи& innerFiles, const Записи& outerFiles, ИтогПакета& итог) {
    const QString innerName = QFileInfo(p.xml).completeBaseName() + QStringLiteral(".zip");
    if (const QString fault = ZipWriter::fileNameFault(p.xml, innerName); p.зипВЗип && !fault.isEmpty()) {
        итог.ошибки << fault;
        return;
    }
    const QString folder = ПапкаАрхиваПакета(p.папкаАрхива, p.папкаПрограммы);
    const QString archive = folder + u'/' + innerName;
    if (QFileInfo::exists(archive) &&
        prompter().message(QStringLiteral("Файл \"%1\" уже существует. Заменить?").arg(archive),
                           MessageButtons::YesNo, MessageIcon::Question) != Answer::Yes) {
        итог.отменен = true;
        return;
    }
    // A folder that refuses the archive is named with the field that sets it.
    const QString поле = p.схема ? QStringLiteral("Папку архива задает поле «Путь для сохранения ZIP-архива схемы на КПТ» "
                                                  "закладки «Содержание».")
                                 : QStringLiteral("Папку архива задает поле «Путь для сохранения ZIP-архива» закладки «XML».");
    if (!QDir().mkpath(folder)) {
        итог.ошибки << QStringLiteral("Не удается создать папку \"%1\". ").arg(QDir::toNativeSeparators(folder)) + поле;
        return;
    }
    QString error;
    ZipWriter zip;
    zip.setLevel(9);
    QStringList names;
    добавить(zip, innerFiles, names);
    if (p.зипВЗип) {
        // The outer archive: the plan's archive (stored, it is compressed already), then the
        // statement and its files.
        const std::optional<QByteArray> innerBytes = zip.bytes(&error);
        if (!innerBytes) {
            итог.ошибки << error;
            return;
        }
        zip = ZipWriter();
        zip.setLevel(9);
        names = QStringList{innerName};
        zip.add(innerName, *innerBytes, true);
        добавить(zip, outerFiles, names);
    }
    QString подробности;
    if (!zip.write(archive, &error, &подробности)) {
        const QString refusal = ОтказПапки(archive);
        итог.ошибки << (подробности.isEmpty()
                            ? error
                            : СПодробностями(QStringLiteral("Не удается записать ZIP-архив \"%1\"").arg(innerName) +
                                                 (refusal.isEmpty() ? QStringLiteral(" в папку \"%1\"").arg(QDir::toNativeSeparators(folder))
                                                                    : QStringLiteral(": ") + refusal) +
                                                 QStringLiteral(". ") + поле,
                                             подробности));
        return;
    }
    итог.записи = names;
    итог.архив = archive;
}

}  // namespace

ИтогПакета СобратьПакет(const ПараметрыПакета& p) {
    ИтогПакета итог;
    const std::optional<QStringList> названные = названияДокумента(p, итог.ошибки);
    if (!названные)
        return итог;
    const Размещение placed = разместитьФайлы(p, *названные, итог.ошибки);
    const Записи innerFiles = прочитать(placed.inner, p.схема, итог.ошибки);
    const Записи outerFiles = прочитать(placed.outer, p.схема, итог.ошибки);
    if (!итог.ошибки.isEmpty())
        return итог;
    итог.ошибки << сверитьСДокументом(p, *названные, innerFiles, placed.attachments);
    if (!итог.ошибки.isEmpty())
        return итог;
    if (p.подписи) {
        проверитьПодписи(innerFiles, итог.ошибки, итог.подписиНеПроверены);
        проверитьПодписи(outerFiles, итог.ошибки, итог.подписиНеПроверены);
        if (!итог.ошибки.isEmpty())
            return итог;
    }
    записатьАрхив(p, innerFiles, outerFiles, итог);
    return итог;
}

namespace {

// --- Step 4: the protocol, the plan's field, the log and the message --------------------------

// An error or a warning of the ZIP protocol: the entry gets its closing full stop from the
// protocol, the text's own is left out.
void строкаПротокола(const QString& text, int kind) {
    int mode = 5;
    const QString line = text.endsWith(u'.') ? text.chopped(1) : text;
    ЗаписатьПротокол(false, line, ПротоколГотовоеСообщение, kind, false, false, QString(), false, false, mode);
}

// The package's parameters from the plan's fields.
ПараметрыПакета параметрыИзПолей(bool схема, const ПолеПакета& поле, const QList<СтрокаПакета>& строки,
                                 const QStringList& документыPDF, const QHash<QString, QString>& источникиФайлов) {
    const auto value = [&поле](const char* key) { return поле ? поле(QString::fromUtf8(key)).trimmed() : QString(); };
    ПараметрыПакета p;
    p.xml = value(схема ? "XMLПутьКФайлуКПТ" : "XMLПутьКФайлу");
    p.строки = строки;
    p.вложПапка = value(схема ? "XMLВложПапкаКПТ" : "XMLВложПапка");
    p.подписи = value(схема ? "XMLПодписьВключатьКПТ" : "XMLПодписьВключать") == u"1";
    p.папкаАрхива = value(схема ? "XMLПапкаДляАрхиваКПТ" : "XMLПапкаДляАрхива");
    p.папкаПрограммы = ПапкаПрограммы();
    p.схема = схема;
    p.источникиФайлов = источникиФайлов;
    if (!схема) {
        p.заявление = value("XMLПутьКФайлуЗаявления");
        p.зипВЗип = value("МПАрхивЗипВЗип") == u"1";
        if (value("МПДокументыPDFПриложить") == u"1")
            p.документыPDF = документыPDF;
    }
    return p;
}

// Signatures beside the package's files while the box leaves them out: the user chooses (the
// box named as the screen has it, the plan's on «XML», the scheme's on «Содержание»). False for
// «Отмена».
bool выбратьПодписи(ПараметрыПакета& p) {
    if (p.подписи)
        return true;
    QStringList подписанные;
    QStringList files{p.xml};
    if (p.зипВЗип && !p.заявление.isEmpty())
        files << p.заявление;
    files << ФайлыТаблицыПакета(p.строки, p.папкаПрограммы);
    for (const QString& file : files)
        if (QFileInfo(file + QStringLiteral(".sig")).isFile())
            подписанные << QFileInfo(file).fileName();
    if (подписанные.isEmpty())
        return true;
    const QString флажок = p.схема ? QStringLiteral("«Включать файлы электронной подписи в ZIP-архив схемы на КПТ» "
                                                    "закладки «Содержание»")
                                   : QStringLiteral("«Включать в ZIP-архив файлы электронной подписи» закладки «XML»");
    const int answer = prompter().choose(
        QStringLiteral("Рядом с файлами пакета лежат их файлы электронной подписи (.sig): %1.\r\nФлажок %2 снят, и без "
                       "него архив будет без подписей. Включить подписи в архив?")
            .arg(подписанные.join(QStringLiteral(", ")), флажок),
        {{QStringLiteral("Включить подписи")}, {QStringLiteral("Без подписей")}, {QStringLiteral("Отмена"), ButtonRole::Reject}},
        0, 2, MessageIcon::Question);
    if (answer != 0 && answer != 1)
        return false;
    p.подписи = answer == 0;
    return true;
}

// A package refused: its lines in the protocol and in a message.
void сообщитьОтказ(const ИтогПакета& итог) {
    for (const QString& line : итог.ошибки)
        строкаПротокола(line, ПротоколОшибка);
    строкаПротокола(QStringLiteral("ZIP-архив не сформирован."), ПротоколОшибка);
    prompter().message(QStringLiteral("ZIP-архив не сформирован:\r\n") + итог.ошибки.join(QStringLiteral("\r\n")),
                       MessageButtons::Ok, MessageIcon::Critical);
}

// The message of an archive made: a document that does not match the plan, or one the schema
// finds faults in, packed by the user's choice, is said first, with the choices.
QString текстИтога(const ИтогПакета& итог, const ПараметрыПакета& p, const QStringList& предупреждения,
                   const QString& несовпадение, bool замечанияСхемы) {
    QString text;
    if (предупреждения.isEmpty())
        text = QStringLiteral("ZIP-архив сформирован: \"%1\".").arg(итог.архив);
    else
        text = (несовпадение.isEmpty()
                    ? QStringLiteral("ZIP-архив сформирован с замечаниями к электронному документу: \"%1\".")
                    : QStringLiteral("ZIP-архив сформирован с документом, который не совпадает с планом: \"%1\"."))
                   .arg(итог.архив) +
               QStringLiteral("\r\n") + предупреждения.join(QStringLiteral(".\r\n")) + QStringLiteral(".\r\n") +
               (замечанияСхемы ? QStringLiteral("Такой архив не будет принят: исправьте межевой план, выгрузите его в "
                                                "XML заново и снова создайте архив.")
                               : QStringLiteral("Такой архив не описывает план: выгрузите межевой план в XML заново, "
                                                "подпишите и снова создайте архив."));
    if (!p.подписи)
        text += QStringLiteral("\r\nФайлов электронной подписи в архиве нет.");
    if (!итог.подписиНеПроверены.isEmpty())
        text += QStringLiteral("\r\n") + итог.подписиНеПроверены;
    return text;
}

}  // namespace

bool АрхивироватьXML(bool схема, const ПолеПакета& поле, const QList<СтрокаПакета>& строки,
                     const ЗаписьПоляПакета& записать, const QString& путьПлана, const QStringList& документыPDF,
                     const QStringList& ненайденные, const QStringList& предупрежденияСхемы,
                     const QHash<QString, QString>& источникиФайлов, const QString& несовпадение) {
    // The user's choices the archive is made despite: the document that does not match the plan
    // first, then the schema's remarks.
    QStringList предупреждения;
    if (!несовпадение.isEmpty())
        предупреждения << несовпадение;
    предупреждения << предупрежденияСхемы;
    ПараметрыПакета p = параметрыИзПолей(схема, поле, строки, документыPDF, источникиФайлов);
    if (p.xml.isEmpty()) {
        prompter().message(ДокументНеСформирован(схема ? 5 : 1), MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    if (!выбратьПодписи(p))
        return false;
    int mode = 5;
    // The protocol is headed by the archive it forms (the document's name with ".zip").
    ЗаписатьПротокол(true, QString(), 0, 0, false, false, QFileInfo(p.xml).completeBaseName() + QStringLiteral(".zip"),
                     false, false, mode);
    for (const QString& line : предупреждения)
        строкаПротокола(line, ПротоколПредупреждение);
    ИтогПакета итог;
    for (const QString& file : ненайденные)
        итог.ошибки << QStringLiteral("Файл \"%1\" назван в электронном документе, но его нет ни в таблице «Файлы, "
                                      "прилагаемые к электронному документу», ни на диске.")
                           .arg(file);
    if (итог.ошибки.isEmpty())
        итог = СобратьПакет(p);
    if (итог.отменен)
        return false;
    if (итог.архив.isEmpty()) {
        сообщитьОтказ(итог);
        return false;
    }
    // The entries are what was done, no warning: a plain numbered list.
    ДописатьСписокВПротокол(5, QStringLiteral("Файлы архива \"%1\":").arg(итог.архив), итог.записи);
    if (!схема && записать)
        записать(QStringLiteral("XMLПутьКФайлуZIP"), итог.архив);
    QString метка;
    for (const QString& line : предупреждения)
        метка += (метка.isEmpty() ? QString() : QStringLiteral(" ")) + line + u'.';
    if (!схема && !ЗаписатьСформированныйПакет(ЖурналОбмена::общий(), путьПлана, итог.архив, метка))
        строкаПротокола(QStringLiteral("Архив не отмечен в журнале обмена: журнал недоступен."), ПротоколПредупреждение);
    if (!итог.подписиНеПроверены.isEmpty())
        строкаПротокола(итог.подписиНеПроверены, ПротоколПредупреждение);
    const QString text = текстИтога(итог, p, предупреждения, несовпадение, !предупрежденияСхемы.isEmpty());
    statusSink().showStatus(text.section(QStringLiteral("\r\n"), 0, 0));
    prompter().message(text, MessageButtons::Ok,
                       итог.подписиНеПроверены.isEmpty() && предупреждения.isEmpty() ? MessageIcon::Information
                                                                                    : MessageIcon::Warning);
    return true;
}
