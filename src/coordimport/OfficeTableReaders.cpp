#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "coordimport/OfficeTableReaders.h"
#include "coordimport/ImportWarnings.h"

#include "app/Globals.h"
#include "app/NumberText.h"
#include "coordimport/CoordinateNumber.h"
#include "coordimport/FileColumns.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace {

// "строке 3" or "строках 3, 5".
QString ВСтроках(const std::vector<int>& rows) {
    return (rows.size() == 1 ? QStringLiteral("строке ") : QStringLiteral("строках ")) + номераСтрок(rows);
}

// The file's name and where in it, as the warnings of the import say it.
QString ГдеВФайле(const ПрогонИмпортаТочек& run) {
    QString where = QStringLiteral("файл \"%1\"").arg(QFileInfo(run.Путь).fileName());
    if (!run.МестоСтрок.isEmpty())
        where += QStringLiteral(", ") + run.МестоСтрок;
    return where;
}

// A conversion that failed is said in a warning; the import ends.
ИтогЧтения Отказ(const ИтогТаблицыОфиса& converted) {
    statusSink().showStatus(НеВыполнен);
    Предупредить(converted.Ошибка);
    return ИтогЧтения::Завершено;
}

// A word-processor cell's text without its paragraph marks and end-of-cell marks.
QString ТекстЯчейкиWord(QString text) {
    text.remove(QChar(13));
    text.remove(QChar(7));
    return text;
}

// A coordinate of a word-processor cell: its end-of-cell marks dropped; a paragraph mark
// inside it is a line break, which keeps two paragraphs from reading as one number.
QString ТекстКоординаты(QString text) {
    text.remove(QChar(7));
    text.replace(QChar(13), u'\n');
    return text;
}

// A cell that holds nothing but blanks.
bool Пустая(const QString& text) { return text.trimmed().isEmpty(); }

// A place as the point tables store it: at whole centimetres (6543210.504 and 6543210.50 are
// one place there, as they are to "Один номер для всех совпадающих точек").
std::pair<double, double> МестоВТаблице(double x, double y) {
    return {ОкруглитьКЧетному(x, 2), ОкруглитьКЧетному(y, 2)};
}

// The place of a word-processor table row: X and Y when both read, at whole centimetres.
std::optional<std::pair<double, double>> МестоСтроки(const ТаблицаОфиса& table, int r, int xColumn, int yColumn) {
    const auto x = ЧислоКоординаты(ТекстКоординаты(table.Ячейка(r, xColumn)));
    const auto y = ЧислоКоординаты(ТекстКоординаты(table.Ячейка(r, yColumn)));
    if (!x || !y)
        return std::nullopt;
    return МестоВТаблице(*x, *y);
}

// The place a designation merged over rows (one column wide) names: that of the first row of its
// span whose coordinates read, looked for from the row it begins in down to row r, which it
// covers. Nothing when no row above r in the span holds a place.
std::optional<std::pair<double, double>> МестоОбъединения(const ТаблицаОфиса& table, int r, int nameColumn,
                                                          int xColumn, int yColumn) {
    int origin = r;
    while (origin > 1 && table.Закрыта(origin, nameColumn))
        --origin;
    for (int k = origin; k < r; ++k)
        if (const auto place = МестоСтроки(table, k, xColumn, yColumn))
            return place;
    return std::nullopt;
}

// The numbers the numbering gave the points of `rows` (`numbers` in the same order), as a warning
// says them: "точке в строке 4 дан номер н3" or "точкам в строках 4, 6 даны номера н3, н5".
QString ДанныеНомера(const std::vector<int>& rows, QStringList numbers) {
    if (numbers.size() > ПоказатьНомеров) {
        numbers = numbers.mid(0, ПоказатьНомеров);
        numbers.back() += QStringLiteral(" и еще %1").arg(rows.size() - ПоказатьНомеров);
    }
    return (rows.size() == 1 ? QStringLiteral("точке в %1 дан номер %2") : QStringLiteral("точкам в %1 даны номера %2"))
        .arg(ВСтроках(rows), numbers.join(u", "));
}

// The designations of an office table that merged cells cover, for the points of its rows: the
// merged cell's text taken (the cell is merged over rows in that column only and the point stands
// where the merged cell's point does, at the centimetres the points table keeps), left to the
// numbering (a point elsewhere: one designation names one place), or left empty (the cell is
// wider than the column); each said once the points are numbered, with the numbers given.
class ЗакрытыеОбозначения {
public:
    ЗакрытыеОбозначения(const ТаблицаОфиса& table, int nameColumn, int xColumn, int yColumn)
        : m_table(table), m_name(nameColumn), m_x(xColumn), m_y(yColumn) {}

