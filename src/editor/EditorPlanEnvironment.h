#pragma once

#include "plan/PlanEnvironment.h"

class SectionEditorEngine;

// What the plan files need of the program, answered by the section editor: its plan and
// description records, its reset, build and tab layout, and the program-wide flags. Plans
// read through it appear in the editor; plans written through it are the editor's.
class EditorPlanEnvironment : public СредаПлана {
public:
    explicit EditorPlanEnvironment(SectionEditorEngine& engine) : m_engine(engine) {}

    PlanDocument& план() override;
    ТаблицаРастров& растры() override;

    int ЧислоПолей() const override;
    QString ЗаклИмя(int d) const override;
    QString ЗаклРаздел(int d) const override;
    QString ЗаклВид(int d) const override;
    int НомерЗакладки(const QString& key) const override;
    QStringList ГрафыТаблицы(const QString& tableKey) const override;
    int НомерГрафы(const QString& tableKey, const QString& columnKey) const override;
    QString РедакторГрафы(const QString& tableKey, int column) const override;

    int ВерсияXML() const override;
    void СменитьВерсиюXML(int generation) override;
    QString ТекстВерсии(int generation) const override;

    void ОчиститьРедактор() override;
    void ПостроитьРаздел() override;
    void ПоказатьВкладки() override;
    void ПронумероватьСтроки(TextGrid& grid, int elementNumber) override;
    void ПеренумероватьТаблицы() override;
    void ШиринаГрафПоОписанию() override;
    void УстановитьИдетЗагрузка(bool loading) override;
    void УстановитьИдетПерестройкаВкладок(bool rebuilding) override;

private:
    SectionEditorEngine& m_engine;
};
