#pragma once

// The one reading of a point table's rows: ТочкиТаблицы (points, contour markers, separators and
// points that cannot be read), ПустыеКоординаты; and the captions that name them, НадписьБезМеток.

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>
#include <vector>

#include "plan/GridHelpers.h"

class PlanDescriptions;
class PlanDocument;
class TextGrid;

// A coordinate cell that holds no value: empty, blanks, or dashes and blanks ("-" stands for none).
bool КоординатаНеЗаполнена(QStringView text);

// A position a row gives in one coordinate pair (columns x and y): both cells filled and each read
// as typing reads it (ЧислоГрафы). Nothing when either cell is empty or refused.
struct ПоложениеТочки {
    double X = 0;
    double Y = 0;
    bool operator==(const ПоложениеТочки&) const = default;
};
std::optional<ПоложениеТочки> ПоложениеВСтроке(const TextGrid& grid, int row, int x, int y);

// What a row of a point table is. Every reader of a point table (the contours of the
// calculations, the drawing, the check in front of a calculation and of the export) takes its
// rows from this one reading:
// - Точка: a point; each pair of the table either read whole or left wholly empty (a point of a
//   two-pair table may lack one side), at least one pair read;
// - Маркер: a designation alone (text only in the columns before the first coordinate) standing
//   between contours: it names the contour that follows;
// - Разделитель: a row with nothing in it from column 1 on (blanks, no-break spaces and "-" are
//   nothing); it separates contours;
// - Пропуск: a row with nothing in it between a ring's first point and the row that closes it: a
//   gap in that ring, no point and no separator;
// - Нечитаемая: a point that cannot be read: a coordinate left empty beside a filled one, a text
//   of a coordinate typing refuses, a row holding neither designation nor coordinate but
//   something else (only its Mt or its fixing), and a designation without coordinates inside a
//   ring (the run after it closes the ring) that has text besides the column naming contours
//   (column 1, or the contour column carrying the contour's own name in a table naming each row's
//   contour): a point's designation; in a table naming each row's contour the contour's own name
//   alone right before the row closing its ring; read as open pieces, a point's own designation
//   alone right after a point of a piece.
// A marker always ends the contour before it. Whether a separator lies inside a ring is decided by
// the contours the caller reads (ЧтениеКонтуровТочек): it does where the rows read on past it come
// back to the ring's first point (see отметитьВнутренние), never where the caller reads open
// pieces.
enum class ВидСтрокиТочек { Точка, Маркер, Разделитель, Пропуск, Нечитаемая };

// How a caller reads the contours of a point table, which decides what a row between two runs of
// points is.
struct ЧтениеКонтуровТочек {
    // Open pieces (the boundary of an adjacent plot): every separator and every designation alone
    // ends the piece before it, except a point's own designation («4», «н4») right after a point of
    // the piece, which is that piece's point without coordinates. The pieces are also read into the
    // rings they form end to start (ТочкиТаблицы::кольцаЧастей), or the chains that form none.
    bool открытыеКонцы = false;
    // The column naming each row's contour (a drawing table with style columns), 0 for none: a
    // designation alone that names another contour than the one before it ends that one.
    int графаКонтура = 0;
};

struct СтрокаТочек {
    ВидСтрокиТочек вид = ВидСтрокиТочек::Разделитель;
    // A point's position in each pair, in the pairs' order; nothing for a pair it leaves empty.
    std::vector<std::optional<ПоложениеТочки>> положения;
    // A point that cannot be read: the cells that make it so, with the text refused, or an empty
    // text for a coordinate not filled.
    QList<ЯчейкаНеЧисло> ячейки;
};

// The coordinate pairs of a point table: (X column, Y column), the first pair first.
using ПарыКоординат = std::vector<std::pair<int, int>>;

// A ring the pieces of a table read as open pieces form end to start: each piece starts at the point
// the one before it ended at, and the last ends at the first piece's first point (a piece that comes
// back to its own first point is a ring alone). Its first and last row, and its points in table
// order, each corner once and the first again at the end (as a ring typed whole closes): the rows
// left out repeat the point just before them (a piece's first point after the piece that ended
// there, a point typed twice in a row).
struct КольцоЧастей {
    int первая = 0;
    int последняя = 0;
    std::vector<int> ряд{};
    bool operator==(const КольцоЧастей&) const = default;
};

// Why a chain of pieces forms no ring: a piece starts elsewhere than where the one before it ended,
// runs the other way (it ends there instead), ends at a point where two pieces of the chain already
// meet, is a piece of one point, or the chain never comes back to its first point.
enum class ОбрывЦепочки { НачалоНеТам, Обратная, Развилка, ОднаТочка, НеВозвращается };