    // The point of row r, whose own cell holds `name`, at (x, y) when both read, with the
    // designation it is given; the point keeps its row (for the warnings).
    void Точка(ПрогонИмпортаТочек& run, int r, const QString& name, const std::optional<double>& x,
               const std::optional<double>& y) {
        const size_t before = run.Набор.ТочкиЧертежа.size();
        run.ТочкаСтроки(r, x, y, Обозначение(r, name, x, y));
        if (run.Набор.ТочкиЧертежа.size() != before)
            run.Набор.ТочкиЧертежа.back().СтрокаТаблицы = r;
    }

    // The warning of what was done with them, when anything was, after the `other` remarks of
    // the table: left to the run, to be said when its points are numbered.
    void Сказать(ПрогонИмпортаТочек& run, const QStringList& other = {}) const {
        if (m_taken.empty() && m_elsewhere.empty() && m_wide.empty() && other.isEmpty())
            return;
        QString where = ГдеВФайле(run);
        where[0] = where[0].toUpper();
        run.СказатьПослеНумерации = [where, other, numbered = run.Параметры.ИмпортНумерация != 0, taken = m_taken,
                                     elsewhere = m_elsewhere, wide = m_wide](const МассивТочек& points) {
            QStringList said = other;
            if (!taken.empty())
                said << QStringLiteral("обозначение точки в %1 закрыто объединенной ячейкой и взято из нее")
                            .arg(ВСтроках(taken));
            if (!elsewhere.empty())
                said << QStringLiteral("обозначение точки в %1 закрыто объединенной ячейкой над точкой в другом месте "
                                       "и не взято из нее: %2")
                            .arg(ВСтроках(elsewhere), numbered ? Номера(elsewhere, points)
                                                               : QStringLiteral("обозначение оставлено пустым"));
            if (!wide.empty())
                said << QStringLiteral("обозначение точки в %1 закрыто объединенной ячейкой шире столбца обозначения "
                                       "и оставлено пустым")
                            .arg(ВСтроках(wide));
            Предупредить(where + QStringLiteral(": ") + said.join(QStringLiteral("; ")) + u'.');
        };
    }

private:
    // The designation of row r, whose own cell holds `name`, at (x, y) when both read.
    QString Обозначение(int r, const QString& name, const std::optional<double>& x, const std::optional<double>& y) {
        const ЗакрытаяЯчейка* cover = m_name > 0 && Пустая(name) ? m_table.Закрыта(r, m_name) : nullptr;
        if (!cover || !x || !y)
            return name;
        if (cover->Столбцов != 1) {
            m_wide.push_back(r);
            return name;
        }
        const auto place = МестоОбъединения(m_table, r, m_name, m_x, m_y);
        if (place && *place != МестоВТаблице(*x, *y)) {
            m_elsewhere.push_back(r);
            return name;
        }
        m_taken.push_back(r);
        return ТекстЯчейкиWord(cover->Текст);
    }

    // What the numbering gave the points of `rows`: their numbers, and those it left empty.
    static QString Номера(const std::vector<int>& rows, const МассивТочек& points) {
        std::vector<int> given, empty;
        QStringList numbers;
        for (const int r : rows) {
            const auto point = std::find_if(points.begin(), points.end(),
                                            [r](const ТочкаЧертежа& p) { return p.СтрокаТаблицы == r; });
            if (point != points.end() && !Пустая(point->Обозначение)) {
                given.push_back(r);
                numbers << point->Обозначение.trimmed();
            } else {
                empty.push_back(r);
            }
        }
        QStringList said;
        if (!given.empty())
            said << ДанныеНомера(given, numbers);
        if (!empty.empty())
            said << QStringLiteral("обозначение точки в %1 оставлено пустым").arg(ВСтроках(empty));
        return said.join(QStringLiteral(", "));
    }

    const ТаблицаОфиса& m_table;
    int m_name;
    int m_x;
    int m_y;
    std::vector<int> m_taken, m_elsewhere, m_wide;
};

// The conversion through LibreOffice, said in the status bar first (the program's wait shows
// meanwhile, OfficeConverter.h).
template <typename Convert>
ИтогТаблицыОфиса Преобразовать(Convert convert) {
    statusSink().showStatus(QStringLiteral("Идет чтение таблицы (LibreOffice)..."));
    return convert();
}

