#pragma once

#include <QString>

#include "coordimport/CoordinateImportRun.h"

class СредаПлана;
class ТаблицыПлана;

// The filter list of the file dialog of the coordinate import, in the old "text|pattern|" form;
// the filter index counts from 1 (9 is the 2ТА5 tachymeter).
extern const QString ФильтрИмпорта;

// The reader of a kind of file, by the extension key and the filter index, from the import's own
// table (text, CSV and tachymeter files, MIF and DXF drawings, office tables, object files).
// nullptr for a file of no known kind.
ЧтениеФайлаКоординат* ЧтениеПоРасширению(const QString& расширение, int индексФильтра);

// ИмпортТочек, the command "Импорт координат...": brings point coordinates from a file into the
// point table under the engineer's cursor. One object is one run: the target (НайтиЦельИмпорта),
// the file (chooser with the remembered filter and folder), "Параметры вставки", the default
// styles for a drawing section, the reader of the file's kind and the common end, which orders,
// normalises and numbers the points and writes them into the grid through the plan model.
class ИмпортТочек {
public:
    // `окно` gives the run's dialogs; `параметры` and `стили` are kept from run to run by the
    // caller (ПрогонИмпортаТочек).
    ИмпортТочек(СредаПлана& среда, const ТаблицыПлана& таблицы, ПараметрыВставки& параметры,
                СтилиТочекПоУмолчанию& стили, ОкноИмпортаТочек& окно);

    // The whole command from the place the engineer stands; true when points were written.
    bool Выполнить(const МестоИмпорта& место);

    // ВыбратьФайлИмпорта: the file and the filter from the chooser; false when the run ended.
    bool ВыбратьФайлИмпорта();
    ПрогонИмпортаТочек& прогон() { return m_run; }

private:
    СредаПлана& m_env;
    const ТаблицыПлана& m_tables;
    ПрогонИмпортаТочек m_run;
};

// ЗавершитьИмпортТочек, the common end of every coordinate import: contour keys of MIF and DXF
// files, the swap, the contour structure, the start points and directions, the numbering, the
// default styles, then the points written into the target grid, its numbers normalised and its
// rows numbered, the plan marked changed and "Импортировано точек: " with the count (and the
// lines passed over, the sheet read, a cancelled default styles dialog). A run with no point
// says "Нет ни одной точки для импорта." and writes nothing. Lines the reader passed over
// because their coordinates did not read are then named in one warning. True when written.
bool ЗавершитьИмпортТочек(ПрогонИмпортаТочек& run, СредаПлана& среда);
