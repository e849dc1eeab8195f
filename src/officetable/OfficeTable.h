#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/OfficeConverter.h"

// A place of a table that a merged cell covers: the merged cell's text and the grid columns it is
// wide (1 when it is merged over rows only).
struct ЗакрытаяЯчейка {
    QString Текст;
    int Столбцов = 1;
    // The grid column the merged cell begins in (0 when not known).
    int Начало = 0;
    // The row the merged cell begins in (0 when not known): a place in a row below it is covered
    // by a cell merged over rows.
    int Строка = 0;
};

// A table read out of an office document: its rows of cell texts by grid column, rows and
// columns counted from 1. A merged cell's text stands in its first row and column; the places
// it covers are empty cells, known in Закрытые.
class ТаблицаОфиса {
public:
    std::vector<QStringList> Строки;
    // The places covered by a merged cell, by row and column (CSV knows none: a sheet's are read
    // from its .xlsx or .ods file, an .xls's from the .xlsx made of it, ОбъединенияЛиста).
    std::map<std::pair<int, int>, ЗакрытаяЯчейка> Закрытые;
    // The rows of a sheet that are hidden, in order (read from the file as its merges are).
    std::vector<int> СкрытыеСтроки;
    // The columns of a sheet that are hidden, in order (read as its hidden rows are).
    std::vector<int> СкрытыеСтолбцы;
    // The merged cells of the file could not be read (an .xls that LibreOffice did not make an
    // .xlsx of): the places they cover are not known.
    bool ОбъединенияНеПрочитаны = false;

    int ЧислоСтрок() const { return static_cast<int>(Строки.size()); }
    // The widest row's number of cells.
    int ЧислоСтолбцов() const;
    // Cell c of row r (grid column c); empty beyond the table.
    QString Ячейка(int r, int c) const;
    // The merged cell that covers cell c of row r, or nothing.
    const ЗакрытаяЯчейка* Закрыта(int r, int c) const;
    // Row r holds nothing but blanks in every column (so does a row beyond the table).
    bool ПустаяСтрока(int r) const;
    // A spreadsheet cell by its column letters ("B", "AB") and row; empty for letters that name
    // no column.
    QString ЯчейкаЛиста(const QString& letters, int r) const;
    // The column number of letters: A 1, Z 26, AA 27; 0 when they are no column letters.
    static int НомерСтолбца(const QString& letters);
    // The table without the grid columns `slivers` says (by column from 1): a word processor
    // writes a column a few twips wide where the cell edges of two rows miss each other by so
    // much (a row whose cell is merged across columns), and every cell of the other rows that
    // reaches over it would otherwise push the cells after it one column on. A merged cell that
    // begins in such a column begins in the next one; merged cells are as wide as the columns
    // they still cover.
    void УбратьСтолбцы(const std::vector<bool>& slivers);
};

// The table a clipboard's HTML holds (a copy from a word processor, a spreadsheet, a browser): its
// first table that lies in no other, each cell's paragraphs and line breaks one blank apart;
// how many such tables there are; the paragraphs outside them before the first and after it.
struct ТаблицаHtmlБуфера {
    std::optional<ТаблицаОфиса> Таблица;
    int Таблиц = 0;
    QStringList ТекстДо;
    QStringList ТекстПосле;
};

// What the conversion of a document gave: the table, no table in the document, or the failure.
struct ИтогТаблицыОфиса {
    std::optional<ТаблицаОфиса> Таблица;
    OfficeConverter::Failure Отказ = OfficeConverter::Failure::None;
    // The failure's message, in Russian.
    QString Ошибка;
    // The name of the sheet a spreadsheet was read from (empty when LibreOffice did not say).
    QString Лист;
    bool Удалось() const { return Отказ == OfficeConverter::Failure::None; }
};