// The rows of an office table for the reading of its columns (FileColumns.h): each row's cells
// (a paragraph mark inside a cell a line break, end-of-cell marks dropped), the cells of the
// hidden columns left empty so that no hidden column is proposed; rows that hold nothing left out.
std::vector<СтрокаФайла> строкиТаблицы(const ТаблицаОфиса& table, const std::vector<int>& hidden = {}) {
    std::vector<СтрокаФайла> rows;
    for (int r = 1; r <= table.ЧислоСтрок(); ++r) {
        СтрокаФайла row{r, table.Строки[static_cast<size_t>(r) - 1]};
        bool filled = false;
        for (int c = 1; c <= row.поля.size(); ++c) {
            QString& cell = row.поля[c - 1];
            cell = std::binary_search(hidden.begin(), hidden.end(), c) ? QString() : ТекстКоординаты(cell);
            filled = filled || !Пустая(cell);
        }
        if (filled)
            rows.push_back(std::move(row));
    }
    return rows;
}

// The rows of coordinates the reading left out (`rows`: they hold X and Y that read, `why` says
// where they lie): counted in the run and named in the warning after it.
void НазватьНепрочитанные(ПрогонИмпортаТочек& run, const std::vector<int>& rows, const QString& why) {
    if (rows.empty())
        return;
    run.непрочитанныеСтроки.insert(run.непрочитанныеСтроки.end(), rows.begin(), rows.end());
    run.замечания << (rows.size() == 1 ? QStringLiteral("Строка %1 не прочитана, хотя в ней есть координаты: она %2")
                                       : QStringLiteral("Строки %1 не прочитаны, хотя в них есть координаты: они %2"))
                             .arg(номераСтрок(rows), why) +
                         QStringLiteral(" (") + ГдеВФайле(run) + QStringLiteral(").");
}

// The range of the points the reader read (drawing points).
ОбластьТочек ОбластьПрочитанных(const ПрогонИмпортаТочек& run) {
    const МассивТочек& points = run.Набор.ТочкиЧертежа;
    return ОбластьТочек(points.size(), [&points](std::size_t i) { return std::array<double, 2>{points[i].X, points[i].Y}; });
}

// The columns and the first row the window proposes for a table whose rows were read
// (`found`): those of the table, else what the settings hold.
struct ПредложениеТаблицы {
    СтолбцыТочек столбцы;
    int перваяСтрока = 0;
    bool есть = false;
};
ПредложениеТаблицы Предложение(const СтолбцыФайла& found) {
    if (found.итог == СтолбцыФайла::Итог::Нет)
        return {};
    return {found.столбцы, found.перваяСтрока, true};
}

}  // namespace

ИтогЧтения ЧтениеТаблицыWord::Прочитать(const QString& path, ПрогонИмпортаТочек& run) {
    НастройкиИмпортаТаблиц& settings = настройкиИмпортаТаблиц();
    // The document is read first: the window proposes the columns and the first row of its table.
    const ИтогТаблицыОфиса converted =
        Преобразовать([&path] { return ЧтениеТаблицыОфиса::Документ(path); });
    if (!converted.Удалось())
        return Отказ(converted);
    if (!converted.Таблица) {
        Предупредить(НетТаблиц);
        return ИтогЧтения::Продолжить;
    }
    run.МестоСтрок = QStringLiteral("первая таблица");
    СтолбцыФайла found = прочитатьСтолбцыФайла(строкиТаблицы(*converted.Таблица));
    if (!спроситьСтолбцы(found, run.окно().диалогСтолбцов(), QFileInfo(path).fileName(), run.МестоСтрок, false)) {
        statusSink().showStatus(НеВыполнен);
        return ИтогЧтения::Завершено;
    }
    const ПредложениеТаблицы proposal = Предложение(found);
    НастройкиИмпортаТаблиц chosen = settings;
    if (proposal.есть) {
        chosen.ИмпортWordСтолбцы = {proposal.столбцы.x, proposal.столбцы.y, proposal.столбцы.обозначение};
        chosen.ИмпортТаблицыСтроки[0] = proposal.перваяСтрока;
    }
    if (!run.окно().диалогТаблицы().ПоказатьСтолбцы(РежимТаблицы::Word, chosen)) {
        statusSink().showStatus(НеВыполнен);
        return ИтогЧтения::Завершено;
    }
    // The settings keep what was confirmed (the stored last row lowered to the table's rows).
    ПрочитатьТаблицу(converted.Таблица, chosen, run);
    settings = chosen;
    return ИтогЧтения::Продолжить;
}

