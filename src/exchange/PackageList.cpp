/*
 * Turns one plan's record in the shared exchange log into a list of packages, and one chosen entry
 * into the texts of the detail boxes. ПоказатьФайлы walks the record and stores in each entry
 * where its element stands; ПоказатьСведения later uses those positions to find the element again,
 * so the record's children must not be added, removed or reordered between the two calls. Viewing
 * is not read-only: listing drops packages without a path from memory, and showing a package with
 * news clears its mark, after which ПоказатьПакет saves the log. The date functions at the end
 * turn portal and log dates into values and display text.
 */
#include <pugixml.hpp>

#include <cstring>

#include "exchange/PackageList.h"
#include "exchange/LogNodes.h"

#include "app/Globals.h"
#include "app/NumberText.h"
#include "exchange/ExchangeLog.h"
#include "exchange/PackageRecords.h"
#include "exchange/PlanTree.h"

namespace {

// Serves both as the shown text and as the tag of a "file" with no path; ПоказатьСведения compares
// against it so that it is never given out as a result path.
const QString НеСформирован = QStringLiteral("ZIP-архив не сформирован");

// A package that may still be sent (a formed one, a queued one) marked with why it should not
// be: its archive checked entry by entry and against its own document, and the choices it was made
// despite. One the send refuses has a picture of its own.
void отметить(ЗаписьПакета& entry, const pugi::xml_node& element, const pugi::xml_node& record) {
    // The record's "path" goes along because the archive is checked against the plan as well. With
    // no mark the entry keeps the picture it had.
    const ОтметкаПакета отметка = ОтметкаПакетаЖурнала(element, entry.тег, значениеАтрибута(record, "path"));
    if (!отметка.есть())
        return;
    entry.предупреждение = отметка.текст();
    // A refusal outranks a warning: the entry gets 31 instead of 30, and ПоказатьСведения picks
    // its status sentence by that number.
    entry.картинка = отметка.отказ() ? КартинкаОтказа : КартинкаПредупреждения;
}

// The n-th plan record of the log in document order.
pugi::xml_node записьПлана(pugi::xml_document& log, int n) {
    if (n < 0)
        return {};
    // The query runs over the whole document on each call, so no node is kept from one call to the
    // next. A number past the last record gives a null node.
    const pugi::xpath_node_set records = log.select_nodes(("//" + имяЗаписиПлана()).constData());
    return static_cast<size_t>(n) < records.size() ? records[static_cast<size_t>(n)].node() : pugi::xml_node();
}

// The child of `parent` at `position` (elements and other nodes counted alike).
pugi::xml_node дочерний(const pugi::xml_node& parent, int position) {
    if (position < 0)
        return {};
    pugi::xml_node child = parent.first_child();
    // Position 2 means two steps from the first child. Running off the end stops the loop with a
    // null node, which callers test.
    for (int i = 0; child && i < position; ++i)
        child = child.next_sibling();
    return child;
}

// 17 is also the fallback for an empty or unknown status, and ПоказатьФайлы reads it back as "not
// sent yet" when it decides whether to check an archive. Changing the number here means changing
// it there and in the default of ЗаписьПакета.
int картинкаСостояния(const QString& status) {
    if (status == u"Y")
        return 28;
    if (status == u"N")
        return 29;
    if (status == u"W")
        return 27;
    return 17;
}

// Takes the same cases as картинкаСостояния, so the picture and the words agree. An empty status
// falls through to the last line, which ПоказатьСведения relies on for "file" entries.
QString текстСостояния(const QString& status) {
    if (status == u"Y")
        return QStringLiteral("Успешно.");
    if (status == u"N")
        return QStringLiteral("Неудача.");
    if (status == u"W")
        return QStringLiteral("Обрабатывается.");
    return QStringLiteral("Не отправлено.");
}

// The codes are compared exactly; any other text that is not blank counts as additional documents,
// and a blank one adds nothing to the caption.
QString видЗаявки(const QString& typereq) {
    if (typereq == u"Y")
        return QStringLiteral("- Постановка на учет ЗУ");
    if (typereq == u"N")
        return QStringLiteral("- Изменение ЗУ");
    if (!typereq.trimmed().isEmpty())
        return QStringLiteral("Представление дополнительных документов");
    return {};
}

// The received documents of a package; a receipt with nothing in it takes its number but no entry.
QList<ПолученныйДокумент> полученные(const QString& packageKey, const pugi::xml_node& zip) {
    QList<ПолученныйДокумент> result;
    // Two counters run here: number counts receipts and goes into the key, position counts all
    // children and finds the node again. For the children other, empty receipt, other, filled
    // receipt, the last one gets number 2 and position 3.
    int number = 0;
    int position = -1;
    for (const pugi::xml_node& child : zip.children()) {
        ++position;
        if (!ЭтоУзел(child, "receipt"))
            continue;
        ++number;
        const QString name = значениеАтрибута(child, "sname"), date = значениеАтрибута(child, "sdate"),
                      num = значениеАтрибута(child, "snum"), file = значениеАтрибута(child, "sfile");
        if (name.isEmpty() && date.isEmpty() && num.isEmpty() && file.isEmpty())
            continue;
        // Absent parts are left out together with their joining words: name "Акт", number "5" and
        // date "01.02.2020" give "Акт № 5 от 01.02.2020", and without the number "Акт от
        // 01.02.2020".
        QString text = name.trimmed();
        if (!num.isEmpty())
            text = text.trimmed() + QStringLiteral(" № ") + num;
        if (!date.isEmpty())
            text = text.trimmed() + QStringLiteral(" от ") + date;
        result.append({packageKey + QString::number(number), text, file, position});
    }
    return result;
}

// The selection rule of a listed package against the ZIP reference the window was opened with.
bool выбранПакет(const QString& findZip, const QString& filezip, const pugi::xml_node& container) {
    if (findZip.isEmpty())
        return false;
    // With the reference "C:\a.zip|7", the package C:\a.zip is chosen only in the container whose
    // id is 7; "C:\a.zip|" takes it in any container. A reference without this form must equal the
    // path exactly.
    const QString marked = filezip + u'|';
    if (findZip.contains(marked)) {
        const QString id = findZip.mid(findZip.indexOf(u'|') + 1);
        return id.isEmpty() || id == значениеАтрибута(container, "id");
    }
    return findZip == filezip;
}

}  // namespace

