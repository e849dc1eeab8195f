#pragma once

#include "plan/PlanDescriptions.h"
#include "plan/PlanEnvironment.h"

class PlanDocument;
class ТаблицаРастров;

// The description records of the generation in force, read from the program's current
// description tables (model/DescriptionTables.h): what the section editor and the plan
// files see when they run in the program.
class ТекущиеОписанияПлана final : public PlanDescriptions {
public:
    int fieldCount() const override;
    int НачалоРаздела(int s) const override;
    QString ЗаклРаздел(int d) const override;
    QString ЗаклИмя(int d) const override;
    QString ЗаклНадпись(int d) const override;
    QString ЗаклПодсказка(int d) const override;
    QString ЗаклВид(int d) const override;
    QString ЗаклРазмер(int d) const override;
    void УстановитьЗаклРазмер(int d, const QString& size) override;
    float ЗаклВысота(int d) const override;
    void УстановитьЗаклВысота(int d, float height) override;
    QString ЗаклВыделение(int d) const override;
    QString ЗаклРежим(int d) const override;
    QString ЗаклСПодобъектами(int d) const override;
    QString ЗаклМаксДлина(int d) const override;
    QString ЗаклСправочник(int d) const override;
    QString ЗаклРезерв(int d) const override;

    int columnCount() const override;
    QString ГрафТаблица(int c) const override;
    QString ГрафИмя(int c) const override;
    QString ГрафНадпись(int c) const override;
    QString ГрафШирина(int c) const override;
    void УстановитьГрафШирина(int c, const QString& percent) override;
    QString ГрафШиринаИсходная(int c) const override;
    QString ГрафРедактор(int c) const override;
    QString ГрафФормат(int c) const override;
    QString ГрафМаксДлина(int c) const override;
    QString ГрафСправочник(int c) const override;

    int НомерЗакладки(const QString& key) override;
    std::optional<int> НомерНачальныйТаблицы(const QString& tableKey, bool reset = false) override;
    int НомерГрафы(const QString& tableKey, const QString& columnKey) override;
    int ВерсияXML() const override;
};

// A plan environment over the current description tables, a plan and its raster records,
// without an editor on screen: the editor reset empties the plan, the section build creates
// the fields of every existing instance (PlanBuilder.h), and a change of generation sets
// ВерсияXML and runs the generation switch. The main window builds on it and adds its
// controls; the template plans are written with it, and tests read and write plans with it.
class СредаОписаний : public СредаПлана {
public:
    СредаОписаний(PlanDocument& план, ТаблицаРастров& растры);

    PlanDocument& план() override { return m_plan; }
    ТаблицаРастров& растры() override { return m_rasters; }
    ТекущиеОписанияПлана& описания() { return m_descriptions; }

    int ЧислоПолей() const override;
    QString ЗаклИмя(int d) const override;
    QString ЗаклРаздел(int d) const override;
    QString ЗаклВид(int d) const override;
    int НомерЗакладки(const QString& key) const override;
    QStringList ГрафыТаблицы(const QString& tableKey) const override;
    int НомерГрафы(const QString& tableKey, const QString& columnKey) const override;
    QString РедакторГрафы(const QString& tableKey, int column) const override;

    int ВерсияXML() const override;
    // Sets ВерсияXML and runs ИзменитьВерсиюXML.
    void СменитьВерсиюXML(int generation) override;
    // The text of the classifier "dVersion" for the generation's code; "" when the current
    // classifiers have none (generation 7, or 6 and 8 with the short set).
    QString ТекстВерсии(int generation) const override;

    // The notice for plans below generation 8 (СменаВерсии::ПредупредитьОНовойВерсииXML).
    void ПредупредитьОНовойВерсииXML() override;

    void ОчиститьРедактор() override;
    void ПостроитьРаздел() override;
    // Takes the plan's XML output parameters from its settings fields.
    void запомнитьПараметрыXML() override;

private:
    PlanDocument& m_plan;
    ТаблицаРастров& m_rasters;
    mutable ТекущиеОписанияПлана m_descriptions;
};