void ЧтениеТаблицыWord::ПрочитатьТаблицу(const std::optional<ТаблицаОфиса>& table, НастройкиИмпортаТаблиц& settings,
                                          ПрогонИмпортаТочек& run) {
    if (!table) {
        Предупредить(НетТаблиц);
        return;
    }
    const int rows = table->ЧислоСтрок();
    const int columns = table->ЧислоСтолбцов();
    const auto [xColumn, yColumn, nameColumn] = settings.ИмпортWordСтолбцы;
    const int first = settings.ИмпортТаблицыСтроки[0];
    if (rows < first) {
        Предупредить(МалоСтрок);
        return;
    }
    if (xColumn > columns) {
        Предупредить(МалоСтолбцовX);
        return;
    }
    if (yColumn > columns) {
        Предупредить(МалоСтолбцовY);
        return;
    }
    if (rows < settings.ИмпортТаблицыСтроки[1])
        settings.ИмпортТаблицыСтроки[1] = rows;
    const int last = settings.ИмпортДоПустойСтроки ? rows : settings.ИмпортТаблицыСтроки[1];
    run.МестоСтрок = QStringLiteral("первая таблица");
    ЗакрытыеОбозначения merged(*table, nameColumn, xColumn, yColumn);
    // A header the rows read take in (and the title rows above it) gives no point.
    const СтолбцыФайла found = прочитатьСтолбцыФайла(строкиТаблицы(*table));
    for (int r = std::max(first, found.строкаЗаголовка + 1); r <= last; ++r) {
        const QString xText = ТекстКоординаты(table->Ячейка(r, xColumn));
        const QString yText = ТекстКоординаты(table->Ячейка(r, yColumn));
        const QString name = nameColumn > 0 ? ТекстЯчейкиWord(table->Ячейка(r, nameColumn)) : QString();
        // An empty row gives no point and is no fault; nor is the lower row of a point whose
        // cells are merged over two rows.
        if (Пустая(xText) && Пустая(yText) && Пустая(name))
            continue;
        const auto x = ЧислоКоординаты(xText);
        const auto y = ЧислоКоординаты(yText);
        merged.Точка(run, r, name, x, y);
    }
    merged.Сказать(run);
    // Rows of coordinates above the first row, and below the last one read "до строки:" (a row
    // that numbers the columns under the header lies far from the points, and is none).
    const ОбластьТочек range = ОбластьПрочитанных(run);
    const auto coordinates = [&](int from, int to) {
        std::vector<int> found;
        for (int r = from; r <= to; ++r)
            if (const auto place = МестоСтроки(*table, r, xColumn, yColumn); place && range.внутри(place->first, place->second))
                found.push_back(r);
        return found;
    };
    const std::vector<int> above = coordinates(1, std::min(first - 1, rows));
    const std::vector<int> below = coordinates(last + 1, rows);
    НазватьНепрочитанные(run, above, QStringLiteral("выше начальной строки %1").arg(first));
    НазватьНепрочитанные(run, below, QStringLiteral("ниже конечной строки %1").arg(last));
    run.непрочитанныеСтолбцы = found.непрочитанные({nameColumn, xColumn, yColumn}, false);
    run.найтиТочкиВдали();
}

namespace {

// The columns the window proposes count the columns the user sees: the k-th column of the
// settings becomes the k-th column that is not hidden, so that a hidden column is never read
// unless the user names it.
std::array<QString, 3> ВидимыеСтолбцы(const std::array<QString, 3>& columns, const std::vector<int>& hidden) {
    if (hidden.empty())
        return columns;
    std::array<QString, 3> shown = columns;
    for (QString& letters : shown) {
        int k = ТаблицаОфиса::НомерСтолбца(letters.trimmed());
        if (k <= 0)
            continue;
        int column = 0;
        while (k > 0)
            if (!std::binary_search(hidden.begin(), hidden.end(), ++column))
                --k;
        letters = буквыСтолбца(column);
    }
    return shown;
}

// The hidden columns of the sheet as the warning names them: those read (as X, Y or the
// designations) and those the columns read lie past.
QStringList СловаСкрытыхСтолбцов(const ТаблицаОфиса& sheet, const std::array<QString, 3>& columns) {
    const std::vector<int>& hidden = sheet.СкрытыеСтолбцы;
    QStringList remarks, passed;
    const QString roles[3] = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("обозначения точек")};
    int widest = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        const int c = ТаблицаОфиса::НомерСтолбца(columns[i].trimmed());
        widest = std::max(widest, c);
        if (c > 0 && std::binary_search(hidden.begin(), hidden.end(), c))
            remarks << QStringLiteral("скрытый столбец %1 прочитан как %2").arg(буквыСтолбца(c), roles[i]);
    }
    for (const int c : hidden) {
        if (c >= widest)
            break;
        bool read = false;
        for (const QString& letters : columns)
            read = read || ТаблицаОфиса::НомерСтолбца(letters.trimmed()) == c;
        if (!read)
            passed << буквыСтолбца(c);
    }
    if (!passed.isEmpty())
        remarks << (passed.size() == 1 ? QStringLiteral("скрытый столбец %1 не прочитан") 
                                       : QStringLiteral("скрытые столбцы %1 не прочитаны"))
                       .arg(passed.join(QStringLiteral(", ")));
    return remarks;
}

}  // namespace

