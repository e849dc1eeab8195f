#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

// СтолбцыТочек: the designation, X and Y columns of a coordinate file, by number from 1 (0: the
// file has none).
struct СтолбцыТочек {
    int обозначение = 0;
    int x = 0;
    int y = 0;
    bool operator==(const СтолбцыТочек&) const = default;
};

// СтрокаФайла: one row of a coordinate file (a line of a text, a row of a sheet or a table) split
// into its fields, with its number in the file, from 1.
struct СтрокаФайла {
    int номер = 0;
    QStringList поля;
};

// ОбластьТочек: where the points of one file lie: for X and for Y the middle of the file's values
// (the median of at most ПределВыборки of them, evenly taken) and a bound around it, the larger of
// НаименьшаяГраница and ten times the usual distance of the values from the middle. A point whose X
// or Y lies farther from the middle than the bound lies outside the range the file's coordinate
// system gives the rest of its points (a height read as a Y, a row whose fields slid by one). The
// range is known from three points on.
class ОбластьТочек {
public:
    static constexpr double НаименьшаяГраница = 100000.0;
    static constexpr std::size_t ПределВыборки = 4096;

    ОбластьТочек() = default;
    // The range of `count` points, point i at `place(i)` (X, Y).
    ОбластьТочек(std::size_t count, const std::function<std::array<double, 2>(std::size_t)>& place);

    bool известна() const { return m_known; }
    // The point lies within the range (any point does while the range is not known).
    bool внутри(double x, double y) const;

private:
    bool m_known = false;
    std::array<double, 2> m_middle{};
    std::array<double, 2> m_bound{};
};

// The warning after an import whose points lie outside the range of the others, by their lines:
// «Точки в строках 3, 7 лежат далеко от остальных точек файла (дальше 100 км): проверьте, из тех
// ли столбцов прочитаны X и Y (файл "a.txt").»
QString ПредупреждениеОТочкахВдали(const std::vector<int>& строки, const QString& файл, const QString& место);

// СтолбцыФайла: what the rows of a coordinate file say of its columns, the one reading that every
// reader of a file of columns makes (delimited text, CSV, a spreadsheet's sheet, a word
// processor's table; прочитатьСтолбцыФайла).
// - A header: a row before the first data row (a row of two fields or more that read as
//   coordinates) whose fields name X and Y ("X", "Х", "Y", "У", a unit after a comma or in brackets
//   aside: "X, м") and maybe the designation ("N", "№", "Имя", "Номер точки", "Обозначение"...), in
//   any order and after any title rows: its columns are read.
// - Without a header the data rows (the first Проба of them) tell: a column that holds numbers in
//   (nearly) every data row is numeric, and coordinate-sized when its middle value is 10,000 or
//   more. X and Y are the first two coordinate-sized columns; a numeric column beside them is a
//   height or Mt, never a Y. Where three coordinate-sized columns stand, the first is the
//   designation when it alone is written as whole numbers. Without coordinate-sized columns two
//   numeric columns are X and Y, and so are the first two numeric ones of a file whose
//   designations are words; three numeric columns or more and no word column could be N X Y as
//   well as X Y H: the rows cannot tell, and the engineer is asked (ВопросСтолбцов).
// - The designation: the nearest column left of X that holds something, else the first column of
//   words right of Y; none when there is neither.
// The first data row: the first row after the header whose X and Y read and lie in the range of
// the rows below it (a row that numbers the columns, "1 2 3", under the header is no data row).
struct СтолбцыФайла {
    enum class Итог { Нет, Заголовок, Данные, Вопрос };
    static constexpr int Проба = 1000;
    static constexpr int ПоказатьОбразцов = 5;
    // Rows looked at for a header before the first data row: a file of other rows has none.
    static constexpr int ПределЗаголовка = 200;
    // The middle value from which a column's numbers are coordinates, not heights or numbers.
    static constexpr double РазмерКоординаты = 10000.0;

