#pragma once

#include <QList>
#include <QPair>
#include <QStringList>

#include "model/DescriptionTables.h"
#include "tools/SchemaNavigation.h"

namespace schema_plan_fakes {

// Field, column and help records of the current tables for one test; the previous come back.
class NavigationTables {
public:
    NavigationTables()
        : m_fields(ТекущиеЗакладки()), m_columns(ТекущиеГрафы()), m_help(ТекущиеПодсказки()) {}
    ~NavigationTables() {
        УстановитьТекущиеЗакладки(m_fields);
        УстановитьТекущиеГрафы(m_columns);
        УстановитьТекущиеПодсказки(m_help);
    }
    // Rows go end to end into one flat list, so each needs the full record width; cells not set
    // stay empty. A record's number is the order of its call.
    void field(const QString& section, const QString& key, const QString& caption, const QString& path) {
        QStringList r(ОписанияЗакладок::ЭлементовВЗаписи);
        r[0] = section, r[1] = key, r[2] = caption, r[8] = path;
        m_fieldItems << r;
    }
    // Cell 1 holds the key of the table's field record, which ties the column to it.
    void column(const QString& section, const QString& table, const QString& caption, const QString& path) {
        QStringList r(ОписанияГраф::ЭлементовВЗаписи);
        r[0] = section, r[1] = table, r[3] = caption, r[10] = path;
        m_columnItems << r;
    }
    void help(const QString& key, const QString& text) { m_helpItems << QStringList{"", key, text, ""}; }
    void apply() {
        УстановитьТекущиеЗакладки(ОписанияЗакладок::изЭлементов(m_fieldItems));
        УстановитьТекущиеГрафы(ОписанияГраф::изЭлементов(m_columnItems));
        УстановитьТекущиеПодсказки(НаборПодсказок::изЭлементов(m_helpItems));
    }

private:
    ОписанияЗакладок m_fields;
    ОписанияГраф m_columns;
    НаборПодсказок m_help;
    QStringList m_fieldItems, m_columnItems, m_helpItems;
};

// The main window of a test: its tabs and instances as set, every call recorded.
class FakePlan final : public ПланДляСхемы {
public:
    QList<Вкладка> вкладки() const override { return tabs; }
    bool экземплярЕсть(int r, int m) const override { return instances.contains({r, m}); }
    QString надписьПоля(int d) const override { return "Надпись " + ЗаклНадпись(d); }
    void показатьПоле(int r, int m, int d) override { calls << QString("field %1 %2 %3").arg(r).arg(m).arg(d); }
    void выделитьГрафу(int r, int m, int t, const QString& c) override {
        calls << QString("column %1 %2 %3 %4").arg(r).arg(m).arg(t).arg(c);
    }
    QList<Вкладка> tabs;
    QList<QPair<int, int>> instances;
    QStringList calls;
};

}  // namespace schema_plan_fakes
