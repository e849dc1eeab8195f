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
#include "exchange/PackageFileList.h"
#include "exchange/PackagePaths.h"
#include "export/AttachmentFolder.h"
#include "platform/FailureText.h"
#include "platform/GostCrypto.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"
#include "platform/TextFile.h"
#include "platform/ZipArchive.h"
#include "plan/TextGrid.h"

namespace {

// A file of the package and its place in the archive ("" the root).
struct Вложение {
    QString путь;
    QString папка;
    bool изТаблицы = false;  // a file of the package table
    QString источник;        // where the plan attaches it; "" for a row the plan does not fill
    bool названо = false;    // one of the document's attachments: the document must name it
};

QString соединить(const QString& folder, const QString& name) {
    return folder.isEmpty() ? name : folder + u'/' + name;
}

bool windowsПуть(const QString& reference) {
    return reference.contains(u'\\') || (reference.size() > 1 && reference.at(1) == u':');
}

// A file read for the archive: its name there, its bytes and where it was read from.
struct Запись {
    QString имя;
    QByteArray данные;
    QString путь;
    bool названо = false;
};
using Записи = QList<Запись>;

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
                ошибки << QStringLiteral("Файлы \"%1\" и \"%2\" попадают в архив под одним именем \"%3\". Оставьте в "
                                         "таблице %4 только один из них (или переименуйте другой).")
                              .arg(*other, file.путь, name, ТаблицаПакетаНаЭкране(схема));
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

void добавить(ZipWriter& zip, const Записи& entries, QStringList& names) {
    for (const Запись& entry : entries) {
        zip.add(entry.имя, entry.данные);
        names << entry.имя;
    }
}

void сПодписями(QList<Вложение>& files, const QString& path, const QString& folder, bool signatures,
                const std::optional<QString>& источник = std::nullopt, bool названо = false) {
    files.append({path, folder, источник.has_value(), источник.value_or(QString()), названо});
    if (signatures)
        files.append({path + QStringLiteral(".sig"), folder, false, QString()});
}

QString folderOfAttachments(const QString& вложПапка) { return ПапкаВложений(вложПапка); }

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


QString документПакета(bool схема) {
    return схема ? QStringLiteral("схему ЗУ на КПТ") : QStringLiteral("межевой план");
}

}  // namespace

QStringList ФайлыСсылки(const QString& reference, const QString& programFolder) {
    QStringList files;
    for (QString part : reference.split(u'|')) {
        part = part.trimmed();
        if (part.isEmpty() || part == u"-")
            continue;
        const bool windows = windowsПуть(part);
        QString path = part;
        path.replace(u'\\', u'/');
        const QString растры = programFolder + QStringLiteral("/Растры/");
        if (ПапкаСсылки(part).isEmpty())
            path = растры + path;
        else if (QDir::isRelativePath(path) && !(part.size() > 1 && part.at(1) == u':'))
            path = programFolder + u'/' + path;
        const QFileInfo info(path);
        if (!info.exists() && windows)
            path = растры + path.section(u'/', -1);
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink()) {
            // The folder's own hidden files (a desktop's thumbnails, an editor's locks) stay out,
            // and so do the signatures beside its files: a signature goes with its file, never
            // as a file of its own (signed again, it would give a ".sig.sig").
            const QFileInfoList entries = QDir(path).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);
            for (const QFileInfo& entry : entries)
                if (!entry.fileName().endsWith(QStringLiteral(".sig"), Qt::CaseInsensitive))
                    files << entry.filePath();
            continue;
        }
        files << path;
    }
    return files;
}

QStringList ФайлыТаблицыПакета(const QList<СтрокаПакета>& строки, const QString& programFolder) {
    QStringList files;
    for (const СтрокаПакета& row : строки)
        for (const QString& file : ФайлыСсылки(row.ссылка, programFolder))
            if (!files.contains(file))
                files << file;
    return files;
}

QString ТаблицаПакетаНаЭкране(bool схема) {
    return схема ? QStringLiteral("«Файлы, прилагаемые к схеме»")
                 : QStringLiteral("«Файлы, прилагаемые к электронному документу» закладки «XML»");
}

QString КлючФайлаПакета(const QString& path) { return QDir::cleanPath(path.trimmed()).toLower(); }