// A chain of pieces that forms no ring: its rows (first and last), the row named (the first point of
// the first piece that breaks the chain, the last point of a piece ending where two already meet,
// the point of a piece of one point; the chain's last point when it only never comes back), the row
// that tells where (the last point of the piece before; the first end at that point; the chain's
// first point; for a piece of one point the point row right before it at the same place, the row
// closing a ring typed again, else 0), and for a piece starting elsewhere a later piece that starts
// where the one before it ended (0 when none does).
struct ЦепочкаБезКольца {
    ОбрывЦепочки вид = ОбрывЦепочки::НеВозвращается;
    int первая = 0;
    int последняя = 0;
    int строка = 0;
    int другая = 0;
    int продолжение = 0;
    bool operator==(const ЦепочкаБезКольца&) const = default;
};
// What is wrong with the chain, in the words a message names it by after its table: «строка 5: часть
// границы начинается не в той точке, где закончилась предыдущая часть (строка 3)».
QString ОписаниеЦепочки(const ЦепочкаБезКольца& цепочка);

// A point table read once, row by row (row 0, the captions, is a separator), and into the contours
// the caller reads.
class ТочкиТаблицы {
public:
    ТочкиТаблицы() = default;
    ТочкиТаблицы(const TextGrid& grid, ПарыКоординат пары, ЧтениеКонтуровТочек чтение = {});

    int строк() const { return static_cast<int>(m_строки.size()); }
    // A row past the table reads as a separator.
    const СтрокаТочек& строка(int row) const;
    ВидСтрокиТочек вид(int row) const { return строка(row).вид; }
    // A separator or a marker: it lies between contours. A row past the last is not one.
    bool междуКонтурами(int row) const;
    // The position of a point row in pair `пара`; nothing for any other row and for a pair the
    // point leaves empty.
    std::optional<ПоложениеТочки> положение(int row, size_t пара = 0) const;
    // The position a row gives in pair `пара` where that pair reads whole, even when another
    // pair of the row cannot be read (a two-pair row keeps the side it has); nothing elsewhere.
    std::optional<ПоложениеТочки> положениеПары(int row, size_t пара) const;
    // The cells of every point that cannot be read, row by row.
    QList<ЯчейкаНеЧисло> нечитаемые() const;
    // The gaps inside rings, row by row.
    QList<int> пропуски() const;

    // The last row of the contour that holds row `start`: the first later point that repeats the
    // contour's first point (every pair of it, a pair left empty as left empty); an unclosed contour
    // ends before the next separator or marker, or at the table's last row. A gap or a point that
    // cannot be read neither ends nor splits it. For a row between contours: its last row before
    // the next break.
    int конецКонтура(int start) const;
    // The contours of the table, first and last row each, in table order: the same one reading
    // that decides what each row is. Each starts at the first row after a separator or a marker,
    // or after the row that closed the one before; its first point (its first row that is a point)
    // is the one a later point closes it by.
    const std::vector<std::pair<int, int>>& контуры() const { return m_контуры; }
    // Read as open pieces: the rings the pieces (the contours above) form end to start, in table
    // order, and the chains of pieces that form none. Both empty where the table is read as rings.
    const std::vector<КольцоЧастей>& кольцаЧастей() const { return m_кольца; }
    const std::vector<ЦепочкаБезКольца>& цепочкиБезКольца() const { return m_цепочки; }

private:
    void отметитьВнутренние(const TextGrid& grid, const ПарыКоординат& пары, const ЧтениеКонтуровТочек& чтение);
    void связатьЧасти();

    std::vector<СтрокаТочек> m_строки;
    std::vector<std::pair<int, int>> m_контуры;
    std::vector<КольцоЧастей> m_кольца;
    std::vector<ЦепочкаБезКольца> m_цепочки;
};

// The coordinate pairs of the grid of element n: the columns with two decimals captioned X (or Х)
// each followed by one captioned Y (or У).
ПарыКоординат ПарыКоординатТаблицы(const TextGrid& grid, PlanDescriptions& descriptions, int n);
// Every coordinate a point of the grid of element n leaves empty (ТочкиТаблицы over its pairs, read
// as `чтение` says), row by row, an empty text in each, and every gap inside its rings (`пропуски`,
// when asked); none without a grid or pairs. A refused text is left to НедопустимыеЯчейки, which
// names every number column's.
QList<ЯчейкаНеЧисло> ПустыеКоординаты(PlanDocument& plan, PlanDescriptions& descriptions, int n,
                                     const ЧтениеКонтуровТочек& чтение = {}, QList<int>* пропуски = nullptr);

// Whether the point table of a refined plot of this kind (the value of its kind field, УУЭтоСмежник,
// in that generation) holds open pieces of boundary: an adjacent plot's, ticked in generation 4, a
// kind other than the plot itself (code 0) in the later ones.
bool ОткрытыеКонцыУточняемого(const QString& вид, int версияXML);

// A field's or column's caption as a message names it: without the marks "!" and "*" before it
// and the blanks at its ends.
QString НадписьБезМеток(QStringView caption);
