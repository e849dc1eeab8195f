/*
 * Checks a finished ZIP package, given as a path or as bytes, and returns a result with the
 * refusals found and the mismatches between the document and the entries. Both entry points open
 * the archive and hand it to the same routine, which works from the outside in: entry kinds and
 * names, then contents, then the one XML document, then the paths it names. A stage that records a
 * refusal ends the check, so later stages can rely on unique names and whole data. When an archive
 * named like the package lies inside it, that inner archive goes through the same stages and
 * supplies the document.
 */
#include <QFileInfo>
#include <QHash>

#include <memory>

#include "exchange/PackageCheck.h"

#include "exchange/PackagePaths.h"
#include "platform/ZipArchive.h"

namespace {

// Used both in the advice that closes the refusals and as the document's name in the path
// comparison, so the two kinds of message call it the same.
const QString Документ = QStringLiteral("межевой план");

// What helps a package made elsewhere or damaged: the package made again from the plan.
QString сделатьЗаново() {
    // Starts in lower case and ends with a full stop because the messages append it after a colon
    // or a semicolon as their last words.
    return QStringLiteral("выгрузите %1 в XML заново, подпишите и снова создайте архив.").arg(Документ);
}

// A size in megabytes, rounded up (a size the archive records may be up to 2^64 - 1).
QString мегабайты(quint64 size) { return QString::number(size / (1u << 20) + (size % (1u << 20) != 0 ? 1 : 0)); }

// Collects the result while the steps run. Lines are only ever added, so one pass can report
// several faults of the archive at once.
struct Проверка {
    ПроверкаАрхива итог;
    void отказ(ОтказПакета вид, const QString& строка) {
        // The first refusal decides the kind, and later ones add only their lines. The order of
        // the checks therefore decides which short reason причина() gives: an archive with a bad
        // CRC followed by an oversized file is reported as damaged.
        if (итог.отказы.isEmpty())
            итог.вид = вид;
        итог.отказы << строка;
    }
};

// The entries by what they are and by their names: each a file or a folder, its name one the
// builder writes, no two of one name or of names that differ only in letter case (the registry's
// Windows unpacks them into one file). False when any breaks it.
bool проверитьЗаписи(const ZipArchive& zip, Проверка& п) {
    // Success is judged by refusals added since this point, so any already in the result would not
    // make this archive's names fail.
    const qsizetype before = п.итог.отказы.size();
    for (qint64 i = 0; i < zip.count(); ++i) {
        // The kind comes before the name, and an entry gets one line at most: the name of
        // something that is not a file is not examined.
        if (const QString fault = zip.kindFault(i); !fault.isEmpty())
            п.отказ(ОтказПакета::НеФайл,
                    QStringLiteral("В архиве есть запись \"%1\", которая не является обычным файлом (%2): такой архив "
                                   "программа не создает; %3")
                        .arg(zip.shownName(i), fault, сделатьЗаново()));
        else if (const QString nameFault = zip.nameFault(i); !nameFault.isEmpty())
            п.отказ(ОтказПакета::Имя, QStringLiteral("В архиве есть файл \"%1\" с недопустимым именем (%2): такой архив "
                                                     "программа не создает; %3")
                                          .arg(zip.shownName(i), nameFault, сделатьЗаново()));
    }
    // Names are compared with each other only once each is valid in itself; the loop below takes
    // them as they are.
    if (п.итог.отказы.size() > before)
        return false;
    // Two maps separate a true repeat from a difference in case. With "a.pdf", "a.pdf", "A.pdf"
    // the second is found in `exact` and reported as a repeat; the third is new to `exact`, but
    // its key "a.pdf" is in `byCase`, so it is reported against entry 0.
    QHash<QString, qint64> exact, byCase;  // the name (in lower case) -> the first entry of it
    for (qint64 i = 0; i < zip.count(); ++i) {
        QString name = zip.name(i);
        // A folder "Images/" and a file "Images" would claim the same place when unpacked, so the
        // closing slash is dropped and they count as one name.
        if (name.endsWith(u'/'))
            name.chop(1);
        if (exact.contains(name)) {
            п.отказ(ОтказПакета::Повтор, QStringLiteral("В архиве дважды есть файл \"%1\": при распаковке один заменит "
                                                        "другой; %2")
                                             .arg(zip.shownName(i), сделатьЗаново()));
            continue;
        }
        // Recorded before the case test, so that a second "A.pdf" after "a.pdf" and "A.pdf" is
        // reported as an exact repeat and not as another case clash.
        exact.insert(name, i);
        const QString key = name.toLower();
        if (const auto other = byCase.constFind(key); other != byCase.constEnd()) {
            п.отказ(ОтказПакета::Регистр,
                    QStringLiteral("В архиве есть файлы \"%1\" и \"%2\", имена которых различаются только регистром "
                                   "букв: при распаковке они станут одним файлом; %3")
                        .arg(zip.shownName(*other), zip.shownName(i), сделатьЗаново()));
            continue;
        }
        byCase.insert(key, i);
    }
    return п.итог.отказы.size() == before;
}

// Every file of the archive inflated as the registry would unpack it, within its limit and the
// size the archive records, its CRC checked; the bytes of `keep` kept. A line for each that does
// not come out whole.
QHash<qint64, QByteArray> прочитатьЗаписи(const ZipArchive& zip, qint64 keep, qint64 document, Проверка& п) {
    using Fault = ZipArchive::Inflated::Fault;
    QHash<qint64, QByteArray> kept;
    // A `document` of -1 matches no index, so every entry then gets the ordinary file limit.
    const auto limitOf = [document](qint64 i) {
        return quint64(i == document ? НаибольшийДокументПакета : НаибольшийФайлПакета);
    };
    // All of them together within the package's limit, by the sizes the archive records (none
    // comes out larger than its own): many entries each within its limit inflate no longer. One
    // above its own limit is named below.
    quint64 total = 0;
    // An entry with no recorded size counts as zero. Leaving out sizes above their own limit also
    // keeps one absurd recorded value, up to 2^64 - 1, from wrapping the sum.
    for (qint64 i = 0; i < zip.count(); ++i)
        if (const quint64 recorded = zip.recordedSize(i).value_or(0); recorded <= limitOf(i))
            total += recorded;
    if (total > quint64(НаибольшийПакет)) {
        // Returns before anything is inflated, so the total limit bounds the work and not just the
        // outcome.
        п.отказ(ОтказПакета::Размер, QStringLiteral("Файлы архива вместе слишком велики (%1 МБ, а допустимо не больше %2 МБ) "
                                                    "и не проверены: %3")
                                         .arg(мегабайты(total), мегабайты(quint64(НаибольшийПакет)), сделатьЗаново()));
        return kept;
    }
    for (qint64 i = 0; i < zip.count(); ++i) {
        if (zip.kind(i) == ZipArchive::Kind::Folder)
            continue;
        const quint64 limit = limitOf(i);
        // Each file is inflated just to prove it whole; the bytes are asked for only for `keep`,
        // so memory is not filled with attachments nobody reads afterwards.
        ZipArchive::Inflated inflated = zip.inflate(i, limit, i == keep);
        const QString name = zip.shownName(i);
        switch (inflated.fault) {
        case Fault::None:
            if (i == keep)
                kept.insert(i, std::move(inflated.data));
            break;
        case Fault::TooLarge: {
            // A recorded size above the limit is quoted, rounded up: 31457281 bytes, one more than
            // 30 MB, shows as 31. Otherwise the recorded size gives no figure above the limit, and
            // the text says only "more than" the limit.
            const QString size = inflated.recorded > limit ? мегабайты(inflated.recorded) + QStringLiteral(" МБ")
                                                           : QStringLiteral("более %1 МБ").arg(мегабайты(limit));
            п.отказ(ОтказПакета::Размер,
                    i == document ? QStringLiteral("Электронный документ \"%1\" в архиве слишком велик (%2, а документ "
                                                   "межевого плана бывает не больше %3 МБ) и не проверен: %4")
                                        .arg(name, size, мегабайты(limit), сделатьЗаново())
                                  : QStringLiteral("Файл \"%1\" в архиве слишком велик (%2, а допустимо не больше %3 МБ) и "
                                                   "не проверен: %4")
                                        .arg(name, size, мегабайты(limit), сделатьЗаново()));
            break;
        }
        case Fault::LargerThanRecorded:
            п.отказ(ОтказПакета::Размер, QStringLiteral("Файл \"%1\" в архиве больше, чем записано в оглавлении архива "
                                                        "(%2 байт): распаковка остановлена, архив поврежден или "
                                                        "подделан; %3")
                                             .arg(name, QString::number(inflated.recorded), сделатьЗаново()));
            break;
        case Fault::SmallerThanRecorded:
            п.отказ(ОтказПакета::Размер, QStringLiteral("Файл \"%1\" в архиве меньше, чем записано в оглавлении архива "
                                                        "(%2 байт вместо %3): архив поврежден; %4")
                                             .arg(name, QString::number(inflated.inflated),
                                                  QString::number(inflated.recorded), сделатьЗаново()));
            break;
        case Fault::Crc:
            п.отказ(ОтказПакета::Повреждение, QStringLiteral("Файл \"%1\" в архиве поврежден: его контрольная сумма (CRC) "
                                                             "не совпадает с записанной в архиве; %2")
                                                  .arg(name, сделатьЗаново()));
            break;
        case Fault::Encrypted:
            п.отказ(ОтказПакета::Повреждение,
                    QStringLiteral("Файл \"%1\" в архиве зашифрован паролем: Росреестр его не прочтет; %2").arg(name, сделатьЗаново()));
            break;
        case Fault::Unsupported:
            п.отказ(ОтказПакета::Повреждение,
                    QStringLiteral("Файл \"%1\" в архиве сжат неизвестным способом; %2").arg(name, сделатьЗаново()));
            break;
        case Fault::Damaged:
            п.отказ(ОтказПакета::Повреждение,
                    QStringLiteral("Файл \"%1\" в архиве поврежден и не распаковывается; %2").arg(name, сделатьЗаново()));
            break;
        }
    }
    // Holds one entry at most. It is empty when `keep` is -1 or its entry failed, so callers look
    // at the refusals before they use the bytes.
    return kept;
}

// A PDF the plan printed, packed beside the attachments unnamed: "<plan> ….pdf".
bool документПечати(const QString& entry, const QString& planBase) {
    // The space after the plan's name is part of the test: for the plan "Plan 7", "Images/Plan 7
    // map.pdf" is a print, while "Images/Plan 77.pdf" is an ordinary attachment. An empty plan
    // name matches nothing; without that test any PDF whose name starts with a space would pass as
    // a print.
    const QString name = entry.section(u'/', -1);
    return !planBase.isEmpty() && name.startsWith(planBase + u' ') && name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
}

// Signatures are told by their ending alone; whether one matches its file is not examined here.
bool этоПодпись(const QString& entry) { return entry.endsWith(QStringLiteral(".sig"), Qt::CaseInsensitive); }

ПроверкаАрхива проверить(const ZipArchive& zip, const QString& архив, const QString& путьПлана) {
    Проверка п;
    // The names first, of the outer archive and of the plan's inside it: nothing is read out of
    // an archive by names it should not hold.
    if (!проверитьЗаписи(zip, п))
        return п.итог;
    // The outer archive of the direct-interaction channel holds the statement at its root and the
    // plan's archive, named as the outer is, beside it: the plan's document is in that one.
    const ZipArchive* plan = &zip;
    // Owns the archive `plan` may point to, so it has to live until the end of the function.
    std::unique_ptr<ZipArchive> inner;
    const QString innerName = QFileInfo(архив).completeBaseName() + QStringLiteral(".zip");
    // The builder names both archives after the document, so "Plan.v2.zip" is searched for an
    // entry "Plan.v2.zip". The match is exact and takes in the whole entry path, so only an entry
    // at the root fits, and it depends on the file name passed in `архив`.
    if (const qint64 innerIndex = zip.entries().indexOf(innerName); innerIndex >= 0) {
        // The whole outer archive is read here, the statement and its files included. There is no
        // plan document at this level, hence -1, and the inner archive itself falls under the
        // ordinary file limit.
        const QHash<qint64, QByteArray> read = прочитатьЗаписи(zip, innerIndex, -1, п);
        if (п.итог.отказ())
            return п.итог;
        inner = ZipArchive::openBytes(read.value(innerIndex), innerName);
        if (!inner) {
            п.отказ(ОтказПакета::НеАрхив, QStringLiteral("Архив межевого плана \"%1\" внутри пакета не открывается как "
                                                         "архив ZIP: %2")
                                              .arg(innerName, сделатьЗаново()));
            return п.итог;
        }
        if (!проверитьЗаписи(*inner, п))
            return п.итог;
        plan = inner.get();
    }
    // The document: the one XML at the root of the plan's archive.
    QList<qint64> documents;
    // Only `plan` is searched: in an outer archive the statement is an XML file at the root too
    // and would be taken for a second document.
    for (qint64 i = 0; i < plan->count(); ++i)
        if (const QString name = plan->name(i); !name.contains(u'/') && name.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive))
            documents << i;
    if (documents.isEmpty())
        п.отказ(ОтказПакета::НетДокумента,
                QStringLiteral("В архиве нет электронного документа (файла XML в корне архива): %1").arg(сделатьЗаново()));
    if (documents.size() > 1) {
        QStringList names;
        for (const qint64 i : documents)
            names << QStringLiteral("\"%1\"").arg(plan->shownName(i));
        п.отказ(ОтказПакета::НесколькоДокументов,
                QStringLiteral("В корне архива несколько файлов XML (%1), а электронный документ в пакете один: %2")
                    .arg(names.join(QStringLiteral(", ")), сделатьЗаново()));
    }
    // With no document or several, the files are still read under -1, so damaged ones are reported
    // together with that refusal. The return after it keeps -1 from reaching the parsing below.
    const qint64 document = documents.size() == 1 ? documents.first() : -1;
    const QHash<qint64, QByteArray> read = прочитатьЗаписи(*plan, document, document, п);
    if (п.итог.отказ())
        return п.итог;
    QString why;
    const std::optional<QStringList> named = ПутиВложенийТекста(read.value(document), &why);
    if (!named) {
        п.отказ(ОтказПакета::ДокументНеЧитается, QStringLiteral("Электронный документ \"%1\" в архиве не читается как XML "
                                                                "(%2): %3")
                                                     .arg(plan->shownName(document), why, сделатьЗаново()));
        return п.итог;
    }
    // Only a ".vmr" ending is cut: "Plan.v2.vmr" gives "Plan.v2", the base that printed PDFs are
    // expected to start with. An empty path gives an empty base, and then no PDF is exempt as a
    // print.
    QString planBase = QFileInfo(путьПлана).fileName();
    if (planBase.endsWith(QStringLiteral(".vmr"), Qt::CaseInsensitive))
        planBase.chop(4);
    // The folder, field and table stay empty because only the archive is known here, not the
    // settings it was built from; `изАрхива` tells the shared comparison so.
    ПроверкаПутей проверка{.названные = *named,
                           .записи = plan->entries(),
                           .вложения = {},
                           .папка = {},
                           .поле = {},
                           .таблица = {},
                           .документ = Документ,
                           .изАрхива = true};
    // Picks the entries the document must name. Of "Plan.xml", "Plan.xml.sig", "Images/a.pdf",
    // "Images/a.pdf.sig" and the print "Images/Plan 1.pdf", only "Images/a.pdf" is added. The
    // entry's name stands in for the disk path too, as there is no source file to show.
    for (qint64 i = 0; i < plan->count(); ++i) {
        const QString entry = plan->name(i);
        if (i != document && plan->kind(i) != ZipArchive::Kind::Folder && !этоПодпись(entry) && !документПечати(entry, planBase))
            проверка.вложения.append({entry, entry});
    }
    // Mismatches are kept apart from the refusals and leave the kind untouched, so причина() has
    // no text for them.
    п.итог.несоответствия = НесовпаденияПутей(проверка);
    return п.итог;
}

