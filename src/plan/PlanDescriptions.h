#pragma once

#include <QString>

#include <optional>

class НаборСправочников;

// The description records that the plan model and the section editor read: the field
// records (ОписаниеЗакладки) and column records (ОписаниеГрафы) of the description set in
// force, with their lookups by key. The program's implementation reads the current
// description tables; the editing engine reads only through this interface, so it works
// as well over another set of records (and over small fixtures in tests).
//
// Items are texts as the descriptions hold them. Field records are indexed by their
// description index d (0 .. fieldCount() - 1), column records by c (0 .. columnCount() - 1).
class PlanDescriptions {
public:
    virtual ~PlanDescriptions() = default;

    // --- Field records ----------------------------------------------------------------
    virtual int fieldCount() const = 0;
    // НачалоРаздела(s): the first field record of section s; s = 20 gives fieldCount().
    virtual int НачалоРаздела(int s) const = 0;
    virtual QString ЗаклРаздел(int d) const = 0;
    virtual QString ЗаклИмя(int d) const = 0;
    virtual QString ЗаклНадпись(int d) const = 0;
    virtual QString ЗаклПодсказка(int d) const = 0;
    virtual QString ЗаклВид(int d) const = 0;
    // The size: lines of a field, visible rows of a table ("0": no row of its own). The
    // row spinner changes it for tables.
    virtual QString ЗаклРазмер(int d) const = 0;
    virtual void УстановитьЗаклРазмер(int d, const QString& size) = 0;
    // The height of the element's page row in twips, as the page layout last measured it.
    virtual float ЗаклВысота(int d) const = 0;
    virtual void УстановитьЗаклВысота(int d, float height) = 0;
    virtual QString ЗаклВыделение(int d) const = 0;
    virtual QString ЗаклРежим(int d) const = 0;
    virtual QString ЗаклСПодобъектами(int d) const = 0;
    virtual QString ЗаклМаксДлина(int d) const = 0;
    virtual QString ЗаклСправочник(int d) const = 0;
    virtual QString ЗаклРезерв(int d) const = 0;

    // --- Column records ---------------------------------------------------------------
    virtual int columnCount() const = 0;
    virtual QString ГрафТаблица(int c) const = 0;
    virtual QString ГрафИмя(int c) const = 0;
    virtual QString ГрафНадпись(int c) const = 0;
    // The width in percent of the grid now in force; "-1": no grid column; "0": hidden.
    virtual QString ГрафШирина(int c) const = 0;
    virtual void УстановитьГрафШирина(int c, const QString& percent) = 0;
    virtual QString ГрафШиринаИсходная(int c) const = 0;
    virtual QString ГрафРедактор(int c) const = 0;
    virtual QString ГрафФормат(int c) const = 0;
    virtual QString ГрафМаксДлина(int c) const = 0;
    virtual QString ГрафСправочник(int c) const = 0;
    // Item 12: the document filter of the sub-document editor ("" where a set has none).
    virtual QString ГрафФильтрДокументов(int c) const {
        (void)c;
        return {};
    }

    // --- Lookups ----------------------------------------------------------------------
    // The field record of a key (letter case ignored); -1 when none.
    virtual int НомерЗакладки(const QString& key) = 0;
    // The first column record of a table (letter case ignored); nothing when none.
    virtual std::optional<int> НомерНачальныйТаблицы(const QString& tableKey, bool reset = false) = 0;
    // The grid column (1-based) of a table's column; 0 when none.
    virtual int НомерГрафы(const QString& tableKey, const QString& columnKey) = 0;
    // The schema generation the records belong to (ВерсияXML).
    virtual int ВерсияXML() const = 0;
    // The classifiers the list fields take their entries from; nullptr for none.
    virtual const НаборСправочников* справочники() const { return nullptr; }
    // ЗагрузитьНастройкиТаблиц: the user's column widths read again (the editor reset).
    virtual void ЗагрузитьНастройкиТаблиц() {}

    // --- Sections -----------------------------------------------------------------------
    // The sections the records belong to: the plan's twenty sections by default; another
    // editor over its own records (the sub-document editor's catalogue entries) names its own.
    // Outside 0 .. числоРазделов() - 1 the texts are empty and the flags false.
    virtual int числоРазделов() const;
    virtual QString ключРаздела(int s) const;
    virtual QString ярлыкРаздела(int s) const;
    virtual QString заголовокРаздела(int s) const;
    // Present in a new document (hence mandatory) and repeatable.
    virtual bool разделВНовомПлане(int s) const;
    virtual bool разделПовторяемый(int s) const;
    // The section of a key, letter case ignored; -1 when none.
    int номерРаздела(const QString& key) const;

    // The column records of the table of field record d, first to last; empty when none.
    struct Columns {
        int first = -1;
        int count = 0;
    };
    Columns columnsOf(int d);
};

// A description item read as a number: the leading number of "0" followed by the item, so
// an empty or non-numeric item reads as 0, "12" as 12 and "pdf" as 0.
double ЧислоОписания(const QString& item);
