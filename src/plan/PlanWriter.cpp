/*
 * Turns the open plan into the text of its file and writes it. `Записать` has `ТекстПлана` build
 * the whole text in memory: the header, then the section lines, the raster lines and the field
 * lines. The text is encoded to Windows-1251 before the file is touched; if that fails, the text
 * is searched again for the characters at fault and traced back from file lines to captions on
 * screen. Besides the plan and its descriptions, the field lines depend on the shared
 * `файлПлана()` state, which names the dates to leave out while empty.
 */
#include "plan/PlanWriter.h"

#include "app/Globals.h"
#include "app/TextHelpers.h"
#include "model/QuotedLine.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/PlanFileFormat.h"
#include "plan/PlanFileState.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <QSet>

namespace ЗаписьПлана {

using namespace ФорматПлана;

namespace {

// The kinds whose value is written through `КодироватьПереносы`. A kind that is neither here nor
// in a branch of its own in `fieldLines` gets no line.
bool takesEncodedValue(const QString& kind) {
    static const QSet<QString> kinds = {"Текст", "ТекстН", "ТекстДата", "Обзор", "Шрифт", "Цвет", "Исправить", "Комбо"};
    return kinds.contains(kind);
}

// Each section gets a line, even with no instances. After the count n come n existence flags and
// then n print flags, 3 + 2n items in all: two existing instances of which only the first is
// printed end in "2","1","1","1","0".
void sectionLines(QString& out, const PlanDocument& plan) {
    for (int s = 0; s < ЧислоРазделов; ++s) {
        const int n = plan.ЧислоЭкземпляров(s);
        QStringList items{СловоРаздел, РазделКлюч(s), QString::number(n)};
        for (int i = 1; i <= n; ++i)
            items << (plan.ЭкземплярыРазделов(s, i) ? QStringLiteral("1") : QStringLiteral("0"));
        for (int i = 1; i <= n; ++i)
            items << (plan.ПечатьЭкземпляров(s, i) ? QStringLiteral("1") : QStringLiteral("0"));
        ДобавитьСтроку(out, items);
    }
}

// A raster can be registered for an instance the plan does not have; such a raster is left out.
void rasterLines(QString& out, СредаПлана& среда) {
    const PlanDocument& plan = среда.план();
    const ТаблицаРастров& rasters = среда.растры();
    for (const auto& [s, j] : rasters.зарегистрированные())
        if (plan.ЭкземплярыРазделов(s, j))
            ДобавитьСтроку(out, ЗаписьРастра(s, j, rasters.запись(s, j)));
}

// The descriptions of a section are gathered once into records and then reused for each of its
// existing instances, where `НомерЭлемента` turns the instance and the description index into the
// element number.
void fieldLines(QString& out, СредаПлана& среда) {
    const PlanDocument& plan = среда.план();
    const QSet<int>& undated = файлПлана().датыБезСтроки;
    PlanDescriptions& описания = среда.описания();
    for (int s = 0; s < ЧислоРазделов; ++s) {
        const QString& section = РазделКлюч(s);
        struct Запись {
            int d;
            QString key;
            QString kind;
            QStringList columns;
        };
        QList<Запись> records;
        // The upper bound is the start of the next section, cut to the elements one instance can
        // hold; the lower one is kept from going below 0.
        const int last = std::min(описания.НачалоРаздела(s + 1), ЭлементовВЭкземпляре);
        for (int d = std::max(0, описания.НачалоРаздела(s)); d < last; ++d) {
            Запись record{d, описания.ЗаклИмя(d), описания.ЗаклВид(d), {}};
            if (record.key.isEmpty() || описания.ЗаклРаздел(d) != section)
                continue;
            if (record.kind == u"Таблица" || record.kind == u"ТаблицаН") {
                const PlanDescriptions::Columns columns = описания.columnsOf(d);
                for (int c = columns.first; c < columns.first + columns.count; ++c)
                    record.columns << описания.ГрафИмя(c);
            }
            records << record;
        }
        if (records.isEmpty())
            continue;
        for (int j : plan.existingInstances(s)) {
            const QString instance = QString::number(j);
            for (const Запись& record : records) {
                const int n = НомерЭлемента(j, record.d);
                const QString& key = record.key;
                const QString& kind = record.kind;
                // Tested before `hasValue`, since this text comes from `ТекстыРасчета` and not
                // from the element's value; it is written even when empty.
                if (kind == u"Расчет") {
                    ДобавитьСтроку(out, {section, instance, key, КодироватьПереносы(QString(plan.ТекстыРасчета(n)))});
                } else if (kind == u"Таблица" || kind == u"ТаблицаН") {
                    const TextGrid* grid = plan.grid(n);
                    if (!grid)
                        continue;
                    // Row 0 and column 0 are not written. The smaller limit keeps
                    // `record.columns[c - 1]` in range: a grid of 6 columns with 4 described ones
                    // is written up to column 4.
                    const int lastColumn = std::min<int>(grid->cols() - 1, static_cast<int>(record.columns.size()));
                    // Empty cells get their lines too: the reader bounds row numbers by the number
                    // of lines in the file, so leaving them out could make it reject later rows.
                    for (int r = 1; r < grid->rows(); ++r) {
                        const QString row = QString::number(r);
                        for (int c = 1; c <= lastColumn; ++c) {
                            // Most cells have no line break: written as they stand in the grid.
                            const TextGrid::TextView cell = grid->textView(r, c);
                            if (cell.contains(u'\r') || cell.contains(u'\n'))
                                ДобавитьСтроку(out, {section, instance, key, row, record.columns[c - 1],
                                                     КодироватьПереносыЯчейки(cell.toString())});
                            else
                                ДобавитьСтроку(out, {section, instance, key, row, record.columns[c - 1], cell});
                        }
                    }
                } else if (!plan.hasValue(n)) {
                    continue;
                } else if (takesEncodedValue(kind)) {
                    ДобавитьСтроку(out, {section, instance, key, КодироватьПереносы(QString(plan.value(n)))});
                } else if (kind == u"Дата") {
                    // A date the file read had no line for, still empty: no line either.
                    if (!plan.value(n).isEmpty() || !undated.contains(n))
                        ДобавитьСтроку(out, {section, instance, key, plan.value(n)});
                } else if (kind == u"ГалочкаДа" || kind == u"ГалочкаНет") {
                    ДобавитьСтроку(out, {section, instance, key, plan.checked(n) ? u"ДА" : u"НЕТ"});
                }
            }
        }
    }
}

// The line of the text that holds position `at`, for the message about a character
// the code page cannot hold.
QString lineAt(const QString& text, qsizetype at) {
    // On the first line `lastIndexOf` gives -1, so the start becomes 0.
    const qsizetype start = text.lastIndexOf(u'\n', at) + 1;
    qsizetype end = text.indexOf(u'\r', at);
    if (end < 0)
        end = text.size();
    return text.mid(start, end - start);
}

QString shown(const QString& caption, const QString& key) { return ПодписьНаСтранице(caption, key); }

// Where a line of the plan file stands on screen: the field (or the table's column and
// row) by its caption, and the section by its tab.
QString placeOf(PlanDescriptions& описания, const QStringList& items) {
    // The items follow the layout of `fieldLines`: section, instance, key, then for a cell its
    // row, column name and text. A line whose section or key is not recognised is named by its raw
    // item instead.
    const int s = НомерРаздела(items.value(0));
    const int d = items.size() > 2 ? описания.НомерЗакладки(items[2]) : -1;
    if (s < 0 || d < 0)
        return QStringLiteral("в поле \"%1\"").arg(items.size() > 2 ? items[2] : items.value(0));
    QString section = shown(РазделЯрлык(s), РазделКлюч(s));
    if (const std::optional<int> instance = ЧислоВНачале(items.value(1)); instance && *instance > 1)
        section += QStringLiteral(" (%1)").arg(*instance);
    const QString field = shown(описания.ЗаклНадпись(d), items[2]);
    const QString kind = описания.ЗаклВид(d);
    if ((kind == u"Таблица" || kind == u"ТаблицаН") && items.size() > 5) {
        const int column = описания.НомерГрафы(items[2], items[4]);
        const std::optional<int> first = описания.НомерНачальныйТаблицы(items[2]);
        // Columns count from 1 within the table, so with the table's first column at 40, column 3
        // has its caption at 42. If either number is not found, the column's name from the file is
        // shown.
        const QString columnCaption =
            column > 0 && first ? shown(описания.ГрафНадпись(*first + column - 1), items[4]) : items[4];
        // The texts go into one `arg` call, so a "%1" inside a caption is not taken for a
        // placeholder.
        return QStringLiteral("в графе \"%1\" строки %2 таблицы \"%3\" раздела \"%4\"")
            .arg(columnCaption, items[3], field, section);
    }
    return QStringLiteral("в поле \"%1\" раздела \"%2\"").arg(field, section);
}

// The refusal of a text the code page cannot hold: every character it cannot hold, with the
// place where it stands, at most ten, so that one look shows what to replace.
QString НеКодируемыеСимволы(СредаПлана& среда, const QString& text) {
    constexpr int кНеБольше = 10;
    QStringList found;
    bool more = false;
    // The failed encoding does not say where it failed, so each character is tried alone.
    for (qsizetype at = 0; at < text.size(); ++at) {
        // A surrogate pair is one character.
        const qsizetype length = at + 1 < text.size() && text[at].isHighSurrogate() ? 2 : 1;
        if (CodePage::canEncode(QStringView(text).mid(at, length))) {
            at += length - 1;
            continue;
        }
        const QString item = QStringLiteral("\"%1\" %2")
                                 .arg(text.mid(at, length), placeOf(среда.описания(), РазобратьСтрокиВКавычках(lineAt(text, at))));
        at += length - 1;
        // The same character in the same place is listed once. This comes before the limit check,
        // so that a repeat after the tenth entry does not add "и другие"; only an eleventh
        // different entry does.
        if (found.contains(item))
            continue;
        if (found.size() == кНеБольше) {
            more = true;
            break;
        }
        found << item;
    }
    if (found.size() == 1)
        return QStringLiteral("Символ %1 нельзя записать в кодировке Windows-1251. Замените его и сохраните план снова.")
            .arg(found.front());
    return QStringLiteral("Символы нельзя записать в кодировке Windows-1251: %1%2. Замените их и сохраните план снова.")
        .arg(found.join(QStringLiteral("; ")), more ? QStringLiteral(" и другие") : QString());
}

}  // namespace

QString ПодписьНаСтранице(const QString& caption, const QString& key) {
    QString text = caption.trimmed();
    // The marks in front of a caption and the colons after it are dropped: "!* Адрес:" gives
    // "Адрес", while "!*:" leaves nothing and gives the key.
    while (!text.isEmpty() && (text.front() == u'!' || text.front() == u'*' || text.front().isSpace()))
        text.remove(0, 1);
    while (text.endsWith(u':'))
        text.chop(1);
    text = text.trimmed();
    return text.isEmpty() ? key : text;
}

QString ТекстПлана(СредаПлана& среда) {
    QString out;
    out.reserve(1 << 16);
    out += СтрокаЗаголовка(ТекстВерсииПрограммы());
    sectionLines(out, среда.план());
    rasterLines(out, среда);
    fieldLines(out, среда);
    return out;
}

bool Записать(СредаПлана& среда, const QString& path, QString* error, QString* backup) {
    // Cleared first, so that a refusal over encoding does not leave the caller with the path of an
    // earlier copy.
    if (backup)
        backup->clear();
    const QString text = ТекстПлана(среда);
    const std::optional<QByteArray> bytes = CodePage::encode(text);
    if (!bytes) {
        if (error)
            *error = НеКодируемыеСимволы(среда, text);
        return false;
    }
    QString copy;
    const bool written =
        TextFile::writeBytesOrInPlace(path, *bytes, Paths::userDataFolder() + QStringLiteral("/Резервные копии"), &copy, error);
    // Handed over whether or not the write succeeded, so the caller must look at the result as
    // well.
    if (backup)
        *backup = copy;
    return written;
}

}  // namespace ЗаписьПлана