QString СоветНенайденномуФайлу(const QString& источник, bool схема) {
    const QString таблица = ТаблицаПакетаНаЭкране(схема);
    if (источник.isEmpty())
        return QStringLiteral("Положите файл на место или, если он больше не нужен, очистите его строку в таблице %1.")
            .arg(таблица);
    return QStringLiteral("Файл указан %1: положите его на место или выберите там заново. Если файл больше не нужен, "
                          "уберите его оттуда и из таблицы %2, затем выгрузите %3 в XML заново (пока план указывает "
                          "файл, очищенная строка таблицы возвращается).")
        .arg(источник, таблица, схема ? QStringLiteral("схему ЗУ на КПТ") : QStringLiteral("межевой план"));
}

QString ОшибкаПапкиВложений(const QString& вложПапка) {
    const QString folder = вложПапка.trimmed();
    if (folder.isEmpty() || folder == u".")
        return {};
    // The folder is checked as the entries' names are, its trailing "/" aside.
    if (const QString fault = ZipWriter::nameFault(folderOfAttachments(вложПапка)); !fault.isEmpty())
        return QStringLiteral("Недопустимое имя вложенной папки в ZIP-архиве \"%1\": %2. Укажите имя папки внутри "
                              "архива, например Images.")
            .arg(ZipWriter::shownName(folder), fault);
    return {};
}

QString ПапкаАрхиваПакета(const QString& папкаАрхива, const QString& programFolder) {
    QString folder = папкаАрхива.trimmed();
    folder.replace(u'\\', u'/');
    if (folder.isEmpty() || folder == u"-")
        folder = QStringLiteral("Архив");
    return QDir::isRelativePath(folder) ? programFolder + u'/' + folder : folder;
}

ИтогПакета СобратьПакет(const ПараметрыПакета& p) {
    ИтогПакета итог;
    if (p.xml.trimmed().isEmpty()) {
        итог.ошибки << QStringLiteral("XML-файл не сформирован.");
        return итог;
    }
    // Entries that would climb out of the archive or be absolute are never written.
    if (const QString refusal = ОшибкаПапкиВложений(p.вложПапка); !refusal.isEmpty()) {
        итог.ошибки << refusal;
        return итог;
    }
    const QString attachments = folderOfAttachments(p.вложПапка);
    // The paths the document names its attachments by: the archive holds each file at its path.
    const std::optional<QStringList> названные = ПутиВложенийДокумента(p.xml);
    if (!названные && QFileInfo(p.xml).isFile()) {
        итог.ошибки << QStringLiteral("Электронный документ \"%1\" не читается как XML: выгрузите %2 в XML заново.")
                           .arg(p.xml, документПакета(p.схема));
        return итог;
    }
    QList<Вложение> inner, outer;
    сПодписями(inner, p.xml, QString(), p.подписи);
    for (const СтрокаПакета& row : p.строки) {
        const bool toOuter = p.зипВЗип && row.заявлению;
        for (const QString& file : ФайлыСсылки(row.ссылка, p.папкаПрограммы))
            сПодписями(toOuter ? outer : inner, file,
                       toOuter ? QString() : папкаФайла(file, attachments, названные.value_or(QStringList())),
                       p.подписи, p.источникиФайлов.value(КлючФайлаПакета(file)), !row.заявлению);
    }
    for (const QString& pdf : p.документыPDF)
        inner.append({pdf, attachments, false, QString()});
    if (p.зипВЗип) {
        if (p.заявление.trimmed().isEmpty())
            итог.ошибки << QStringLiteral("XML-файл заявления не сформирован.");
        else
            сПодписями(outer, p.заявление, QString(), p.подписи);
    }

    const Записи innerFiles = прочитать(inner, p.схема, итог.ошибки);
    const Записи outerFiles = прочитать(outer, p.схема, итог.ошибки);
    if (!итог.ошибки.isEmpty())
        return итог;
    // Every path the document names is an entry of the archive, and every attachment of the
    // document in the archive is named by it.
    ПроверкаПутей проверка{.названные = названные.value_or(QStringList()),
                           .записи = {},
                           .вложения = {},
                           .папка = attachments,
                           .таблица = ТаблицаПакетаНаЭкране(p.схема),
                           .документ = документПакета(p.схема)};
    for (const Запись& entry : innerFiles) {
        проверка.записи << entry.имя;
        if (entry.названо)
            проверка.вложения.append({entry.путь, entry.имя});
    }
    итог.ошибки << НесовпаденияПутей(проверка);
    if (!итог.ошибки.isEmpty())
        return итог;
    if (p.подписи) {
        проверитьПодписи(innerFiles, итог.ошибки, итог.подписиНеПроверены);
        проверитьПодписи(outerFiles, итог.ошибки, итог.подписиНеПроверены);
        if (!итог.ошибки.isEmpty())
            return итог;
    }

    const QString innerName = QFileInfo(p.xml).completeBaseName() + QStringLiteral(".zip");
    if (const QString fault = ZipWriter::fileNameFault(p.xml, innerName); p.зипВЗип && !fault.isEmpty()) {
        итог.ошибки << fault;
        return итог;
    }
    const QString folder = ПапкаАрхиваПакета(p.папкаАрхива, p.папкаПрограммы);
    const QString archive = folder + u'/' + innerName;
    if (QFileInfo::exists(archive) &&
        prompter().message(QStringLiteral("Файл \"%1\" уже существует. Заменить?").arg(archive),
                           MessageButtons::YesNo, MessageIcon::Question) != Answer::Yes) {
        итог.отменен = true;
        return итог;
    }
    // A folder that refuses the archive is named with the field that sets it.
    const QString поле = p.схема ? QStringLiteral("Папку архива задает поле «Путь для сохранения ZIP-архива схемы на КПТ» "
                                                  "закладки «Содержание».")
                                 : QStringLiteral("Папку архива задает поле «Путь для сохранения ZIP-архива» закладки «XML».");
    if (!QDir().mkpath(folder)) {
        итог.ошибки << QStringLiteral("Не удается создать папку \"%1\". ").arg(QDir::toNativeSeparators(folder)) + поле;
        return итог;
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
            return итог;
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
        return итог;
    }
    итог.записи = names;
    итог.архив = archive;
    return итог;
}

