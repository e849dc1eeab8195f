/*
 * Stands in for the editor behind the СредаПлана interface, so that plan files can be read and
 * written without a window. The constructor fills a small field description, builds a plan from it
 * through the same overrides the reader calls, and then zeroes the counters. From there on the
 * reader's requests change the plan, the rasters and the description's generation held here, while
 * the public m_ members record what was asked. A test acts through the interface or the two
 * helpers and then inspects those records.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

#include "app/Globals.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"
#include "support/FixtureDescriptions.h"

// A plan environment for the tests of the plan files: a small description of a few
// fields of every kind under their real keys, a plan of its own, and the model's section
// build. It counts what the reader asks of the editor.
class FakePlanEnvironment : public СредаПлана {
public:
    FakePlanEnvironment() {
        FixtureDescriptions& f = m_descriptions;
        f.addField(РазделТитульныйЛист, "МПВерсияXML", "Текст");
        f.addField(РазделТитульныйЛист, "ТЛСведИн", "Исправить");
        f.addField(РазделТитульныйЛист, "КИФИО", "Текст", "! * Фамилия, имя, отчество кадастрового инженера:");
        f.addField(РазделТитульныйЛист, "КРЦель", "Комбо");
        // The one field here that names a classifier of its own; the others leave it unset.
        f.addField(РазделТитульныйЛист, {.key = "ОУСпособТ", .kind = "Комбо", .classifier = "dMethodSix"});
        f.addField(РазделТитульныйЛист, "КИДата", "Дата");
        f.addField(РазделТитульныйЛист, "", "Разделитель");
        f.addField(РазделТитульныйЛист, "КИСРО", "Текст");
        f.addField(РазделТитульныйЛист, "ШБТитульный", "Обзор");
        f.addField(РазделСодержание, "СДПриложения", "Текст");
        f.addField(РазделСодержание, "МППечататьПрочерки", "ГалочкаНет");
        f.addField(РазделСодержание, "МПШиринаГраф", "ГалочкаДа");
        f.addField(РазделСодержание, "МПВсеФайлыОдинПуть", "ГалочкаНет");
        f.addField(РазделСодержание, "МППутьПлана", "Обзор");
        f.addField(РазделСодержание, "МППутьФайлМП", "Обзор");
        f.addField(РазделСодержание, "МПДатаНастройки", "Дата");
        f.addField(РазделИсходныеДанные, "ИДСистемыКоординат", "Таблица", {}, "3");
        f.addField(РазделИсходныеДанные, "ИДГеоОснова", "Таблица", {}, "5");
        f.addField(РазделОбразуемыеУчастки, "ОУНомерЗемУч", "Текст");
        f.addField(РазделОбразуемыеУчастки, "ОУВидРабот", "Комбо");
        f.addField(РазделОбразуемыеУчастки, "ОУТочкиЗемУч", "ТаблицаН", "Сведения о характерных точках границ", "10");
        f.addField(РазделОбразуемыеУчастки, "ОУПлощадьРасчет", "Расчет");
        f.addField(РазделОбразуемыеУчастки, "ОУНадпись", "Надпись");
        f.addField(РазделЗаключениеИнженера, "ЗИ", "ТекстН", {}, "6");
        f.addField(РазделЧертежУчастков, "ЧУМасштаб", "Текст");
        f.addField(РазделЧертежУчастков, "ЧУТочки", "Таблица", {}, "10");
        f.addColumns("ИДСистемыКоординат", {{.key = "ИДСКНазвание", .caption = "Система координат", .editor = "10"},
                                            {.key = "ИДСКЗона", .caption = "Зона"}});
        f.addColumns("ИДГеоОснова", {{.key = "ИДГОНазвание", .caption = "Название пункта", .editor = "10"},
                                     {.key = "ИДГОКласс", .caption = "Класс"},
                                     {.key = "ИДГОТип", .caption = "Тип знака"}});
        // Columns are attached by the table's key, which was declared as a field above. This table
        // mixes plain columns with ones that have an editor, and its last column also has a
        // classifier.
        f.addColumns("ОУТочкиЗемУч", {{.key = "ОУТИмя", .caption = "Обозначение"},
                                      {.key = "ОУТX", .caption = "X"},
                                      {.key = "ОУТY", .caption = "Y"},
                                      {.key = "ОУТТипТочки", .caption = "Тип точки", .editor = "1"},
                                      {.key = "ОУТЦветТочки", .caption = "Цвет точки", .editor = "3"},
                                      {.key = "ОУТЗакреплениеТочки", .caption = "Закрепление", .editor = "10"},
                                      {.key = "ОУТКатегория", .caption = "Категория", .editor = "10",
                                       .classifier = "dCategories"}});
        f.addColumns("ЧУТочки", {{.key = "ЧУТИмя", .caption = "Обозначение"},
                                 {.key = "ЧУТX", .caption = "X"},
                                 {.key = "ЧУТY", .caption = "Y"}});
        // Both calls come after the whole description is in place, because ПостроитьРаздел creates
        // the plan's fields from it. Called from a constructor, they run this class's own
        // versions, not those of a class derived from it.
        ОчиститьРедактор();
        ПостроитьРаздел();
        // The set-up itself has just caused one reset and one build. Without clearing these
        // records a test that expects one build would count two.
        m_resets = 0;
        m_builds = 0;
        m_loadingWhileBuilt.clear();
        // Done last, so that the changed flag tells of the test's own steps and not of the set-up.
        m_plan.УстановитьПланИзменен(false);
    }

    PlanDocument& план() override { return m_plan; }
    ТаблицаРастров& растры() override { return m_rasters; }
    PlanDescriptions& описания() override { return m_descriptions; }
    // The same object as описания() returns, but with its own type, so a test can add further
    // fields or columns.
    FixtureDescriptions& fixture() { return m_descriptions; }

    int ВерсияXML() const override { return m_version; }
    // Moves the description along with the number; the two must not drift apart, since the plan's
    // fields are created from the description. Existing fields are not rebuilt here. A switch to
    // the current generation is recorded too.
    void СменитьВерсиюXML(int generation) override {
        m_version = generation;
        m_descriptions.setVersion(generation);
        m_switches << generation;
    }
    QString ТекстВерсии(int generation) const override { return "Версия 0" + QString::number(generation); }
    void ПредупредитьОНовойВерсииXML() override { ++m_notices; }

    // Empties the plan and the rasters but keeps the description, the generation and the counters.
    // The plan has no fields again until ПостроитьРаздел runs.
    void ОчиститьРедактор() override {
        m_plan.reset();
        m_rasters.очистить();
        ++m_resets;
    }
    void ПостроитьРаздел() override {
        ++m_builds;
        // What the field and grid events would see while the reader builds the plan's fields.
        m_loadingWhileBuilt.push_back(ИдетЗагрузка);
        СоздатьПоляПлана(m_plan, m_descriptions, 9000);
    }

    // Adds instance j of section s with its fields, as adding a section does.
    void добавитьЭкземпляр(int s, int j) {
        m_plan.УстановитьЭкземпляр(s, j, true);
        // The count only grows: adding instance 3 to a section of 2 makes it 3, while adding
        // instance 2 to a section of 5 leaves 5.
        if (m_plan.ЧислоЭкземпляров(s) < j)
            m_plan.УстановитьЧислоЭкземпляров(s, j);
        СоздатьПоляЭкземпляра(m_plan, m_descriptions, s, j, 9000);
    }

    void ЗаголовокОкна() override { ++m_captions; }
    void ПоказатьПоследниеФайлы(const QStringList& entries) override { m_recent = entries; }

    // The element number of a field of an instance by key.
    int элемент(const QString& key, int instance = 1) {
        // The same key gives a different element for each instance, so a test must name the
        // instance when it means other than the first.
        return НомерЭлемента(instance, m_descriptions.НомерЗакладки(key));
    }

    // Change it through СменитьВерсиюXML; assigning it alone leaves the description at its old
    // generation.
    int m_version = 8;
    // Requested generations in the order of the calls, repeats included.
    QList<int> m_switches;
    int m_notices = 0;
    int m_resets = 0;
    int m_builds = 0;
    int m_captions = 0;
    // One entry for each build since the set-up, in step with m_builds: the value of ИдетЗагрузка
    // at the moment that build began.
    std::vector<bool> m_loadingWhileBuilt;
    // Holds the latest list alone; each call replaces the one before.
    QStringList m_recent;

private:
    FixtureDescriptions m_descriptions;
    PlanDocument m_plan;
    ТаблицаРастров m_rasters;
};
