#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include <pugixml.hpp>

#include "geometry/DrawingPoint.h"

class СредаПлана;
struct ПараметрыВставки;
class TextGrid;
class ДиалогПараметровВставки;

// The main window's import of a parcel's points from an older extract straight into one points
// table of the selected tab (ИмпортТочекИзВыписки), and its readers. No command offers them: a
// caller that holds the table's columns calls them. The points go into the table as read
// (rings closed by a repeat of their first point), without the point pipeline, without any
// attribute field and without a source-document row.

// The points read so far (ТочкиЧертежа, ЧислоПрочитанныхТочек its size).
struct ТочкиВыписки {
    std::vector<ТочкаЧертежа> точки;
};

// ПрочитатьТочкиКонтураXML: every ring ("Spatial_Element") of one "Entity_Spatial", each unit's
// "Ordinate" children as points (X, Y, the designation Ord_Nmb; the contour key the label), a
// ring with points closed by a copy of its first. Numbers: blanks ignored, "." or "," the
// decimal separator, a text without a number 0.
void ПрочитатьТочкиКонтураXML(ТочкиВыписки& ч, const pugi::xml_node& контур, const QString& метка);
// ПрочитатьКонтурыУчасткаXML: the parcel's own "Entity_Spatial" (label КН), the first
// "Entity_Spatial" of each contour of "Contours" (КН(Number_PP), "" without a number) and of
// each part of "SubParcels" (КН/Number_PP, КН for an empty number; a part without the attribute
// keeps the label before it).
void ПрочитатьКонтурыУчасткаXML(ТочкиВыписки& ч, const pugi::xml_node& участок);

// проверкаТаЖеТочка: the designation of the node's first two element children (Point_Pref and
// Num_Geopoint joined) equals the trimmed text of column 1 or 2 of the grid's row.
bool проверкаТаЖеТочка(const TextGrid& grid, int строка, const pugi::xml_node& узел);

// What the import needs of the main window: the selected tab, its data test and clearing, a new
// instance added with its messages (the editor raises ИмпортДобавляетРаздел around it), the
// parcel choice (frmInput in its parcel mode: the entries with their tags, the tag chosen or
// nothing when cancelled), "Параметры вставки" over it and the recent files.
class ОкноТочекВыписки {
public:
    virtual ~ОкноТочекВыписки() = default;
    virtual СредаПлана& среда() = 0;
    virtual QString ключВкладки() const = 0;
    virtual QString подписьВкладки() const = 0;
    virtual bool РазделЗаполнен(const QString& ключ, int экземпляр) = 0;
    virtual void очиститьВкладку(const QString& ключ, int экземпляр) = 0;
    virtual bool ДобавитьРаздел() = 0;
    struct Запись {
        QString текст;
        int тег = 0;
    };
    virtual std::optional<int> ВыбратьУчасток(const std::vector<Запись>& записи) = 0;
    // A window without its own gives the dialog that says in one line that it is not available.
    virtual ДиалогПараметровВставки& диалогПараметров();
    virtual void ПоследнийФайл() {}
};

// The columns of the target table.
struct ГрафыТочекВыписки {
    QString таблица;     // the key of the points table of the selected tab's section
    int обозначение = 1;
    int x = 2;
    int y = 3;
    int контур = 0;
};

// ИмпортТочекИзВыписки: asks before writing over a filled instance (Да clear, Нет a new
// instance, Отмена append), the file in the import folder, checks its kind (`выписка`: an extract
// "Region_Cadastr_Vidimus_KV", else a plan of territory "Region_Cadastr"), lets the user choose
// one parcel or all when there are several, shows the coordinate options, reads and appends the
// points. The clearing and the new instance wait until a file is chosen; a refused file, a
// cancelled choice or options, or a file without points change nothing and are not a success.
// `экземпляр` ends as the instance written; `параметры` are the options the dialog shows and
// writes. True when points came in.
bool ИмпортТочекИзВыписки(ОкноТочекВыписки& окно, int& экземпляр, const ГрафыТочекВыписки& графы, bool выписка,
                          ПараметрыВставки& параметры);