// Office tables through LibreOffice (macros off, a throwaway profile, a hang limit): the file is
// copied under a fixed name into a temporary folder that also takes the output. A spreadsheet
// (.xls, .xlsx, .ods) becomes UTF-8 CSV of its first sheet, whichever sheet the workbook was
// saved with active, with the cells' values (numbers unrounded), and the sheet's name, the
// merged cells of an .xlsx or .ods then read from the file itself; a text document (.doc, .docx, .odt) becomes HTML whose first table not nested in
// another is read by grid column, each cell's paragraphs joined by CR, without the columns
// narrower than a hundredth of the table that LibreOffice adds where cell edges miss each other.
class ЧтениеТаблицыОфиса {
public:
    static constexpr int ПределВремениМс = OfficeConverter::ПределПростояМс;
    // The hang limit of the readers' conversions (ПределВремениМс unless changed): LibreOffice
    // works as long as it needs and is stopped only after so long without processor time.
    static int ПределВремени();
    static void УстановитьПределВремени(int ms);
    // The conversion targets, filter options included.
    static const QString ФорматЛиста;
    static const QString ФорматДокумента;

    // `timeoutMs` 0: ПределВремени().
    static ИтогТаблицыОфиса Лист(const QString& path, int timeoutMs = 0);
    static ИтогТаблицыОфиса Документ(const QString& path, int timeoutMs = 0);

    // The rows of a CSV text (",", double quotes, quoted line breaks).
    static ТаблицаОфиса ИзCsv(const QString& text);
    // The places of one table that merged cells may cover, all rows and columns together: a
    // table whose merged cells cover more is too large to read (a document of a few hundred
    // kilobytes could otherwise make millions of them).
    static constexpr int ПределЗакрытыхМест = 200000;
    // The refusal of a document whose first table is too large.
    static QString ТаблицаСлишкомВелика(const QString& fileName);
    // The refusal of a workbook whose first sheet's rows, columns, repeats or merges go beyond
    // the largest sheet.
    static QString ЛистЗаПределами(const QString& fileName);

    // The first table of an HTML text that lies in no other table, by grid column; nothing when
    // there is none, or when its merged cells cover more places than ПределЗакрытыхМест
    // (`tooLarge` then set).
    static std::optional<ТаблицаОфиса> ИзHtml(const QByteArray& html, bool* tooLarge = nullptr);
    // The table of a clipboard's HTML (ТаблицаHtmlБуфера); no table where there is none, or where
    // its merged cells cover more places than ПределЗакрытыхМест. The reading stops, giving no
    // table, once `стоп` (where given) is set.
    static ТаблицаHtmlБуфера ИзHtmlБуфера(const QByteArray& html, const std::atomic<bool>* стоп = nullptr);
    // The paragraphs of an HTML text's body as it shows them (a table's cells one by one), those
    // that hold nothing left out.
    static QStringList АбзацыHtml(const QByteArray& html);
};

// The merged cells and the hidden rows of a workbook's first sheet, read from the file itself:
// the CSV that LibreOffice makes of a sheet keeps a merged cell's text in its first row and
// column and says nothing of the places it covers, nor which rows are hidden. An .xlsx names its
// merged ranges ("mergeCell ref="A2:A4""), hidden rows ("row hidden="1"") and columns ("col
// hidden="1""), an .ods its spanned cells ("table:number-rows-spanned",
// "table:number-columns-spanned") and collapsed rows and columns ("table:visibility"); both are zipped XML (an .xls is read from the .xlsx LibreOffice makes of
// it). Each place a merged cell covers enters `table`'s Закрытые with the text of the merged cell
// (as `table` holds it) and its width in columns; each hidden row of the table enters
// СкрытыеСтроки, each hidden column СкрытыеСтолбцы. Nothing changes for other files, for a file that cannot be read so, or for
// merges covering more than ЧтениеТаблицыОфиса::ПределЗакрытыхМест places (the CSV reading
// stands as it is). A file whose rows, columns, repeats or merges go beyond the largest sheet
// (ПределСтрокЛиста rows, ПределСтолбцовЛиста columns) is refused: the result is false, and
// `table` is left as it was.
bool ОбъединенияЛиста(const QString& path, ТаблицаОфиса& table);

// The hidden columns of a workbook's first sheet (an .xlsx's "col hidden", an .ods's collapsed
// "table-column"), by number from 1, in order; none for other files or one that cannot be read
// so. Read from the file alone, before LibreOffice converts it.
std::vector<int> СкрытыеСтолбцыЛиста(const QString& path);

// The largest sheet LibreOffice makes.
inline constexpr int ПределСтрокЛиста = 16777216;
inline constexpr int ПределСтолбцовЛиста = 16384;