const QList<QString>& ПоляФайлаПлана() {
    // The static list lives until the program ends, so the returned reference and the pointer
    // ПоказатьСведения takes to it stay valid.
    static const QList<QString> names{QStringLiteral("vmrname"), QStringLiteral("vmrpath"), QStringLiteral("date_change")};
    return names;
}

const QList<QString>& ПоляАрхива() {
    static const QList<QString> names{QStringLiteral("filename"), QStringLiteral("zippath")};
    return names;
}

const QList<QString>& ПоляЗаявки() {
    static const QList<QString> names{QStringLiteral("num"),   QStringLiteral("status"), QStringLiteral("date_o"),
                                      QStringLiteral("datet"), QStringLiteral("sert"),   QStringLiteral("textst")};
    return names;
}

СписокПакетов ПоказатьФайлы(const QString& ключПлана, const QString& findZip) {
    СписокПакетов list;
    list.ключПлана = ключПлана;
    // Each early return still hands back the key, with no entries, номерЗаписи -1 and nothing to
    // select, so the caller needs no separate error path.
    if (КлючГруппы(ключПлана))
        return list;
    ЖурналОбмена& log = ЖурналОбмена::общий();
    if (!log.ЖурналОбменаЗагружен(true))
        return list;
    const pugi::xml_node record = записьПлана(*log.документ(), НомерЗаписиКлюча(ключПлана));
    if (!record)
        return list;
    // Kept so that ПоказатьПакет can look the record up again without parsing the key.
    list.номерЗаписи = НомерЗаписиКлюча(ключПлана);
    int position = -1;
    for (pugi::xml_node child = record.first_child(); child; child = child.next_sibling()) {
        // Counted before the type check, so comments and text between elements take a position
        // too, just as дочерний counts them.
        ++position;
        if (child.type() != pugi::node_element)
            continue;
        if (ЭтоУзел(child, "file")) {
            ЗаписьПакета entry;
            const QString text = QString::fromUtf8(child.text().get());
            entry.тег = text.isEmpty() ? НеСформирован : text;
            entry.текст = text.isEmpty() ? НеСформирован : ИмяФайлаПути(text);
            entry.ключ = ключПлана + QStringLiteral(" file ") + QString::number(position);
            entry.файл = true;
            entry.позицияКонтейнера = position;
            // Without a path there is no archive to check, so the placeholder entry keeps its
            // plain picture.
            if (!text.isEmpty())
                отметить(entry, child, record);
            // The size before the append is the index this entry is about to get. A later match
            // overwrites an earlier one, so the last match wins.
            if (!findZip.isEmpty() && entry.тег == findZip)
                list.выбрать = static_cast<int>(list.записи.size());
            list.записи.append(entry);
            continue;
        }
        // A container: packages without a file go first.
        for (pugi::xml_node zip = child.last_child(); zip;) {
            const pugi::xml_node previous = zip.previous_sibling();
            if (ЭтоУзел(zip, "zip") && zip.attribute("filezip").value()[0] == '\0')
                child.remove_child(zip);
            zip = previous;
        }
        // Counting starts after the removal above, so the index matches the container as it now
        // stands in memory. Numbering before it would send ПоказатьСведения to the wrong package.
        int index = -1;
        for (const pugi::xml_node& zip : child.children()) {
            ++index;
            const QString filezip = значениеАтрибута(zip, "filezip");
            if (!ЭтоУзел(zip, "zip") || filezip.isEmpty())
                continue;
            ЗаписьПакета entry;
            entry.ключ = ключПлана + u' ' + QString::fromUtf8(child.name()) + u' ' + QString::number(index);
            entry.текст = ИмяФайлаПути(filezip);
            entry.тег = filezip;
            entry.картинка = картинкаСостояния(значениеАтрибута(zip, "status"));
            entry.жирный = значениеАтрибута(zip, "new") == u"1";
            entry.позицияКонтейнера = position;
            entry.позицияЭлемента = index;
            // Only packages in a "plan" container with no Y, N or W status get the archive check;
            // those already sent or in progress keep the picture of their status.
            if (ЭтоУзел(child, "plan") && entry.картинка == 17)
                отметить(entry, zip, record);
            if (zip.first_child())
                entry.полученные = полученные(entry.ключ, zip);
            if (выбранПакет(findZip, filezip, child))
                list.выбрать = static_cast<int>(list.записи.size());
            list.записи.append(entry);
        }
    }
    // When nothing matched, the first entry is chosen; -1 is left only for an empty list.
    if (list.выбрать < 0 && !list.записи.isEmpty())
        list.выбрать = 0;
    return list;
}

