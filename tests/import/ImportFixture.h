#pragma once

#include <gtest/gtest.h>

#include "model/DescriptionBuilder.h"
#include "model/SectionTable.h"
#include "plan/DescriptionEnvironment.h"
#include "plan/ElementNumber.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDocument.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"
#include "support/QtPrinters.h"
#include "xml/XmlDocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <QStringList>

#include <memory>

// The plan environment of the import tests: the program's description tables and a plan of
// its own; it counts the hiding of the floating editors.
class СредаИмпортаТеста : public СредаОписаний {
public:
    СредаИмпортаТеста(PlanDocument& plan, ТаблицаРастров& rasters) : СредаОписаний(plan, rasters) {}
    void УбратьКомбо() override { ++скрытий; }
    int скрытий = 0;
};

// An XML text loaded for a test; the document element.
struct ТестовыйXML {
    explicit ТестовыйXML(const QString& text) {
        EXPECT_TRUE(документ.loadText(text)) << документ.error().message().toStdString();
    }
    pugi::xml_node корень() const { return документ.documentElement(); }
    XmlDocument документ;
};

class ImportFixture : public ::testing::Test {
protected:
    ImportFixture() {
        static const bool loaded = [] {
            ЗагрузитьОписанияРазделов(QString());
            return true;
        }();
        (void)loaded;
        поколение(8);
    }

    // Makes the generation current and builds a new plan with one instance of every section.
    void поколение(int v) {
        m_env.СменитьВерсиюXML(v);
        m_env.ОчиститьРедактор();
        for (int s = 0; s < ЧислоРазделов; ++s) {
            m_plan.УстановитьЭкземпляр(s, 1, true);
            if (m_plan.ЧислоЭкземпляров(s) < 1)
                m_plan.УстановитьЧислоЭкземпляров(s, 1);
        }
        СоздатьПоляПлана(m_plan, m_env.описания(), 9000);
        m_plan.УстановитьПланИзменен(false);
    }
    int элемент(const QString& key, int instance = 1) {
        const int d = m_env.описания().НомерЗакладки(key);
        return d < 0 ? -1 : НомерЭлемента(instance, d);
    }
    QString значение(const QString& key, int instance = 1) { return m_plan.value(элемент(key, instance)); }
    void задать(const QString& key, const QString& text, int instance = 1) {
        ASSERT_TRUE(m_plan.setValue(элемент(key, instance), text)) << key.toStdString();
    }
    TextGrid& таблица(const QString& key, int instance = 1) {
        TextGrid* grid = m_plan.grid(элемент(key, instance));
        EXPECT_NE(grid, nullptr) << key.toStdString();
        static TextGrid none;
        return grid ? *grid : none;
    }
    // Data rows from row 1, cells from column 1.
    void строки(const QString& key, const QList<QStringList>& rows, int instance = 1) {
        TextGrid& grid = таблица(key, instance);
        grid.setRows(static_cast<int>(rows.size()) + 1);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                grid.setText(r + 1, c + 1, rows[r][c]);
    }
    // One row's cells from column 1 on.
    QStringList строка(const QString& key, int row, int instance = 1) {
        TextGrid& grid = таблица(key, instance);
        QStringList cells;
        for (int c = 1; c < grid.cols(); ++c)
            cells << grid.text(row, c);
        return cells;
    }

    ScriptedPrompter m_prompter;
    RecordingStatusSink m_status;
    PlanDocument m_plan;
    ТаблицаРастров m_rasters;
    СредаИмпортаТеста m_env{m_plan, m_rasters};
};

// The folder of the registry's samples, or "" (the test then skips, saying why).
inline QString папкаОбразцов() {
    const QString folder = QStringLiteral(TESSERA_SHARED_DIR "/registry/samples");
    return QFile::exists(folder + "/kpt10_cadastral_block.xml") ? folder : QString();
}
#define ТРЕБУЮТСЯ_ОБРАЗЦЫ()                                                                                      \
    if (папкаОбразцов().isEmpty())                                                                               \
    GTEST_SKIP() << "the registry samples (../shared/registry/samples) are not there"