    Итог итог = Итог::Нет;
    // The columns (a header's, the data's; for a question the reading proposed until one is chosen).
    СтолбцыТочек столбцы;
    // For a question: the two readings (the first numeric column a designation, or X) and the one
    // the rows favour (the first when its first column alone is written as whole numbers).
    std::array<СтолбцыТочек, 2> прочтения{};
    int предложено = 0;
    // The header's row (0: none) and the first data row (0: none).
    int строкаЗаголовка = 0;
    int перваяСтрока = 0;
    // The header's name of each column (index c - 1; empty without a header).
    QStringList имена;
    // The columns that hold something in the data rows looked at (index c - 1).
    std::vector<bool> заполнены;
    // The data rows looked at, from the first row after the header (or the first data row).
    std::vector<СтрокаФайла> данные;

    bool найдены() const { return итог == Итог::Заголовок || итог == Итог::Данные; }
    // The reading k of a question chosen: its columns, and the first data row under them.
    void выбрать(int k);
    // The first data rows, at most ПоказатьОбразцов, for the question.
    std::vector<СтрокаФайла> образцы() const;
    // The columns that hold something in the data and are not read under `read`, each as the
    // status names it: its number (or its letters, `буквами`) and the header's name:
    // «4 «Mt»», «D «H»».
    QStringList непрочитанные(const СтолбцыТочек& read, bool буквами) const;
};

// The rows of a file one after the other: `next` fills the next row and returns true, or returns
// false after the last. The reading asks for no more rows than it needs.
using СледующаяСтрока = std::function<bool(СтрокаФайла&)>;
СтолбцыФайла прочитатьСтолбцыФайла(const СледующаяСтрока& next);
// The same over rows at hand.
СтолбцыФайла прочитатьСтолбцыФайла(const std::vector<СтрокаФайла>& rows);

// What a header field names: 0 the designation, 1 X, 2 Y, -1 nothing of these. The words a table
// of points is headed with, a unit after a comma or in brackets aside ("X, м", "Y (м)").
int столбецЗаголовка(QStringView field);
// The columns a header row names (0 for the designation when it names none); nothing when it does
// not name both X and Y.
std::optional<СтолбцыТочек> столбцыЗаголовка(const QStringList& fields);

// The letters of sheet column n (1 A, 27 AA).
QString буквыСтолбца(int n);

// ВопросСтолбцов: the question put where a file's rows cannot tell its columns: the file and where
// in it, its two readings with the first rows read both ways, the reading proposed.
struct ВопросСтолбцов {
    QString файл;
    // Where in the file («лист "Лист1"», «первая таблица»); empty for a text.
    QString место;
    // Columns named by letters (a sheet), else by number («поле 2»).
    bool буквами = false;
    std::array<СтолбцыТочек, 2> прочтения{};
    int предложено = 0;
    std::vector<СтрокаФайла> образцы;

    // «поле 2», «столбец B».
    QString столбец(int c) const;
    // The column the two readings disagree on (the first numeric one).
    int спорный() const;
    // The button of reading k: «Поле 1 — обозначение», «Поле 1 — X».
    QString кнопка(int k) const;
    // Reading k in words: «поле 1 — обозначение, поле 2 — X, поле 3 — Y; поле 4 не читается».
    QString описание(int k) const;
    // A sample row under reading k: its designation, X, Y and the fields not read (joined by blanks).
    std::array<QString, 4> прочтение(int k, const СтрокаФайла& row) const;
};

// The window that puts the question: the reading chosen (0 or 1), or nothing when the engineer
// cancelled it (the import ends).
class ДиалогСтолбцов {
public:
    virtual ~ДиалогСтолбцов() = default;
    virtual std::optional<int> Спросить(const ВопросСтолбцов& question) = 0;
};
// What an import's window gives when it has no such window of its own: one that says in one line
// that it is not available yet and never answers.
class НедоступныйДиалогСтолбцов final : public ДиалогСтолбцов {
public:
    std::optional<int> Спросить(const ВопросСтолбцов& question) override;
};

// The columns of a file asked where its rows cannot tell: `columns` given the reading chosen;
// false when the engineer cancelled. Other findings pass unasked.
bool спроситьСтолбцы(СтолбцыФайла& columns, ДиалогСтолбцов& dialog, const QString& file, const QString& place,
                     bool letters);