namespace {

// The plan's record in the exchange log gets the archive as its formed package, with `предупреждение`
// (why such an archive should not be sent: its document does not match the plan, or the schema
// finds faults in it) as its mark, none for a sound one; false when the log is not available.
bool записатьВЖурнал(const QString& путьПлана, const QString& archive, const QString& предупреждение) {
    if (путьПлана.isEmpty())
        return false;
    ЖурналОбмена& журнал = ЖурналОбмена::общий();
    if (!журнал.ЖурналОбменаЗагружен() || !журнал.документ())
        return false;
    pugi::xml_node root = журнал.документ()->document_element();
    const QByteArray path = путьПлана.toUtf8();
    pugi::xml_node record;
    for (pugi::xml_node node : root.children("vmrfiles"))
        if (path == node.attribute("path").value()) {
            record = node;
            break;
        }
    if (!record) {
        record = root.append_child("vmrfiles");
        record.append_attribute("path").set_value(path.constData());
    }
    pugi::xml_node file = record.child("file");
    if (!file)
        file = record.prepend_child("file");
    file.text().set(archive.toUtf8().constData());
    // The mark goes with the archive it was made for: a sound archive written over it drops it.
    file.remove_attribute(АтрибутПредупрежденияПакета);
    if (!предупреждение.isEmpty())
        file.append_attribute(АтрибутПредупрежденияПакета).set_value(предупреждение.toUtf8().constData());
    // «Дата изменения:» of the exchange window: the plan file's last change, as a sending notes it.
    if (const QFileInfo plan(путьПлана); plan.isFile()) {
        const QByteArray changed = plan.lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")).toUtf8();
        pugi::xml_attribute date = record.attribute("date_change");
        if (!date)
            date = record.append_attribute("date_change");
        date.set_value(changed.constData());
    }
    return журнал.СохранитьЖурналОбмена();
}

// An error or a warning of the ZIP protocol: the entry gets its closing full stop from the
// protocol, the text's own is left out.
void строкаПротокола(const QString& text, int kind) {
    int mode = 5;
    const QString line = text.endsWith(u'.') ? text.chopped(1) : text;
    ЗаписатьПротокол(false, line, ПротоколГотовоеСообщение, kind, false, false, QString(), false, false, mode);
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
    if (p.xml.isEmpty()) {
        prompter().message(ДокументНеСформирован(схема ? 5 : 1), MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    // Signatures beside the package's files while the box leaves them out: the user chooses.
    if (!p.подписи) {
        QStringList подписанные;
        QStringList files{p.xml};
        if (p.зипВЗип && !p.заявление.isEmpty())
            files << p.заявление;
        files << ФайлыТаблицыПакета(p.строки, p.папкаПрограммы);
        for (const QString& file : files)
            if (QFileInfo(file + QStringLiteral(".sig")).isFile())
                подписанные << QFileInfo(file).fileName();
        if (!подписанные.isEmpty()) {
            const int answer = prompter().choose(
                QStringLiteral("Рядом с файлами пакета лежат их файлы электронной подписи (.sig): %1.\r\nФлажок "
                               "«Включать в ZIP-архив файлы электронной подписи» закладки «XML» снят, и без него архив "
                               "будет без подписей. Включить подписи в архив?")
                    .arg(подписанные.join(QStringLiteral(", "))),
                {{QStringLiteral("Включить подписи")}, {QStringLiteral("Без подписей")},
                 {QStringLiteral("Отмена"), ButtonRole::Reject}},
                0, 2, MessageIcon::Question);
            if (answer != 0 && answer != 1)
                return false;
            p.подписи = answer == 0;
        }
    }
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
        for (const QString& line : итог.ошибки)
            строкаПротокола(line, ПротоколОшибка);
        строкаПротокола(QStringLiteral("ZIP-архив не сформирован."), ПротоколОшибка);
        prompter().message(QStringLiteral("ZIP-архив не сформирован:\r\n") + итог.ошибки.join(QStringLiteral("\r\n")),
                           MessageButtons::Ok, MessageIcon::Critical);
        return false;
    }
    // The entries are what was done, no warning: a plain numbered list.
    ДописатьСписокВПротокол(5, QStringLiteral("Файлы архива \"%1\":").arg(итог.архив), итог.записи);
    if (!схема && записать)
        записать(QStringLiteral("XMLПутьКФайлуZIP"), итог.архив);
    QString метка;
    for (const QString& line : предупреждения)
        метка += (метка.isEmpty() ? QString() : QStringLiteral(" ")) + line + u'.';
    if (!схема && !записатьВЖурнал(путьПлана, итог.архив, метка))
        строкаПротокола(QStringLiteral("Архив не отмечен в журнале обмена: журнал недоступен."), ПротоколПредупреждение);
    // A document that does not match the plan, or one the schema finds faults in, packed by the
    // user's choice: the message says so first, and names the choices.
    QString text;
    if (предупреждения.isEmpty())
        text = QStringLiteral("ZIP-архив сформирован: \"%1\".").arg(итог.архив);
    else
        text = (несовпадение.isEmpty()
                    ? QStringLiteral("ZIP-архив сформирован с замечаниями к электронному документу: \"%1\".")
                    : QStringLiteral("ZIP-архив сформирован с документом, который не совпадает с планом: \"%1\"."))
                   .arg(итог.архив) +
               QStringLiteral("\r\n") + предупреждения.join(QStringLiteral(".\r\n")) + QStringLiteral(".\r\n") +
               (предупрежденияСхемы.isEmpty()
                    ? QStringLiteral("Такой архив не описывает план: выгрузите межевой план в XML заново, подпишите "
                                     "и снова создайте архив.")
                    : QStringLiteral("Такой архив не будет принят: исправьте межевой план, выгрузите его в XML "
                                     "заново и снова создайте архив."));
    if (!p.подписи)
        text += QStringLiteral("\r\nФайлов электронной подписи в архиве нет.");
    if (!итог.подписиНеПроверены.isEmpty()) {
        строкаПротокола(итог.подписиНеПроверены, ПротоколПредупреждение);
        text += QStringLiteral("\r\n") + итог.подписиНеПроверены;
    }
    statusSink().showStatus(text.section(QStringLiteral("\r\n"), 0, 0));
    prompter().message(text, MessageButtons::Ok,
                       итог.подписиНеПроверены.isEmpty() && предупреждения.isEmpty()
                           ? MessageIcon::Information
                           : MessageIcon::Warning);
    return true;
}

QList<СтрокаПакета> СтрокиТаблицыПакета(const TextGrid* grid) {
    QList<СтрокаПакета> rows;
    if (!grid)
        return rows;
    for (int r = 1; r < grid->rows(); ++r) {
        const QString reference = grid->text(r, 1).trimmed();
        if (reference.isEmpty() || reference == u"-")
            continue;
        const QString word = grid->cols() > 2 ? grid->text(r, 2).trimmed() : QString();
        rows.append({reference, word.compare(СловоЗаявления, Qt::CaseInsensitive) == 0 || word == u"2"});
    }
    return rows;
}