// The result for data that does not open as a ZIP at all; both entry points use it, so the wording
// is the same for a file and for bytes.
ПроверкаАрхива неАрхив(const QString& архив) {
    Проверка п;
    п.отказ(ОтказПакета::НеАрхив, QStringLiteral("Файл \"%1\" не открывается как архив ZIP: он поврежден или это не "
                                                 "архив; %2")
                                      .arg(ZipWriter::shownName(QFileInfo(архив).fileName()), сделатьЗаново()));
    return п.итог;
}

}  // namespace

// One short reason by the kind of the first refusal; the detailed lines stay in `отказы`. The
// switch has no default, so compilers can warn when a new kind lacks a text, and the return after
// it covers a value outside the list.
QString ПроверкаАрхива::причина() const {
    switch (вид) {
    case ОтказПакета::Нет:
        return {};
    case ОтказПакета::НеАрхив:
        return QStringLiteral("файл не открывается как архив ZIP.");
    case ОтказПакета::НеФайл:
        return QStringLiteral("в архиве есть ссылка или другая запись, которая не является файлом.");
    case ОтказПакета::Имя:
        return QStringLiteral("в архиве есть файл с недопустимым именем.");
    case ОтказПакета::Повтор:
        return QStringLiteral("в архиве есть два файла с одним именем.");
    case ОтказПакета::Регистр:
        return QStringLiteral("в архиве есть файлы, имена которых различаются только регистром букв.");
    case ОтказПакета::Размер:
        return QStringLiteral("в архиве есть файл больше допустимого или не того размера, что записан в архиве.");
    case ОтказПакета::Повреждение:
        return QStringLiteral("архив поврежден.");
    case ОтказПакета::НетДокумента:
        return QStringLiteral("в архиве нет электронного документа.");
    case ОтказПакета::НесколькоДокументов:
        return QStringLiteral("в архиве несколько электронных документов.");
    case ОтказПакета::ДокументНеЧитается:
        return QStringLiteral("электронный документ архива не читается как XML.");
    }
    return {};
}

// A path that is not an existing file gives a default result with no refusal line added. That
// means nothing was checked, not that the package passed, so a caller who needs the difference
// must test for the file itself.
ПроверкаАрхива ПроверитьАрхивПакета(const QString& архив, const QString& путьПлана) {
    if (!QFileInfo(архив).isFile())
        return {};
    const std::unique_ptr<ZipArchive> zip = ZipArchive::open(архив);
    return zip ? проверить(*zip, архив, путьПлана) : неАрхив(архив);
}

// For a package already in memory. `архив` is not read from disk, but its file name still matters:
// it names the inner archive to look for and appears in the refusal.
ПроверкаАрхива ПроверитьБайтыПакета(const QByteArray& байты, const QString& архив, const QString& путьПлана) {
    const std::unique_ptr<ZipArchive> zip = ZipArchive::openBytes(байты, архив);
    return zip ? проверить(*zip, архив, путьПлана) : неАрхив(архив);
}
