#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryFile>

#include <memory>

#include "exchange/PackagePaths.h"

#include "platform/ZipArchive.h"
#include "xml/XmlDocument.h"

namespace {

std::optional<QStringList> путиВложений(XmlDocument& document) {
    QStringList paths;
    QSet<QString> seen;
    for (const pugi::xpath_node& node : document.dom().select_nodes(
             "//*[local-name() = 'AppliedFile' or local-name() = 'AppliedFilePDF']/@Name")) {
        // The name as the registry reads it: a blank before or after it is part of the name (and
        // no entry the builder writes has one), so it is never trimmed away here.
        const QString path = QString::fromUtf8(node.attribute().value());
        const QString bare = path.trimmed();
        if (!bare.isEmpty() && bare != u"-" && !seen.contains(path)) {
            seen.insert(path);
            paths << path;
        }
    }
    return paths;
}

// The largest inner archive read out of a package to check it (the plan's archive inside the
// outer one of the direct-interaction channel holds the scans of the attachments).
constexpr qint64 ПределЧтения = qint64(1) << 30;

bool этоПодпись(const QString& entry) { return entry.endsWith(QStringLiteral(".sig"), Qt::CaseInsensitive); }

// The document of an archive: the one XML at its root, or of several the one named as the
// archive is (the builder names the archive after its document); "" when none.
QString документАрхива(const QStringList& entries, const QString& archiveName) {
    QStringList documents;
    for (const QString& entry : entries)
        if (!entry.contains(u'/') && entry.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive))
            documents << entry;
    if (documents.size() == 1)
        return documents.first();
    const QString base = QFileInfo(archiveName).completeBaseName();
    for (const QString& document : documents)
        if (QFileInfo(document).completeBaseName() == base)
            return document;
    return {};
}

// The plan's archive inside the outer one of the direct-interaction channel: the ZIP at the
// outer's root named as the outer is, opened from a temporary copy; nothing when there is none.
std::unique_ptr<ZipArchive> внутреннийАрхив(const ZipArchive& outer, std::unique_ptr<QTemporaryFile>& copy) {
    const QString inner = QFileInfo(outer.path()).completeBaseName() + QStringLiteral(".zip");
    if (!outer.contains(inner))
        return nullptr;
    const std::optional<QByteArray> bytes = outer.read(inner, ПределЧтения);
    copy = std::make_unique<QTemporaryFile>();
    if (!bytes || !copy->open() || copy->write(*bytes) != bytes->size() || !copy->flush())
        return nullptr;
    return ZipArchive::open(copy->fileName());
}

// What help a listed package's faults have: the package made again from the plan.
QString сделатьЗаново(const QString& документ) {
    return QStringLiteral("выгрузите %1 в XML заново, подпишите и снова создайте архив.").arg(документ);
}

// The entries of an archive as the builder would make them: each a plain relative path inside the
// archive (ZipWriter::nameFault, the rule the builder writes by; a folder's trailing "/" aside), no
// two of one name but for letter case (the registry's Windows unpacks them into one file). A line
// for each entry that breaks it: an archive made elsewhere or by hand is not trusted by the names
// its document gives, which may break it the same way.
QStringList недопустимыеЗаписи(const QStringList& entries, const QString& документ) {
    QStringList lines;
    QHash<QString, QString> byCase;  // lower case -> the first entry of that name
    for (const QString& entry : entries) {
        QString name = entry;
        if (name.endsWith(u'/'))
            name.chop(1);
        if (const QString fault = ZipWriter::nameFault(name); !fault.isEmpty()) {
            lines << QStringLiteral("В архиве есть файл \"%1\" с недопустимым именем (%2): такой архив программа не "
                                    "создает; %3")
                         .arg(ZipWriter::shownName(entry), fault, сделатьЗаново(документ));
            continue;
        }
        const QString key = name.toLower();
        if (const auto other = byCase.constFind(key); other != byCase.constEnd()) {
            lines << QStringLiteral("В архиве есть файлы \"%1\" и \"%2\", имена которых различаются только регистром "
                                    "букв: при распаковке они станут одним файлом; %3")
                         .arg(*other, entry, сделатьЗаново(документ));
            continue;
        }
        byCase.insert(key, entry);
    }
    return lines;
}

// A PDF the plan printed, packed beside the attachments unnamed: "<plan> ….pdf".
bool документПечати(const QString& entry, const QString& planBase) {
    const QString name = entry.section(u'/', -1);
    return !planBase.isEmpty() && name.startsWith(planBase + u' ') && name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
}

}  // namespace

std::optional<QStringList> ПутиВложенийДокумента(const QString& xml) {
    XmlDocument document;
    if (!document.loadFile(xml))
        return std::nullopt;
    return путиВложений(document);
}

std::optional<QStringList> ПутиВложенийТекста(QByteArrayView bytes) {
    XmlDocument document;
    if (!document.loadBytes(bytes))
        return std::nullopt;
    return путиВложений(document);
}

