/*
 * Works out which columns of a coordinate file hold the designation, X and Y. Rows are pulled from
 * a callback; a header naming X and Y settles the columns, otherwise counts and medians gathered
 * per column from the data rows do, and where two readings stay possible the result is a question.
 * The first data row is then sought with the range that ОбластьТочек draws from the same rows.
 * спроситьСтолбцы puts an open question to a dialog and applies the answer; until then the columns
 * are a proposal.
 */
#include <QStringView>

#include <algorithm>
#include <cmath>
#include <map>

#include "coordimport/FileColumns.h"

#include "app/Globals.h"
#include "coordimport/CoordinateNumber.h"
#include "platform/Prompter.h"

namespace {

// The middle of values (the lower of the two middle ones of an even count).
double середина(std::vector<double> values) {
    // values must not be empty, or size() - 1 wraps around. Four values give index 1, the second
    // smallest. The vector is taken by value because nth_element reorders it.
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>((values.size() - 1) / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// A field written as a whole number: a sign and digits only, inside double quotes too.
bool целоеПоляТекстом(QStringView field) {
    field = field.trimmed();
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (field.size() >= 2 && field.front() == u'"' && field.back() == u'"')
        field = field.sliced(1, field.size() - 2).trimmed();
    if (!field.isEmpty() && (field.front() == u'-' || field.front() == u'+'))
        field = field.sliced(1);
    // A bare sign leaves nothing to test and is refused here; "12.0" fails on its point although
    // its value is whole.
    return !field.isEmpty() && std::all_of(field.begin(), field.end(), [](QChar c) { return c.isDigit(); });
}

bool пустое(const QString& field) { return field.trimmed().isEmpty(); }

// The fields of a row that read as coordinates.
int числовыхПолей(const QStringList& fields) {
    return static_cast<int>(std::count_if(fields.begin(), fields.end(),
                                          [](const QString& f) { return ЧислоКоординаты(f).has_value(); }));
}
// A data row: two fields or more read as coordinates.
bool строкаДанных(const СтрокаФайла& row) { return числовыхПолей(row.поля) >= 2; }

// The field at a column from 1, or an empty text.
QString поле(const СтрокаФайла& row, int column) {
    // Column 0 stands for an absent designation and a row may be shorter than the others; both
    // give an empty text, so callers need no check of their own.
    return column > 0 && column <= row.поля.size() ? row.поля[column - 1] : QString();
}

// What the data rows say of one column.
struct ВидСтолбца {
    // The three counts nest: whole numbers are among the numbers, and numbers among the filled
    // fields.
    int заполнено = 0;
    int чисел = 0;
    int целых = 0;
    // The median of the absolute values; it stays 0 for a column without numbers, which keeps such
    // a column below the coordinate size.
    double середина = 0;
    bool числовой = false;   // numbers in nearly every data row
    bool словесный = false;  // words in some row: not numeric, yet filled
    bool координатный = false;
    bool целый = false;       // written as whole numbers
};

// The columns of the data rows.
std::vector<ВидСтолбца> видыСтолбцов(const std::vector<СтрокаФайла>& rows, int width) {
    std::vector<ВидСтолбца> kinds(static_cast<size_t>(width));
    std::vector<std::vector<double>> values(static_cast<size_t>(width));
    for (const СтрокаФайла& row : rows)
        for (int c = 0; c < row.поля.size() && c < width; ++c) {
            const QString& field = row.поля[c];
            if (пустое(field))
                continue;
            ВидСтолбца& kind = kinds[static_cast<size_t>(c)];
            ++kind.заполнено;
            if (const auto number = ЧислоКоординаты(field)) {
                ++kind.чисел;
                kind.целых += целоеПоляТекстом(field) ? 1 : 0;
                // The sign is dropped so that large negative coordinates count as coordinate-sized
                // too.
                values[static_cast<size_t>(c)].push_back(std::abs(*number));
            }
        }
    // Nearly every row: a typo or two among them does not make a column of words.
    const auto most = [](int part, int whole) { return whole > 0 && part * 5 >= whole * 4; };
    const int count = static_cast<int>(rows.size());
    for (int c = 0; c < width; ++c) {
        ВидСтолбца& kind = kinds[static_cast<size_t>(c)];
        // Numbers are measured against all rows here, but against the filled fields alone for
        // words. A column with 5 numbers in 10 rows is thus neither: 25 < 40 fails the first test,
        // while 25 >= 20 shows that what it holds is not words.
        kind.числовой = most(kind.чисел, count);
        kind.словесный = kind.заполнено > 0 && !most(kind.чисел, kind.заполнено);
        // Without numbers there is no median to take: середина needs at least one value.
        if (kind.чисел > 0) {
            kind.середина = середина(values[static_cast<size_t>(c)]);
            kind.целый = most(kind.целых, kind.чисел);
        }
        kind.координатный = kind.числовой && kind.середина >= СтолбцыФайла::РазмерКоординаты;
    }
    return kinds;
}

// The designation beside X and Y: the nearest column left of X that holds something, else the
// first column of words right of Y.
int обозначениеРядом(const std::vector<ВидСтолбца>& kinds, int x, int y) {
    // Leftwards any filled column will do, numbers included, and empty ones are stepped over: with
    // X in column 3 and column 2 empty, column 1 is taken. Rightwards words are required, since
    // numbers there may be heights.
    for (int c = x - 1; c >= 1; --c)
        if (c != y && kinds[static_cast<size_t>(c) - 1].заполнено > 0)
            return c;
    for (int c = std::max(x, y) + 1; c <= static_cast<int>(kinds.size()); ++c)
        if (kinds[static_cast<size_t>(c) - 1].словесный)
            return c;
    return 0;
}

// The columns the data rows tell, or the two readings they cannot tell apart.
void столбцыПоДанным(СтолбцыФайла& found) {
    int width = 0;
    for (const СтрокаФайла& row : found.данные)
        width = std::max(width, static_cast<int>(row.поля.size()));
    const std::vector<ВидСтолбца> kinds = видыСтолбцов(found.данные, width);
    // Both lists grow in column order, so their first entries are the leftmost columns.
    std::vector<int> numeric, large;
    bool words = false;
    for (int c = 1; c <= width; ++c) {
        const ВидСтолбца& kind = kinds[static_cast<size_t>(c) - 1];
        if (kind.числовой)
            numeric.push_back(c);
        if (kind.координатный)
            large.push_back(c);
        words = words || kind.словесный;
    }
    const auto data = [&](int x, int y) {
        found.итог = СтолбцыФайла::Итог::Данные;
        found.столбцы = {обозначениеРядом(kinds, x, y), x, y};
    };
    // Reading 0 takes the three columns as designation, X and Y; reading 1 takes the first two as
    // X and Y and leaves the third unread. Their order matters: выбрать, спорный and кнопка rely
    // on it.
    const auto question = [&](int first, int second, int third) {
        const bool designated = kinds[static_cast<size_t>(first) - 1].целый &&
                                !kinds[static_cast<size_t>(second) - 1].целый &&
                                !kinds[static_cast<size_t>(third) - 1].целый;
        found.итог = СтолбцыФайла::Итог::Вопрос;
        found.прочтения = {СтолбцыТочек{first, second, third}, СтолбцыТочек{0, first, second}};
        found.предложено = designated ? 0 : 1;
        found.столбцы = found.прочтения[static_cast<size_t>(found.предложено)];
    };
    if (large.size() >= 3) {
        // Three coordinate-sized columns: the first is the designation only when it alone is
        // written as whole numbers.
        const bool designated = kinds[static_cast<size_t>(large[0]) - 1].целый &&
                                !kinds[static_cast<size_t>(large[1]) - 1].целый &&
                                !kinds[static_cast<size_t>(large[2]) - 1].целый;
        if (designated) {
            found.итог = СтолбцыФайла::Итог::Данные;
            found.столбцы = {large[0], large[1], large[2]};
        } else {
            // The test for a designation has just failed, and question repeats it on the same
            // columns, so the reading proposed here is the one that starts with X.
            question(large[0], large[1], large[2]);
        }
    } else if (large.size() == 2) {
        // Smaller numeric columns do not compete with the two large ones. Medians of 5, 45000,
        // 51000 and 120 give X in column 2, Y in column 3 and the designation in column 1.
        data(large[0], large[1]);
    } else if (numeric.size() == 2 || (numeric.size() > 2 && words)) {
        // A single coordinate-sized column also ends up here or in the question below, judged by
        // the numeric columns alone. With fewer than two numeric columns the outcome stays Нет.
        data(numeric[0], numeric[1]);
    } else if (numeric.size() > 2) {
        question(numeric[0], numeric[1], numeric[2]);
    }
}

// The first row from which the columns read the file's points: the first whose X and Y read and
// lie in the range of the rows looked at.
int перваяСтрокаДанных(const std::vector<СтрокаФайла>& rows, const СтолбцыТочек& columns) {
    // places and numbers run in parallel: entry i of one is the point read from the row numbered
    // by entry i of the other.
    std::vector<std::array<double, 2>> places;
    std::vector<int> numbers;
    for (const СтрокаФайла& row : rows) {
        const auto x = ЧислоКоординаты(поле(row, columns.x));
        const auto y = ЧислоКоординаты(поле(row, columns.y));
        if (x && y) {
            places.push_back({*x, *y});
            numbers.push_back(row.номер);
        }
    }
    const ОбластьТочек range(places.size(), [&places](std::size_t i) { return places[i]; });
    // With X near 450000 in closely spaced rows, a numbering row "1 2 3" lies more than 100000
    // from the middle and is passed over. With fewer than three points the range is unknown and
    // the first one is taken.
    for (size_t i = 0; i < places.size(); ++i)
        if (range.внутри(places[i][0], places[i][1]))
            return numbers[i];
    // When no point lies within both bounds, the first row that reads is used; 0 means that no row
    // read.
    return numbers.empty() ? 0 : numbers.front();
}

}  // namespace

// Calls place during construction and does not keep it, so it may refer to the caller's locals.
// Fewer than three points leave the range unknown, and внутри then accepts everything.
ОбластьТочек::ОбластьТочек(std::size_t count, const std::function<std::array<double, 2>(std::size_t)>& place) {
    if (count < 3)
        return;
    const std::size_t taken = std::min(count, ПределВыборки);
    std::array<std::vector<double>, 2> values;
    for (std::size_t k = 0; k < taken; ++k) {
        // Spreads the sample over the whole file: for 10000 points the indexes run 0, 2, 4, 7 and
        // on to 9997. Up to the sample limit the index is k itself.
        const std::array<double, 2> p = place(k * count / taken);
        values[0].push_back(p[0]);
        values[1].push_back(p[1]);
    }
    for (size_t axis = 0; axis < 2; ++axis) {
        m_middle[axis] = середина(values[axis]);
        std::vector<double> distances;
        distances.reserve(values[axis].size());
        for (const double v : values[axis])
            distances.push_back(std::abs(v - m_middle[axis]));
        // Medians keep a stray value from widening the bound. For 1000, 2000, 3000, 4000 and
        // 900000 the middle is 3000 and the median distance 1000; ten times that is below the
        // minimum, so the bound is 100000 and 900000 falls outside.
        m_bound[axis] = std::max(НаименьшаяГраница, 10 * середина(distances));
    }
    m_known = true;
}

bool ОбластьТочек::внутри(double x, double y) const {
    // Both axes must hold, and a point exactly on the bound is inside.
    return !m_known || (std::abs(x - m_middle[0]) <= m_bound[0] && std::abs(y - m_middle[1]) <= m_bound[1]);
}

QString ПредупреждениеОТочкахВдали(const std::vector<int>& строки, const QString& файл, const QString& место) {
    // The distance quoted is the smallest bound, 100000 / 1000 = 100 km. The bound in use may be
    // larger, so the wording holds for it as well.
    return (строки.size() == 1 ? QStringLiteral("Точка в строке %1 лежит далеко от остальных точек файла (дальше %2 км): "
                                                "проверьте, из тех ли столбцов прочитаны X и Y")
                               : QStringLiteral("Точки в строках %1 лежат далеко от остальных точек файла (дальше %2 "
                                                "км): проверьте, из тех ли столбцов прочитаны X и Y"))
               .arg(номераСтрок(строки))
               .arg(ОбластьТочек::НаименьшаяГраница / 1000) +
           гдеСтроки(файл, место);
}

int столбецЗаголовка(QStringView field) {
    QStringView word = field.trimmed();
    if (word.size() > 1 && word.startsWith(u'"') && word.endsWith(u'"'))
        word = word.sliced(1, word.size() - 2).trimmed();
    // Cuts a unit off, so "X, м" and "Y (м)" become "X" and "Y". A mark in the first position is
    // not cut, as nothing would be left of the word.
    for (const QChar end : {QChar(u','), QChar(u'('), QChar(u'[')})
        if (const qsizetype at = word.indexOf(end); at > 0)
            word = word.first(at).trimmed();
    const QString w = word.toString().toLower();
    static const QStringList designation{"n", "№", "no", "nn", "№ точки", "номер", "номер точки", "имя", "имя точки",
                                         "точка", "обозначение", "обозначение точки", "name", "point"};
    // The Latin and the Cyrillic letter look alike in a header, so each axis is tested for both.
    if (w == u"x" || w == u"х")
        return 1;
    if (w == u"y" || w == u"у")
        return 2;
    return designation.contains(w) ? 0 : -1;
}

std::optional<СтолбцыТочек> столбцыЗаголовка(const QStringList& fields) {
    std::array<int, 3> columns{0, 0, 0};
    // The value returned for a name, 0, 1 or 2, is also its index in columns. The first column
    // with a name wins; a later one of the same name is ignored.
    for (int i = 0; i < fields.size(); ++i)
        if (const int named = столбецЗаголовка(fields[i]); named >= 0 && columns[static_cast<size_t>(named)] == 0)
            columns[static_cast<size_t>(named)] = i + 1;
    if (columns[1] == 0 || columns[2] == 0)
        return std::nullopt;
    return СтолбцыТочек{columns[0], columns[1], columns[2]};
}

СтолбцыФайла прочитатьСтолбцыФайла(const СледующаяСтрока& next) {
    СтолбцыФайла found;
    СтрокаФайла row;
    // Title rows and the header before the first data row.
    int looked = 0;
    bool data = false;
    // The loop ends at a data row, at a header or at the end of the rows, and the function returns
    // from inside it once the limit of other rows is reached. The data test comes first, so a row
    // with two numbers is not tried as a header.
    while (next(row)) {
        if (строкаДанных(row)) {
            data = true;
            break;
        }
        if (const auto named = столбцыЗаголовка(row.поля)) {
            found.итог = СтолбцыФайла::Итог::Заголовок;
            found.столбцы = *named;
            found.строкаЗаголовка = row.номер;
            for (const QString& name : row.поля)
                found.имена << name.trimmed();
            break;
        }
        if (++looked >= СтолбцыФайла::ПределЗаголовка)
            return found;
    }
    // This row has already been taken from next and would be lost if it were not stored before the
    // loop below.
    if (data)
        found.данные.push_back(row);
    // After a header, rows are kept whether or not they read as data. next may be called again
    // after it has returned false, so it must go on returning false.
    while (static_cast<int>(found.данные.size()) < СтолбцыФайла::Проба && next(row))
        found.данные.push_back(row);
    int width = 0;
    for (const СтрокаФайла& r : found.данные)
        width = std::max(width, static_cast<int>(r.поля.size()));
    // Filled for a header's columns too, since непрочитанные reports from it in both cases.
    found.заполнены.assign(static_cast<size_t>(width), false);
    for (const СтрокаФайла& r : found.данные)
        for (int c = 0; c < r.поля.size(); ++c)
            if (!пустое(r.поля[c]))
                found.заполнены[static_cast<size_t>(c)] = true;
    // The data are consulted only when no header was found; a header's columns stand whatever the
    // rows hold.
    if (found.итог == СтолбцыФайла::Итог::Нет && data)
        столбцыПоДанным(found);
    if (found.итог != СтолбцыФайла::Итог::Нет)
        found.перваяСтрока = перваяСтрокаДанных(found.данные, found.столбцы);
    return found;
}

СтолбцыФайла прочитатьСтолбцыФайла(const std::vector<СтрокаФайла>& rows) {
    size_t at = 0;
    return прочитатьСтолбцыФайла([&rows, &at](СтрокаФайла& row) {
        // The position stops at the end, so repeated calls keep returning false as the reading
        // requires.
        if (at >= rows.size())
            return false;
        row = rows[at++];
        return true;
    });
}

// k must be 0 or 1; it is not checked. The first data row is sought again because the two readings
// take X and Y from different columns.
void СтолбцыФайла::выбрать(int k) {
    столбцы = прочтения[static_cast<size_t>(k)];
    предложено = k;
    перваяСтрока = перваяСтрокаДанных(данные, столбцы);
}

std::vector<СтрокаФайла> СтолбцыФайла::образцы() const {
    std::vector<СтрокаФайла> shown;
    for (const СтрокаФайла& row : данные) {
        // Rows above the first data row, such as one that numbers the columns, would mislead as
        // samples.
        if (row.номер < перваяСтрока)
            continue;
        shown.push_back(row);
        if (static_cast<int>(shown.size()) >= ПоказатьОбразцов)
            break;
    }
    return shown;
}

QStringList СтолбцыФайла::непрочитанные(const СтолбцыТочек& read, bool буквами) const {
    QStringList unread;
    for (int c = 1; c <= static_cast<int>(заполнены.size()); ++c) {
        // A designation of 0 matches no column here, as c starts from 1.
        if (!заполнены[static_cast<size_t>(c) - 1] || c == read.обозначение || c == read.x || c == read.y)
            continue;
        QString name = буквами ? буквыСтолбца(c) : QString::number(c);
        if (c <= имена.size() && !имена[c - 1].isEmpty())
            name += QStringLiteral(" «%1»").arg(имена[c - 1]);
        unread << name;
    }
    return unread;
}

QString буквыСтолбца(int n) {
    QString letters;
    // The letters have no zero, hence the n - 1 in both places. For 28 the remainder gives B and n
    // becomes 1, which gives A: "AB". For 26 it gives Z and n becomes 0, which ends the loop.
    for (; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

QString ВопросСтолбцов::столбец(int c) const {
    return буквами ? QStringLiteral("столбец %1").arg(буквыСтолбца(c)) : QStringLiteral("поле %1").arg(c);
}

// Reading 1 takes as X the very column that reading 0 takes as the designation.
int ВопросСтолбцов::спорный() const { return прочтения[1].x; }

QString ВопросСтолбцов::кнопка(int k) const {
    QString name = столбец(спорный());
    name[0] = name[0].toUpper();
    return name + (k == 0 ? QStringLiteral(" — обозначение") : QStringLiteral(" — X"));
}

QString ВопросСтолбцов::описание(int k) const {
    const СтолбцыТочек& r = прочтения[static_cast<size_t>(k)];
    QStringList parts;
    if (r.обозначение > 0)
        parts << столбец(r.обозначение) + QStringLiteral(" — обозначение");
    parts << столбец(r.x) + QStringLiteral(" — X") << столбец(r.y) + QStringLiteral(" — Y");
    QString text = parts.join(QStringLiteral(", "));
    // The column the other reading reads and this one does not.
    const СтолбцыТочек& other = прочтения[static_cast<size_t>(1 - k)];
    // With readings 1, 2, 3 and 0, 1, 2, the second one adds that column 3 is not read; the first
    // adds nothing, because it covers all the columns of the other.
    for (const int c : {other.обозначение, other.x, other.y})
        if (c > 0 && c != r.обозначение && c != r.x && c != r.y)
            text += QStringLiteral("; %1 не читается (высота, Mt или другое)").arg(столбец(c));
    text[0] = text[0].toUpper();
    return text;
}

std::array<QString, 4> ВопросСтолбцов::прочтение(int k, const СтрокаФайла& row) const {
    const СтолбцыТочек& r = прочтения[static_cast<size_t>(k)];
    QStringList rest;
    // Gathers every filled field outside the reading, not just the disputed columns, so the sample
    // shows all that would be left out.
    for (int c = 1; c <= row.поля.size(); ++c)
        if (c != r.обозначение && c != r.x && c != r.y && !пустое(row.поля[c - 1]))
            rest << row.поля[c - 1].trimmed();
    return {поле(row, r.обозначение).trimmed(), поле(row, r.x).trimmed(), поле(row, r.y).trimmed(),
            rest.join(u' ')};
}

std::optional<int> НедоступныйДиалогСтолбцов::Спросить(const ВопросСтолбцов&) {
    prompter().message(QStringLiteral("Окно выбора столбцов файла пока недоступно."), MessageButtons::Ok,
                       MessageIcon::Warning, НазваниеПрограммы);
    // No answer counts as a cancel, so спроситьСтолбцы returns false.
    return std::nullopt;
}

bool спроситьСтолбцы(СтолбцыФайла& columns, ДиалогСтолбцов& dialog, const QString& file, const QString& place,
                     bool letters) {
    if (columns.итог != СтолбцыФайла::Итог::Вопрос)
        return true;
    ВопросСтолбцов question;
    question.файл = file;
    question.место = place;
    question.буквами = letters;
    question.прочтения = columns.прочтения;
    question.предложено = columns.предложено;
    question.образцы = columns.образцы();
    const auto chosen = dialog.Спросить(question);
    // On a cancel columns is left as it was, still holding the proposed reading.
    if (!chosen)
        return false;
    // The outcome stays Вопрос after the choice, so the true returned here, not найдены(), tells
    // that the columns are settled.
    columns.выбрать(*chosen);
    return true;
}