ИтогЧтения ЧтениеТаблицыExcel::Прочитать(const QString& path, ПрогонИмпортаТочек& run) {
    НастройкиИмпортаТаблиц& settings = настройкиИмпортаТаблиц();
    // The sheet is read first: the window proposes the columns its header names or its rows give
    // and its first data row; else the columns of the settings past the sheet's hidden ones, which
    // the settings keep as the user set them unless another choice was made in the window.
    const ИтогТаблицыОфиса converted =
        Преобразовать([&path] { return ЧтениеТаблицыОфиса::Лист(path); });
    if (!converted.Удалось())
        return Отказ(converted);
    run.Лист = converted.Лист;
    if (!run.Лист.isEmpty())
        run.МестоСтрок = QStringLiteral("лист \"%1\"").arg(run.Лист);
    std::vector<int> hidden = СкрытыеСтолбцыЛиста(path);
    if (converted.Таблица)
        hidden.insert(hidden.end(), converted.Таблица->СкрытыеСтолбцы.begin(), converted.Таблица->СкрытыеСтолбцы.end());
    std::sort(hidden.begin(), hidden.end());
    СтолбцыФайла found;
    if (converted.Таблица)
        found = прочитатьСтолбцыФайла(строкиТаблицы(*converted.Таблица, hidden));
    if (!спроситьСтолбцы(found, run.окно().диалогСтолбцов(), QFileInfo(path).fileName(), run.МестоСтрок, true)) {
        statusSink().showStatus(НеВыполнен);
        return ИтогЧтения::Завершено;
    }
    const ПредложениеТаблицы proposal = Предложение(found);
    const НастройкиИмпортаТаблиц stored = settings;
    НастройкиИмпортаТаблиц chosen = settings;
    if (proposal.есть) {
        const СтолбцыТочек& c = proposal.столбцы;
        chosen.ИмпортExcelСтолбцы = {буквыСтолбца(c.x), буквыСтолбца(c.y), буквыСтолбца(c.обозначение)};
        chosen.ИмпортТаблицыСтроки[0] = proposal.перваяСтрока;
    } else {
        chosen.ИмпортExcelСтолбцы = ВидимыеСтолбцы(stored.ИмпортExcelСтолбцы, hidden);
    }
    const НастройкиИмпортаТаблиц shown = chosen;
    if (!run.окно().диалогТаблицы().ПоказатьСтолбцы(РежимТаблицы::Excel, chosen)) {
        statusSink().showStatus(НеВыполнен);
        return ИтогЧтения::Завершено;
    }
    // The columns shifted past hidden ones and confirmed as shown leave the settings' own.
    settings = chosen;
    if (!proposal.есть && chosen.ИмпортExcelСтолбцы == shown.ИмпортExcelСтолбцы)
        settings.ИмпортExcelСтолбцы = stored.ИмпортExcelСтолбцы;
    if (converted.Таблица)
        ПрочитатьЛист(*converted.Таблица, chosen, run);
    return ИтогЧтения::Продолжить;
}

