#pragma once

#include <QList>
#include <QString>

#include <map>
#include <memory>
#include <optional>

#include "geometry/PointSet.h"

class TextGrid;

// The drawing model of one section instance: a point record per coordinate pair of its point
// tables, in table order, and a line record per row of its line tables whose two ends are found.
// The records fill the key and row of their source table, the coordinates, the label, the
// contour key and the styles; their changed flags stay clear.

// What the model reads of the plan.
class ИсточникЧертежа {
public:
    virtual ~ИсточникЧертежа() = default;
    // The key of the section that holds the field with that key in the current description;
    // nothing when the description has no such field.
    virtual std::optional<QString> разделПоля(const QString& ключ) const = 0;
    // The grid of a table field in a section instance; nullptr when it cannot be had.
    virtual const TextGrid* таблица(const QString& ключ, int экземпляр) const = 0;
    // The text of a field in a section instance; nothing when the description lacks the field.
    virtual std::optional<QString> значение(const QString& ключ, int экземпляр) const = 0;
    // The caption of a field, without the marks before it; the key itself where none is known.
    virtual QString надписьПоля(const QString& ключ) const { return ключ; }
    // Whether the point table of the refined plot of a section instance holds open pieces: the
    // plot's kind ("УУЭтоСмежник") read through the classifier of the generation.
    virtual bool открытыеКонцыУточняемого(int экземпляр, int версияXML) const;
};

// A point of a table the model cannot read and leaves out, never drawn elsewhere: a point the one
// reading of a point table (ТочкиТаблицы) cannot read: a text of its coordinate that typing
// refuses (an older plan or another program stored it), a coordinate it leaves empty, a row
// with neither designation nor coordinate but something else, a designation alone inside a
// ring; and a blank row inside a ring (a gap: the ring is drawn on across it).
struct ТочкаВнеЧертежа {
    QString таблица;      // caption of the point table
    int строка = 0;
    QString обозначение;  // the point's designation as the table holds it
    QString графа;        // caption of the column; empty for a gap
    QString текст;        // the text refused; empty for an empty coordinate
    bool пропуск = false; // a blank row inside a ring
};
// How the viewer and the print name it: «Чертеж земельных участков», строка 3 (н3), графа «X, м»:
// «12 34» не является числом; ... графа «Y, м»: координата не заполнена; «...», строка 4: пустая
// строка внутри контура.
QString ОписаниеТочкиВнеЧертежа(const ТочкаВнеЧертежа& точка);

struct МодельЧертежа {
    МассивТочек ТочкиЧертежа;
    МассивЛиний ЛинииЧертежа;
    int раздел = -1;        // `ПоказанныйРаздел`: the section index of the tab
    int экземпляр = 1;      // `ПоказанныйЭкземпляр`: the instance, from the digits of the caption
    bool естьТаблицы = false;  // a point table of the list belongs to the tab's section
    QList<ТочкаВнеЧертежа> внеЧертежа;  // the points left out, in table order
    bool построена() const { return !ТочкиЧертежа.empty(); }
};

// Builds the model of the section instance on the tab with the given key (the section key) and
// caption ("Чертеж", "Образуемые (2)"). With a filter only the list entry of that point table
// is read.
//
// Contours: a run of points with one contour key is drawn as connected segments; a segment
// style of "нет" ends a contour. The rows are read by ТочкиТаблицы as the plan reads the table's
// contours (open pieces in the table of an adjacent refined plot, each row's contour by column 1 in
// a table with style columns): a marker (a name alone before a contour) of a table without style
// columns starts the run of the plot it names; a separator or a marker, a change of key, a point
// that repeats the contour's first point and the last data row end a contour; a gap (a blank row
// inside a ring) does not, and is listed in `внеЧертежа`. A row of a two-pair table gives its refined position (marked "'", red lines)
// and its existing one (marked "'", underlined when the row has no refined position). A point
// that cannot be read is left out and listed in `внеЧертежа`, once for each cell that makes it
// so; it neither ends nor names a contour.
//
// Free lines: a line-table end is "designation | name" (the first point row with those texts in
// columns 1 and 2) or "Строка n" (data row n of the point table); a line is made only when both
// ends name an existing row whose coordinates read. A row reference past the last row names
// nothing.
МодельЧертежа СобратьМодельЧертежа(const ИсточникЧертежа& источник, const QString& ключВкладки,
                                   const QString& подписьВкладки, int версияXML, const QString& фильтр = {});

// What the model of one tab's section instance reads of a source, copied: the sections of the
// list's fields, the grids of the instance's tables, the plots' designations, the captions; the
// model built from the copy is the one built from the source. The copy is read on another
// thread while the source is not: the plan goes on in the window's hands.
class КопияИсточникаЧертежа final : public ИсточникЧертежа {
public:
    КопияИсточникаЧертежа(const ИсточникЧертежа& источник, const QString& ключВкладки, const QString& подписьВкладки,
                          int версияXML, const QString& фильтр = {});

    std::optional<QString> разделПоля(const QString& ключ) const override;
    const TextGrid* таблица(const QString& ключ, int экземпляр) const override;
    std::optional<QString> значение(const QString& ключ, int экземпляр) const override;
    QString надписьПоля(const QString& ключ) const override;
    bool открытыеКонцыУточняемого(int экземпляр, int версияXML) const override;

    // The rows of the point tables copied: how much the model has to read.
    qsizetype строкТочек() const { return m_строкТочек; }

private:
    int m_экземпляр = 1;
    std::map<QString, std::optional<QString>> m_разделы;
    std::map<QString, std::shared_ptr<const TextGrid>> m_таблицы;
    std::map<QString, std::optional<QString>> m_значения;
    std::map<QString, QString> m_надписи;
    bool m_открытыеКонцы = false;
    qsizetype m_строкТочек = 0;
};

// What ПостроитьМодельЧертежа built: whether a point record was made, and the section index and
// instance of the tab (`ПоказанныйРаздел`, `ПоказанныйЭкземпляр`: those of МодельЧертежа).
struct ПостроенныйЧертеж {
    bool построен = false;
    int раздел = -1;
    int экземпляр = 1;
    QList<ТочкаВнеЧертежа> внеЧертежа;  // as МодельЧертежа's
};

// `ПостроитьМодельЧертежа`: builds the model of the tab's section instance into the set's
// ТочкиЧертежа and ЛинииЧертежа (emptied first; НачалаКонтуров is not touched) and says which
// section instance it was. `found` is set when a point table of the list belongs to the tab's
// section and never cleared.
ПостроенныйЧертеж ПостроитьМодельЧертежа(НаборТочек& набор, const ИсточникЧертежа& источник,
                                         const QString& ключВкладки, const QString& подписьВкладки, int версияXML,
                                         bool& found, const QString& фильтр = {});
// The model built elsewhere (СобратьМодельЧертежа) taken into the set as ПостроитьМодельЧертежа
// takes it.
ПостроенныйЧертеж ПринятьМодельЧертежа(НаборТочек& набор, МодельЧертежа модель, bool& found);
