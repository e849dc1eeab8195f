#pragma once

#include "coordimport/CoordinateImportRun.h"
#include "officetable/OfficeTable.h"
#include "coordimport/TableImportForm.h"

// ПрочитатьТаблицуWord: the first table of a text document (.doc, .docx, .odt), by grid column.
// The document is converted first: the window "Импорт из Microsoft Word" proposes the columns and
// the first data row the table's header or rows give (FileColumns.h; the question «Столбцы
// файла» put first where they cannot tell) and names the X, Y and designation columns and the
// rows; a row whose X, Y and designation are empty gives no point, and a row whose coordinates do
// not read is passed over by its number. Rows of coordinates left above the first row or below
// the last, columns left unread and points far from the others are named. A point whose designation cell is covered by a cell merged
// over rows in that column only takes that cell's text; one covered by a wider cell keeps an
// empty designation; a warning names both.
class ЧтениеТаблицыWord final : public ЧтениеФайлаКоординат {
public:
    static inline const QString НетТаблиц = QStringLiteral("В данном документе нет таблиц.");
    static inline const QString МалоСтрок = QStringLiteral("Номер начальной строки больше количества строк в таблице.");
    static inline const QString МалоСтолбцовX =
        QStringLiteral("Номер столбца X больше количества столбцов в таблице.");
    static inline const QString МалоСтолбцовY =
        QStringLiteral("Номер столбца Y больше количества столбцов в таблице.");

    // The program's wait (ProgramWait.h) is shown while LibreOffice converts the document.
    ИтогЧтения Прочитать(const QString& path, ПрогонИмпортаТочек& run) override;
    // The rows of a converted table under the settings (the stored last row lowered to the
    // table's rows); nothing of the table (nullopt) says "no tables".
    static void ПрочитатьТаблицу(const std::optional<ТаблицаОфиса>& table, НастройкиИмпортаТаблиц& settings,
                                 ПрогонИмпортаТочек& run);
};

// ПрочитатьТаблицуExcel: the first sheet of a spreadsheet (.xls, .xlsx, .ods), converted first:
// the window "Импорт из Microsoft Excel" proposes the columns and the first data row the sheet's
// header or rows give (as for the word-processor reader) and names the column letters and the
// rows; rows, columns and points left unread are named as there; a row whose X, Y and
// designation cells are empty gives no point; read "до пустой строки", a row empty in every
// column ends the reading, with a warning when rows below hold coordinates; a row whose
// coordinates do not read is passed over by its number. Where the sheet tells no columns, the window
// proposes those of the settings past the sheet's hidden ones (the k-th column of the settings as
// the k-th column the user sees); a hidden column is never proposed, is read only when named, and
// the warning names it, as it names hidden rows.
class ЧтениеТаблицыExcel final : public ЧтениеФайлаКоординат {
public:
    static inline const QString ОстановленоНаПустойСтроке =
        QStringLiteral("Чтение остановлено на пустой строке %1; ниже есть данные.");
    // As for the word-processor reader.
    ИтогЧтения Прочитать(const QString& path, ПрогонИмпортаТочек& run) override;
    // The rows of the sheet under the settings; run.Лист, when set, names it in the warning.
    static void ПрочитатьЛист(const ТаблицаОфиса& sheet, const НастройкиИмпортаТаблиц& settings,
                              ПрогонИмпортаТочек& run);
};