СведенияПакета ПоказатьСведения(pugi::xml_node запись, СписокПакетов& список, int индекс) {
    СведенияПакета details;
    // Every box name gets an empty text first, so a caller that fills boxes from the result also
    // clears what the previous entry left in them.
    for (const QList<QString>* names : {&ПоляФайлаПлана(), &ПоляАрхива(), &ПоляЗаявки()})
        for (const QString& name : *names)
            details.поля.insert(name, QString());
    if (!запись || индекс < 0 || индекс >= список.записи.size())
        return details;
    ЗаписьПакета& entry = список.записи[индекс];
    const pugi::xml_node element = дочерний(запись, entry.позицияКонтейнера);
    // Stays null when the stored position no longer leads to a "file" or "zip" element; then only
    // the plan's own boxes are filled.
    pugi::xml_node shown;  // the element the boxes show
    QString path;
    if (entry.файл && ЭтоУзел(element, "file")) {
        shown = element;
        details.заголовок = entry.текст;
        path = QString::fromUtf8(element.text().get());
        if (!path.isEmpty() && path.compare(НеСформирован, Qt::CaseInsensitive) != 0)
            details.результат = path;
    } else if (pugi::xml_node zip = дочерний(element, entry.позицияЭлемента); element && ЭтоУзел(zip, "zip")) {
        shown = zip;
        details.заголовок = entry.текст;
        if (const QString kind = видЗаявки(значениеАтрибута(zip, "typereq")); !kind.isEmpty())
            details.заголовок += u' ' + kind;
        bool clearNews = false;
        // The result does not depend on the order of attributes, because the path is appended and
        // the prefix prepended: filezip "C:\a.zip" with a non-empty num gives "Y|C:\a.zip" either
        // way. The news mark is only noted here, as removing an attribute would disturb the loop
        // over them.
        for (const pugi::xml_attribute& attribute : zip.attributes()) {
            const QString value = QString::fromUtf8(attribute.value());
            if (value.isEmpty())
                continue;
            if (std::strcmp(attribute.name(), "filezip") == 0)
                details.результат += value;
            else if (std::strcmp(attribute.name(), "num") == 0)
                details.результат.prepend(QStringLiteral("Y|"));
            else if (std::strcmp(attribute.name(), "new") == 0 && value == u"1")
                clearNews = true;
        }
        if (clearNews) {
            // The node is a handle into the log, so this changes the log itself; the entry's flag
            // is cleared with it to keep list and log in step.
            zip.remove_attribute("new");
            entry.жирный = false;
            // Must run after this entry's flag is cleared, or it would count itself and the plan's
            // mark would never go.
            const bool anyBold = std::any_of(список.записи.begin(), список.записи.end(),
                                             [](const ЗаписьПакета& e) { return e.жирный; });
            if (!anyBold) {
                запись.remove_attribute("new");
                details.новостиПланаСняты = true;
            }
            // Tells ПоказатьПакет to save; a direct caller of this function has to save the log
            // itself.
            details.изменено = true;
        }
        path = значениеАтрибута(zip, "filezip");
    }

    const QString planPath = значениеАтрибута(запись, "path");
    details.поля["vmrname"] = ИмяФайлаПути(planPath);
    details.поля["vmrpath"] = ПапкаФайлаПути(planPath);
    details.поля["date_change"] = ДатаЖурнала(значениеАтрибута(запись, "date_change"));
    if (!shown)
        return details;
    details.поля["filename"] = ИмяФайлаПути(path);
    details.поля["zippath"] = ПапкаФайлаПути(path);
    details.поля["num"] = значениеАтрибута(shown, "num");
    // A "file" entry passes an empty status on purpose, which reads as not sent.
    details.поля["status"] = текстСостояния(entry.файл ? QString() : значениеАтрибута(shown, "status"));
    details.поля["date_o"] = ДатаЖурнала(значениеАтрибута(shown, "date_o"));
    QString datet = ДатаЖурнала(значениеАтрибута(shown, "datet"));
    // The seconds' fraction is added only to a date that could be read. The format 'g' with 15
    // digits writes 125 as "125", without trailing zeros.
    if (!datet.isEmpty() && shown.attribute("sec") && !значениеАтрибута(shown, "sec").isEmpty())
        datet += u'.' + QString::number(ЧислоТекста(значениеАтрибута(shown, "sec")), 'g', 15);
    details.поля["datet"] = datet;
    details.поля["sert"] = значениеАтрибута(shown, "sert");
    details.поля["textst"] = значениеАтрибута(shown, "textst");
    // A formed package made despite a document that does not match the plan (or one with the
    // schema's remarks): its status says not to send it, its comment why.
    // A package whose archive does not match its document likewise; one whose archive the send
    // refuses says that it cannot be sent.
    if (!entry.предупреждение.isEmpty() && (entry.картинка == КартинкаПредупреждения || entry.картинка == КартинкаОтказа)) {
        // Replaces the status and comment set above, so this block has to stay after them.
        details.поля["status"] = entry.картинка == КартинкаОтказа
                                     ? QStringLiteral("Не отправлено. Отправить нельзя: см. комментарий.")
                                     : QStringLiteral("Не отправлено. Отправлять не следует: см. комментарий.");
        details.поля["textst"] = entry.предупреждение;
    }
    return details;
}

