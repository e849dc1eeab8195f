#pragma once

#include "coordimport/CoordinateImportRun.h"
#include "officetable/OfficeTable.h"
#include "coordimport/TableImportForm.h"

// ПрочитатьТаблицуWord: the first table of a text document (.doc, .docx, .odt), by grid column.
// The window "Импорт из Microsoft Word" names the X, Y and designation columns and the rows; a
// row whose X, Y and designation are empty gives no point, and a row whose coordinates do not
// read is passed over by its number. A point whose designation cell is covered by a cell merged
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

// ПрочитатьТаблицуExcel: the first sheet of a spreadsheet (.xls, .xlsx, .ods). The window
// "Импорт из Microsoft Excel" names the column letters and the rows; a row whose X, Y and
// designation cells are empty gives no point; read "до пустой строки", a row empty in every
// column ends the reading, with a warning when rows below hold coordinates; a row whose
// coordinates do not read is passed over by its number. The window proposes the columns past the
// sheet's hidden ones (the k-th column of the settings as the k-th column the user sees); a hidden
// column is read only when named, and the warning names it, as it names hidden rows.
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
