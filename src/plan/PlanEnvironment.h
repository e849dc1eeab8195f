#pragma once

#include <QString>
#include <QStringList>

class PlanDocument;
class TextGrid;
class ТаблицаРастров;

// What the plan files need of the rest of the program: the description of the current
// schema generation, as the files address fields and columns by their keys, and the
// operations of the section editor and the main window that opening, creating and saving
// a plan run. The main window provides the real one; tests provide small ones.
class СредаПлана {
public:
    virtual ~СредаПлана() = default;

    // --- The plan -------------------------------------------------------------------
    virtual PlanDocument& план() = 0;
    virtual ТаблицаРастров& растры() = 0;

    // --- The description of the current generation -----------------------------------
    // Field records by description index 0 .. ЧислоПолей() - 1.
    virtual int ЧислоПолей() const = 0;
    virtual QString ЗаклИмя(int d) const = 0;
    virtual QString ЗаклРаздел(int d) const = 0;
    virtual QString ЗаклВид(int d) const = 0;
    // The description index of a field key, compared in upper case; -1 when absent.
    virtual int НомерЗакладки(const QString& key) const = 0;
    // The column keys of a table field in grid order (grid column 1 first).
    virtual QStringList ГрафыТаблицы(const QString& tableKey) const = 0;
    // The grid column of a column of a table field (1-based); 0 when absent.
    virtual int НомерГрафы(const QString& tableKey, const QString& columnKey) const = 0;
    // The cell editor of a grid column (item 5 of its column record): "" for text,
    // "1" point symbol, "2" line type, "3" colour, "10" list, "20" dialog...
    virtual QString РедакторГрафы(const QString& tableKey, int column) const = 0;

    // --- Schema generation ----------------------------------------------------------
    virtual int ВерсияXML() const = 0;
    // Makes the generation current: sets ВерсияXML and switches the description tables,
    // classifiers and menus to it (ИзменитьВерсиюXML).
    virtual void СменитьВерсиюXML(int generation) = 0;
    // The text of the classifier "dVersion" for code "0" followed by the generation.
    virtual QString ТекстВерсии(int generation) const;
    // `ПредупредитьОНовойВерсииXML`: the notice shown for plans below generation 8.
    virtual void ПредупредитьОНовойВерсииXML() {}

    // --- The section editor ---------------------------------------------------------
    // `ОчиститьРедактор`: the plan reset to the sections of a new plan (no values), the
    // raster records emptied, the table settings reloaded, the tab list rebuilt.
    virtual void ОчиститьРедактор() = 0;
    // `ПостроитьРаздел`(False, 0): the fields and grids of every existing instance,
    // empty (a grid has its caption row and one empty data row), and the tab strip; it
    // ends by loading the field and table lists.
    virtual void ПостроитьРаздел() = 0;
    // Lays every tab out once and selects the first tab.
    virtual void ПоказатьВкладки() {}
    // `ПронумероватьСтроки`(grid, n, 2): row numbers 1.. in column 0 and the marks of the
    // required cells. The default writes the numbers.
    virtual void ПронумероватьСтроки(TextGrid& grid, int elementNumber);
    // `ПеренумероватьТаблицы`: renumbers every grid whose numbering is out of step.
    virtual void ПеренумероватьТаблицы();
    // `ШиринаГраф`(-1, True, False): column widths anew from the description.
    virtual void ШиринаГрафПоОписанию() {}

    // --- The main window --------------------------------------------------------------
    virtual void ЗаголовокОкна() {}
    // Shows the recent-plan list (ten entries, newest first) in the Open button's menu.
    virtual void ПоказатьПоследниеФайлы(const QStringList& entries) {}
    // `запомнитьПараметрыXML`: the XML settings fields copied into their globals.
    virtual void запомнитьПараметрыXML() {}
    // The send status of the plan in the exchange panel, when the panel is shown.
    virtual void ОбновитьСостояниеОтправки() {}
    // `ИдетЗагрузка`: raised while a plan is read, so field and grid events do nothing.
    virtual void УстановитьИдетЗагрузка(bool loading) {}
    // `ИдетПерестройкаВкладок`: raised while the tabs are laid out after reading.
    virtual void УстановитьИдетПерестройкаВкладок(bool rebuilding) {}
};