СведенияПакета ПоказатьПакет(СписокПакетов& список, int индекс) {
    ЖурналОбмена& log = ЖурналОбмена::общий();
    // The index is tested before the entry is touched. The null node with -1 yields the full set
    // of empty boxes.
    if (индекс < 0 || индекс >= список.записи.size() || !список.записи[индекс].ключ.contains(u' ') ||
        !log.ЖурналОбменаЗагружен(true))
        return ПоказатьСведения(pugi::xml_node(), список, -1);
    const pugi::xml_node record = записьПлана(*log.документ(), список.номерЗаписи);
    СведенияПакета details = ПоказатьСведения(record, список, индекс);
    // Saves only when a news mark was cleared, so plain browsing does not write the log.
    if (details.изменено)
        log.СохранитьЖурналОбмена(true);
    return details;
}

QDateTime РазобратьДату(QString& текст, int& доля) {
    доля = 0;
    // Stands for text that cannot be read; callers get this value, not an invalid date.
    const QDateTime unread(QDate(1900, 1, 1), QTime(0, 0));
    const qsizetype dash1 = текст.indexOf(u'-');
    if (dash1 < 0)
        return unread;
    const QString year = текст.left(dash1);
    const QString rest = текст.mid(dash1 + 1);
    const qsizetype dash2 = rest.indexOf(u'-');
    if (dash2 < 0)
        return unread;
    const QString month = rest.left(dash2);
    const QString rest2 = rest.mid(dash2 + 1);
    const qsizetype t = rest2.indexOf(u'T');
    if (t < 0)
        return unread;
    const QString day = rest2.left(t);
    QString time = rest2.mid(t + 1);
    QString fraction;
    // The fraction is split off before the offset: "10:20:30.125+03:00" becomes time "10:20:30"
    // and fraction "125+03:00", which is cut to "125" below. Without a dot the offset is cut from
    // the time itself.
    if (const qsizetype dot = time.indexOf(u'.'); dot >= 0) {
        fraction = time.mid(dot + 1);
        time = time.left(dot);
    }
    // The offset ("+03:00", "-05:00", "Z" for UTC) is dropped, not applied.
    for (const QChar sign : {QChar(u'-'), QChar(u'+'), QChar(u'Z'), QChar(u'z')})
        if (const qsizetype at = time.indexOf(sign); at >= 0)
            time = time.left(at);
    // From here on the caller's text holds only the time, even if the date later proves
    // unreadable; the returns above leave it unchanged.
    текст = time;
    if (!fraction.isEmpty()) {
        for (const QChar stop : {QChar(u' '), QChar(u'-'), QChar(u'+'), QChar(u'Z'), QChar(u'z')})
            if (const qsizetype at = fraction.indexOf(stop); at >= 0)
                fraction = fraction.left(at);
        доля = static_cast<int>(ЧислоТекста(fraction));
    }
    // Year, month and day are whole numbers as written: a month 13 or a 30 February is no date
    // (never rolled over into another one).
    const auto число = [](const QString& part, int& value) {
        const QString t = part.trimmed();
        // Four digits at most keeps toInt from overflowing, and the digit test below refuses signs
        // and inner blanks.
        if (t.isEmpty() || t.size() > 4)
            return false;
        for (const QChar c : t)
            if (c < u'0' || c > u'9')
                return false;
        value = t.toInt();
        return true;
    };
    int y = 0, m = 0, d = 0;
    if (!число(year, y) || !число(month, m) || !число(day, d))
        return unread;
    const QDate date(y, m, d);
    QTime clock;
    // Seconds may be missing: "10:20" fails the first format and is read by the second as
    // 10:20:00.
    for (const char* format : {"H:m:s", "H:m"}) {
        clock = QTime::fromString(time.trimmed(), QString::fromLatin1(format));
        if (clock.isValid())
            break;
    }
    if (!date.isValid() || !clock.isValid() || y < 100)
        return unread;
    return QDateTime(date, clock);
}

QString ДатаЖурнала(const QString& значение) {
    const QString text = значение.trimmed();
    if (text.isEmpty())
        return {};
    // The first format that fits wins. "5.3.2020 7:8:9" fails the two-digit form, fits the second
    // and comes out as "05.03.2020 07:08:09".
    for (const char* format : {"dd.MM.yyyy H:mm:ss", "d.M.yyyy H:m:s", "dd.MM.yyyy H:mm", "yyyy-MM-dd H:mm:ss"}) {
        const QDateTime value = QDateTime::fromString(text, QString::fromLatin1(format));
        if (value.isValid())
            return value.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    // Tried only after the forms with a time; a date alone is shown at midnight, so "2020-03-05"
    // gives "05.03.2020 00:00:00".
    for (const char* format : {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd"}) {
        const QDate value = QDate::fromString(text, QString::fromLatin1(format));
        if (value.isValid())
            return value.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" 00:00:00");
    }
    return {};
}

pugi::xml_node ЗаписьПланаПоНомеру(pugi::xml_document& log, int n) { return записьПлана(log, n); }

pugi::xml_node ДочернийПоПозиции(const pugi::xml_node& parent, int position) { return дочерний(parent, position); }