void ЧтениеТаблицыExcel::ПрочитатьЛист(const ТаблицаОфиса& sheet, const НастройкиИмпортаТаблиц& settings,
                                        ПрогонИмпортаТочек& run) {
    const auto& [xLetters, yLetters, nameLetters] = settings.ИмпортExcelСтолбцы;
    const bool toEmpty = settings.ИмпортДоПустойСтроки;
    // Under "до пустой строки" the first empty row ends the reading; past the sheet's last row
    // every row is empty.
    const int last = toEmpty ? sheet.ЧислоСтрок() + 1 : settings.ИмпортТаблицыСтроки[1];
    if (!run.Лист.isEmpty())
        run.МестоСтрок = QStringLiteral("лист \"%1\"").arg(run.Лист);
    ЗакрытыеОбозначения merged(sheet, ТаблицаОфиса::НомерСтолбца(nameLetters), ТаблицаОфиса::НомерСтолбца(xLetters),
                               ТаблицаОфиса::НомерСтолбца(yLetters));
    // The hidden rows that gave a point or were passed over.
    std::vector<int> hidden;
    // The empty row that ended the reading "до пустой строки" (0: none did).
    int stoppedAt = 0;
    const int first = std::max(settings.ИмпортТаблицыСтроки[0], 1);
    // A header the rows read take in (and the title rows above it) gives no point.
    const СтолбцыФайла found = прочитатьСтолбцыФайла(строкиТаблицы(sheet, sheet.СкрытыеСтолбцы));
    for (int r = std::max(first, found.строкаЗаголовка + 1); r <= last; ++r) {
        // Only a row with nothing in any column ends the reading "до пустой строки" (the lower
        // row of a point merged over two rows holds the side's length, or nothing of the point);
        // it is passed over otherwise. Rows below that hold coordinates are said.
        if (sheet.ПустаяСтрока(r)) {
            if (!toEmpty)
                continue;
            stoppedAt = r;
            break;
        }
        const QString xText = sheet.ЯчейкаЛиста(xLetters, r);
        const QString yText = sheet.ЯчейкаЛиста(yLetters, r);
        const QString name = sheet.ЯчейкаЛиста(nameLetters, r);
        // A row whose designation, X and Y are empty gives no point; a row that holds any of them
        // is a point, or is named when its coordinates do not read.
        if (Пустая(xText) && Пустая(yText) && Пустая(name))
            continue;
        const auto x = ЧислоКоординаты(xText);
        const auto y = ЧислоКоординаты(yText);
        merged.Точка(run, r, name, x, y);
        if (std::binary_search(sheet.СкрытыеСтроки.begin(), sheet.СкрытыеСтроки.end(), r))
            hidden.push_back(r);
    }
    QStringList remarks = СловаСкрытыхСтолбцов(sheet, settings.ИмпортExcelСтолбцы);
    if (!hidden.empty())
        remarks << (hidden.size() == 1 ? QStringLiteral("скрытая строка: %1 импортирована наравне с остальными")
                                       : QStringLiteral("скрытые строки: %1 импортированы наравне с остальными"))
                       .arg(номераСтрок(hidden));
    if (sheet.ОбъединенияНеПрочитаны)
        remarks << QStringLiteral("объединенные ячейки этого файла не прочитаны: обозначения строк, закрытых ими, "
                                  "не взяты из них");
    merged.Сказать(run, remarks);
    // Rows of coordinates outside the rows read: above the first row, below the last one read
    // "до строки:", below the empty row that ended the reading (a row that numbers the columns
    // under the header lies far from the points, and is none).
    const ОбластьТочек range = ОбластьПрочитанных(run);
    const auto coordinates = [&](int from, int to) {
        std::vector<int> found;
        for (int r = from; r <= to; ++r) {
            const auto x = ЧислоКоординаты(sheet.ЯчейкаЛиста(xLetters, r));
            const auto y = ЧислоКоординаты(sheet.ЯчейкаЛиста(yLetters, r));
            if (x && y && range.внутри(*x, *y))
                found.push_back(r);
        }
        return found;
    };
    const int rows = sheet.ЧислоСтрок();
    НазватьНепрочитанные(run, coordinates(1, std::min(first - 1, rows)),
                         QStringLiteral("выше начальной строки %1").arg(first));
    if (!toEmpty)
        НазватьНепрочитанные(run, coordinates(last + 1, rows), QStringLiteral("ниже конечной строки %1").arg(last));
    if (stoppedAt > 0) {
        const std::vector<int> below = coordinates(stoppedAt + 1, rows);
        if (!below.empty()) {
            Предупредить(ОстановленоНаПустойСтроке.arg(stoppedAt));
            run.непрочитанныеСтроки.insert(run.непрочитанныеСтроки.end(), below.begin(), below.end());
        }
    }
    run.непрочитанныеСтолбцы = found.непрочитанные(
        {ТаблицаОфиса::НомерСтолбца(nameLetters), ТаблицаОфиса::НомерСтолбца(xLetters), ТаблицаОфиса::НомерСтолбца(yLetters)},
        true);
    run.найтиТочкиВдали();
}
