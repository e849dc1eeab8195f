#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"

// A plan environment for the tests of the plan files: a small description of a few
// fields of every kind under their real keys, a plan of its own, and a section build
// that creates the values and grids of every existing instance as the editor does.
class FakePlanEnvironment : public СредаПлана {
public:
    struct Поле {
        QString раздел;
        QString ключ;
        QString вид;
        QStringList графы;      // column keys of a table
        QStringList редакторы;  // cell editors of the columns
    };

    FakePlanEnvironment() {
        m_fields = {
            {"ТитульныйЛист", "МПВерсияXML", "Текст", {}, {}},
            {"ТитульныйЛист", "КИФИО", "Текст", {}, {}},
            {"ТитульныйЛист", "КРЦель", "Комбо", {}, {}},
            {"ТитульныйЛист", "КИДата", "Дата", {}, {}},
            {"ТитульныйЛист", "", "Разделитель", {}, {}},
            {"Содержание", "МПШиринаГраф", "ГалочкаДа", {}, {}},
            {"Содержание", "МПВсеФайлыОдинПуть", "ГалочкаНет", {}, {}},
            {"Содержание", "МППутьПлана", "Обзор", {}, {}},
            {"ИсходныеДанные", "ИДГеоОснова", "Таблица", {"ИДГОНазвание", "ИДГОКласс", "ИДГОТип"}, {"10", "", ""}},
            {"ОбразуемыеУчастки", "ОУНомерЗемУч", "Текст", {}, {}},
            {"ОбразуемыеУчастки", "ОУТочкиЗемУч", "ТаблицаН",
             {"ОУТИмя", "ОУТX", "ОУТY", "ОУТТипТочки", "ОУТЦветТочки"}, {"", "", "", "1", "3"}},
            {"ОбразуемыеУчастки", "ОУПлощадьРасчет", "Расчет", {}, {}},
            {"ОбразуемыеУчастки", "ОУНадпись", "Надпись", {}, {}},
            {"ЧертежУчастков", "ЧУМасштаб", "Текст", {}, {}},
            {"ЧертежУчастков", "ЧУТочки", "Таблица", {"ЧУТИмя", "ЧУТX", "ЧУТY"}, {"", "", ""}},
            {"ЗаключениеИнженера", "ЗИ", "ТекстН", {}, {}},
        };
        for (int d = 0; d < m_fields.size(); ++d)
            if (!m_fields[d].ключ.isEmpty())
                m_index.insert(m_fields[d].ключ.toUpper(), d);
        ОчиститьРедактор();
        ПостроитьРаздел();
        m_builds = 0;
        m_plan.УстановитьПланИзменен(false);
    }

    PlanDocument& план() override { return m_plan; }
    ТаблицаРастров& растры() override { return m_rasters; }

    int ЧислоПолей() const override { return static_cast<int>(m_fields.size()); }
    QString ЗаклИмя(int d) const override { return field(d).ключ; }
    QString ЗаклРаздел(int d) const override { return field(d).раздел; }
    QString ЗаклВид(int d) const override { return field(d).вид; }
    int НомерЗакладки(const QString& key) const override { return m_index.value(key.toUpper(), -1); }
    QStringList ГрафыТаблицы(const QString& tableKey) const override {
        const int d = НомерЗакладки(tableKey);
        return d < 0 ? QStringList() : m_fields[d].графы;
    }
    int НомерГрафы(const QString& tableKey, const QString& columnKey) const override {
        return static_cast<int>(ГрафыТаблицы(tableKey).indexOf(columnKey)) + 1;
    }
    QString РедакторГрафы(const QString& tableKey, int column) const override {
        const int d = НомерЗакладки(tableKey);
        return d < 0 ? QString() : m_fields[d].редакторы.value(column - 1);
    }

    int ВерсияXML() const override { return m_version; }
    void СменитьВерсиюXML(int generation) override {
        m_version = generation;
        m_switches << generation;
    }
    void ПредупредитьОНовойВерсииXML() override { ++m_notices; }

    void ОчиститьРедактор() override {
        m_plan.reset();
        m_rasters.очистить();
        ++m_resets;
    }

    void ПостроитьРаздел() override {
        ++m_builds;
        for (int s = 0; s < ЧислоРазделов; ++s)
            for (int j : m_plan.existingInstances(s))
                buildInstance(s, j);
    }

    // Adds instance j of section s with empty fields, as adding a section does.
    void добавитьЭкземпляр(int s, int j) {
        m_plan.УстановитьЭкземпляр(s, j, true);
        if (m_plan.ЧислоЭкземпляров(s) < j)
            m_plan.УстановитьЧислоЭкземпляров(s, j);
        buildInstance(s, j);
    }

    void УстановитьИдетЗагрузка(bool loading) override {
        m_loading = loading;
        if (loading)
            ++m_loadingRaised;
    }
    void ЗаголовокОкна() override { ++m_captions; }
    void ПоказатьПоследниеФайлы(const QStringList& entries) override { m_recent = entries; }

    // The element number of a field of an instance by key.
    int элемент(const QString& key, int instance = 1) const { return НомерЭлемента(instance, НомерЗакладки(key)); }

    int m_version = 8;
    QList<int> m_switches;
    int m_notices = 0;
    int m_resets = 0;
    int m_builds = 0;
    int m_captions = 0;
    int m_loadingRaised = 0;
    bool m_loading = false;
    QStringList m_recent;

private:
    const Поле& field(int d) const {
        static const Поле none;
        return d >= 0 && d < m_fields.size() ? m_fields[d] : none;
    }

    void buildInstance(int s, int j) {
        PlanDocument::ChangeMarkSuspender quiet(m_plan);
        for (int d = 0; d < m_fields.size(); ++d) {
            const Поле& f = m_fields[d];
            if (f.раздел != РазделКлюч(s) || f.ключ.isEmpty())
                continue;
            const int n = НомерЭлемента(j, d);
            if (f.вид == u"Таблица" || f.вид == u"ТаблицаН") {
                TextGrid* grid = m_plan.createGrid(n, 2, static_cast<int>(f.графы.size()) + 1);
                for (int c = 0; c < f.графы.size(); ++c)
                    grid->setText(0, c + 1, f.графы[c]);
                grid->setText(1, 0, "1");
            } else if (f.вид == u"ГалочкаДа" || f.вид == u"ГалочкаНет") {
                m_plan.createValue(n, "0");
            } else if (f.вид != u"Расчет" && f.вид != u"Надпись") {
                m_plan.createValue(n, {});
            }
        }
    }

    QList<Поле> m_fields;
    QHash<QString, int> m_index;
    PlanDocument m_plan;
    ТаблицаРастров m_rasters;
};