QString ПолеПапкиВложений(bool схема) {
    return схема ? QStringLiteral("поле «Имя вложенной папки в ZIP-архиве схемы на КПТ» закладки «Содержание»")
                 : QStringLiteral("поле «Имя вложенной папки в ZIP-архиве» закладки «XML»");
}

QString ВложениеНеНазвано(const QString& file, const QString& entry, const QString& таблица, const QString& документ) {
    return QStringLiteral("Файл \"%1\" попадает в архив как \"%2\", но электронный документ его не называет: уберите "
                          "его строку из таблицы %3 или, если он нужен, укажите его в плане и выгрузите %4 в XML заново.")
        .arg(file, entry, таблица, документ);
}

QString ПутьНеВАрхиве(const QString& path, const QString& папка, const QString& поле, const QString& документ) {
    return QStringLiteral("В документе указан файл \"%1\", которого нет в архиве. Приложенные файлы кладутся %2 "
                          "(%3): выгрузите %4 в XML заново, подпишите и снова создайте архив.")
        .arg(path, папка.isEmpty() ? QStringLiteral("рядом с документом") : QStringLiteral("в папку «%1»").arg(папка),
             поле, документ);
}

QStringList НесовпаденияПутей(const ПроверкаПутей& п) {
    QStringList lines;
    const QSet<QString> entries(п.записи.cbegin(), п.записи.cend());
    for (const QString& path : п.названные)
        if (!entries.contains(path))
            lines << (п.изАрхива ? QStringLiteral("В документе указан файл \"%1\", которого нет в архиве: выгрузите %2 в "
                                                  "XML заново, подпишите и снова создайте архив.")
                                       .arg(path, п.документ)
                                 : ПутьНеВАрхиве(path, п.папка, п.поле, п.документ));
    const QSet<QString> named(п.названные.cbegin(), п.названные.cend());
    for (const auto& [file, entry] : п.вложения)
        if (!named.contains(entry))
            lines << (п.изАрхива ? QStringLiteral("В архиве есть файл \"%1\", которого электронный документ не называет: "
                                                  "выгрузите %2 в XML заново, подпишите и снова создайте архив.")
                                       .arg(entry, п.документ)
                                 : ВложениеНеНазвано(file, entry, п.таблица, п.документ));
    return lines;
}

QStringList НесоответствиеАрхиваПакета(const QString& архив, const QString& путьПлана) {
    if (!QFileInfo(архив).isFile())
        return {};
    std::unique_ptr<ZipArchive> zip = ZipArchive::open(архив);
    if (!zip)
        return {};
    const QString документ = QStringLiteral("межевой план");
    // The names first, of the outer archive and of the plan's inside it: they are checked before
    // anything is read out of the archive by them.
    if (QStringList lines = недопустимыеЗаписи(zip->entries(), документ); !lines.isEmpty())
        return lines;
    // The outer archive of the direct-interaction channel holds the statement at its root: the
    // plan's document is in the archive inside it.
    std::unique_ptr<QTemporaryFile> copy;
    if (std::unique_ptr<ZipArchive> inner = внутреннийАрхив(*zip, copy)) {
        zip = std::move(inner);
        if (QStringList lines = недопустимыеЗаписи(zip->entries(), документ); !lines.isEmpty())
            return lines;
    }
    const QString document = документАрхива(zip->entries(), архив);
    if (document.isEmpty())
        return {};
    // A document larger than any plan's is refused by the size the archive gives it, unread.
    if (const qint64 size = zip->size(document); size > НаибольшийДокументПакета)
        return {QStringLiteral("Электронный документ \"%1\" в архиве слишком велик (%2 МБ, а документ межевого плана "
                               "бывает не больше %3 МБ) и не проверен: %4")
                    .arg(document)
                    .arg((size + (1 << 20) - 1) >> 20)
                    .arg(НаибольшийДокументПакета >> 20)
                    .arg(сделатьЗаново(документ))};
    const std::optional<QByteArray> bytes = zip->read(document, НаибольшийДокументПакета);
    const std::optional<QStringList> named = bytes ? ПутиВложенийТекста(*bytes) : std::nullopt;
    if (!named)
        return {};
    QString planBase = QFileInfo(путьПлана).fileName();
    if (planBase.endsWith(QStringLiteral(".vmr"), Qt::CaseInsensitive))
        planBase.chop(4);
    ПроверкаПутей проверка{.названные = *named,
                           .записи = zip->entries(),
                           .вложения = {},
                           .папка = {},
                           .поле = {},
                           .таблица = {},
                           .документ = документ,
                           .изАрхива = true};
    for (const QString& entry : проверка.записи)
        if (entry != document && !entry.endsWith(u'/') && !этоПодпись(entry) && !документПечати(entry, planBase))
            проверка.вложения.append({entry, entry});
    return НесовпаденияПутей(проверка);
}
