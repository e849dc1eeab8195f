/*
 * Keeps column widths, field sizes and drop-down items in three text files in the program folder.
 * The sizes file is rebuilt on each save from the foreign lines it held plus the current
 * deviations, while the two lists files only gain lines. Each save copies the existing file before
 * writing it. The loaders match lines to the description by name: widths go straight into it, and
 * list items are returned by field or column index.
 */
#include <QFile>
#include <QSet>

#include <cmath>

#include "subdoc/SubdocSideFiles.h"

#include "app/Globals.h"
#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "model/QuotedLine.h"
#include "plan/ListFileText.h"
#include "plan/PlanFileFormat.h"
#include "plan/TextGrid.h"
#include "platform/TextFile.h"
#include "subdoc/SubdocDescription.h"

namespace ФайлыПоддокумента {

namespace {

using О = ОписаниеПоддокумента;

const QString кНекорректный = QStringLiteral("Некорректная структура файла списков.");

// Copies raw bytes rather than decoded text, so the copy does not depend on the file being
// readable as lines. It has to run before the file is written, or the earlier content would be
// lost.
void сохранитьКопию(const QString& файл) {
    if (!QFile::exists(файл))
        return;
    const QString копия = Копия(файл);
    if (const std::optional<QByteArray> bytes = TextFile::readBytes(файл))
        TextFile::writeBytes(копия, *bytes);
}

// The known text of a lists file: the whole file, or, for a missing file or one whose header
// is wrong (kept as the copy), a new file of the header alone.
QString известныйТекст(const QString& файл) {
    сохранитьКопию(файл);
    const std::optional<QStringList> lines = QFile::exists(файл) ? TextFile::readLines(файл) : std::nullopt;
    if (lines && !lines->isEmpty() && ТекстСписков::ЭтоЗаголовок(lines->first()))
        return lines->join(QStringLiteral("\r\n"));
    return ТекстСписков::Заголовок();
}

// Each record holds its keys first and the item last, so it must not be empty: {kind, field,
// value} becomes the keys {kind, field} and the item value. The search runs over the growing text,
// so a record repeated within one batch is added once. The file is written even when there is
// nothing to add.
bool дописать(const QString& файл, QString известный, const QList<QStringList>& записи) {
    for (const QStringList& запись : записи) {
        const QString строка = ТекстСписков::СтрокаЭлемента(запись.mid(0, запись.size() - 1), запись.last());
        if (!известный.contains(строка))
            известный += QStringLiteral("\r\n") + строка;
    }
    return TextFile::writeAll(файл, известный + QStringLiteral("\r\n"));
}

}  // namespace

QString ФайлРазмеров() { return ПапкаПрограммы() + QStringLiteral("/iniM.txt"); }
QString ФайлСписков() { return ПапкаПрограммы() + QStringLiteral("/listM.txt"); }
QString ФайлСписковТаблиц() { return ПапкаПрограммы() + QStringLiteral("/listtM.txt"); }

// "listM.txt" gives "listM_bak.txt"; a name without the .txt ending keeps its whole text and gets
// the suffix after it.
QString Копия(const QString& файл) {
    QString копия = файл;
    if (копия.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
        копия.chop(4);
    return копия + QStringLiteral("_bak.txt");
}

void ЗагрузитьШириныГраф(ОписаниеПоддокумента& о, const QString& файл) {
    const std::optional<QStringList> lines = TextFile::readLines(файл);
    if (!lines)
        return;
    for (const QString& line : *lines) {
        const QStringList items = РазобратьСтрокиВКавычках(line);
        // A width line holds kind, table, column and width; the "Размер" lines, which carry field
        // sizes, are passed over here.
        if (items.size() < 4 || items.at(0) == u"Размер")
            continue;
        const std::optional<int> first = о.НомерНачальныйТаблицы(items.at(1));
        if (!first)
            continue;
        // The columns of one table stand next to each other in the description, so the walk ends
        // where the table name changes.
        for (int c = *first; c < о.columnCount() && о.графа(c, О::sRtM) == items.at(1); ++c) {
            if (о.графа(c, О::sItM) != items.at(2))
                continue;
            // A column whose width is "-1" keeps it whatever the file says. The search stops at
            // the first column of that name in either case.
            if (о.графа(c, О::iWtM) != u"-1")
                о.установитьГрафу(c, О::iWtM, items.at(3));
            break;
        }
    }
}

// Lines of this description are dropped from the old file and written anew only where they differ
// from the original sizes. A width that returns to its original therefore disappears from the
// file. Lines with fewer than three items are not carried over.
bool СохранитьНастройки(ОписаниеПоддокумента& о, const std::function<ТаблицаПоля(int d)>& таблица, const QString& файл) {
    // What the file holds of other kinds stays.
    QSet<QString> свои;
    for (int d = 0; d < о.fieldCount(); ++d)
        свои.insert(о.ЗаклИмя(d));
    const QSet<QString> видыСвои(о.КодВида.cbegin(), о.КодВида.cend());
    QStringList lines;
    if (const std::optional<QStringList> old = TextFile::readLines(файл)) {
        for (const QString& line : *old) {
            const QStringList items = РазобратьСтрокиВКавычках(line);
            if (items.size() < 3)
                continue;
            // A "Размер" line belongs to this description by its field name, any other line by its
            // kind code.
            const bool своя = items.at(0) == u"Размер" ? свои.contains(items.at(1)) : видыСвои.contains(items.at(0));
            if (!своя)
                lines << line;
        }
    }
    сохранитьКопию(файл);
    for (int d = 0; d < о.fieldCount(); ++d)
        if (ЧислоТекста(о.ЗаклРазмер(d)) != ЧислоТекста(о.iHrM(d)))
            lines << ФорматПлана::СтрокаЭлементов({QStringLiteral("Размер"), о.ЗаклИмя(d), о.ЗаклРазмер(d)});
    for (int d = 0; d < о.fieldCount(); ++d) {
        if (о.ЗаклВид(d) != u"Таблица")
            continue;
        const ТаблицаПоля поле = таблица(d);
        if (!поле.таблица || поле.ширина <= 0)
            continue;
        const std::optional<int> first = о.НомерНачальныйТаблицы(о.ЗаклИмя(d));
        int col = 1;
        // Description columns are matched to grid columns from 1, so grid column 0 is left out.
        // The grid number advances on skipped columns too, which keeps the pairs aligned. A table
        // without described columns starts at columnCount and gives no pass.
        for (int c = first.value_or(о.columnCount()); c < о.columnCount() && о.графа(c, О::sRtM) == о.ЗаклИмя(d); ++c, ++col) {
            if (о.ГрафШиринаИсходная(c) == u"-1" || col >= поле.таблица->cols())
                continue;
            // Pixels become whole percent of the table's width, and only a change of more than 3
            // points is stored. With a width of 800, a column of 120 gives 15: against an original
            // 10 it is written, against 12 it is not. Results of 100 or more are not stored.
            const double p = std::nearbyint(double(поле.таблица->colWidth(col)) * 100.0 / поле.ширина);
            if (std::abs(ЧислоТекста(о.ГрафШиринаИсходная(c)) - p) > 3 && p < 100)
                lines << ФорматПлана::СтрокаЭлементов(
                    {о.ЗаклРаздел(d), о.ЗаклИмя(d), о.графа(c, О::sItM), QString::number(qint64(p))});
        }
    }
    return TextFile::writeLines(файл, lines);
}

bool СохранитьСписки(ОписаниеПоддокумента& о, const std::function<QStringList(int d)>& значения, const QString& файл) {
    QList<QStringList> записи;
    for (int d = 0; d < о.fieldCount(); ++d) {
        // Fields that name a directory in ЗаклСправочник are left out; for the others, blank
        // values and a lone "-" are not kept as items.
        if (о.ЗаклВид(d).toUpper() != u"КОМБО" || !о.ЗаклСправочник(d).isEmpty())
            continue;
        for (const QString& value : значения(d)) {
            const QString v = value.trimmed();
            if (!v.isEmpty() && v != u"-")
                записи.append({о.ЗаклРаздел(d), о.ЗаклИмя(d), v});
        }
    }
    // The known text is obtained as an argument, so the copy is made before дописать writes the
    // file.
    return дописать(файл, известныйТекст(файл), записи);
}

bool СохранитьСпискиТаблиц(ОписаниеПоддокумента& о, const std::function<QStringList(int c)>& значения,
                           const QString& файл) {
    QList<QStringList> записи;
    for (int c = 0; c < о.columnCount(); ++c) {
        // Only columns with ICmm equal to 10 and an empty idCSTM contribute. Their records carry
        // three keys, kind, table and column, which is why the loader cuts these lines with 3.
        if (ЧислоТекста(о.графа(c, О::ICmm)) != 10 || !о.графа(c, О::idCSTM).isEmpty())
            continue;
        for (const QString& value : значения(c))
            записи.append({о.графа(c, О::sZtM), о.графа(c, О::sRtM), о.графа(c, О::sItM), value});
    }
    return дописать(файл, известныйТекст(файл), записи);
}

namespace {

// A missing, unreadable or empty file gives no result and leaves the error text untouched; only a
// wrong header sets it. A caller that tells the cases apart must pass in a cleared string.
std::optional<QList<ТекстСписков::СтрокаСписка>> прочитать(const QString& файл, int ключей, QString* error) {
    const std::optional<QStringList> lines = QFile::exists(файл) ? TextFile::readLines(файл) : std::nullopt;
    if (!lines || lines->isEmpty())
        return std::nullopt;
    if (!ТекстСписков::ЭтоЗаголовок(lines->first())) {
        if (error)
            *error = кНекорректный;
        return std::nullopt;
    }
    QList<ТекстСписков::СтрокаСписка> строки;
    // Reading starts after the header, and a line that cannot be cut into the expected keys is
    // skipped without failing the rest.
    for (qsizetype i = 1; i < lines->size(); ++i)
        if (std::optional<ТекстСписков::СтрокаСписка> строка = ТекстСписков::РазрезатьСтроку(lines->at(i), ключей))
            строки.append(*строка);
    return строки;
}

}  // namespace

QHash<int, QStringList> ОткрытьСписки(ОписаниеПоддокумента& о, const QString& файл, QString* error) {
    QHash<int, QStringList> списки;
    const auto строки = прочитать(файл, 2, error);
    if (!строки)
        return списки;
    for (const ТекстСписков::СтрокаСписка& строка : *строки) {
        // The line's kind need only be among the description's kinds; the field itself is found by
        // name. Items keep the file's order, and repeats are not removed.
        if (!о.КодВида.contains(строка.ключи.value(0)))
            continue;
        const int d = о.НомерЗакладки(строка.ключи.value(1));
        if (d < 0 || о.ЗаклВид(d) != u"Комбо")
            continue;
        списки[d].append(ДекодироватьПереносы(QString(строка.элемент)));
    }
    return списки;
}

QHash<int, QStringList> ОткрытьСпискиТаблиц(ОписаниеПоддокумента& о, const QString& файл, QString* error) {
    QHash<int, QStringList> списки;
    const auto строки = прочитать(файл, 3, error);
    if (!строки)
        return списки;
    for (const ТекстСписков::СтрокаСписка& строка : *строки) {
        const QString таблица = строка.ключи.value(1);
        const std::optional<int> first = о.НомерНачальныйТаблицы(таблица);
        const int n = о.НомерГрафы(таблица, строка.ключи.value(2));
        if (о.НомерЗакладки(таблица) < 0 || !first || n == 0)
            continue;
        // The column number counts from 1 within its table, with 0 for no match: a table starting
        // at 12 and column number 3 give index 14.
        const int c = *first + n - 1;
        if (ЧислоТекста(о.графа(c, О::ICmm)) != 10)
            continue;
        // Trimming precedes the duplicate test, so items that differ only in outer spaces become
        // one.
        const QString v = ДекодироватьПереносы(QString(строка.элемент)).trimmed();
        if (!списки[c].contains(v))
            списки[c].append(v);
    }
    return списки;
}

}  // namespace ФайлыПоддокумента
