#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QStringList>

#include <memory>

#include "geometry/InsertOptions.h"
#include "geometry/PlanDocumentTables.h"
#include "model/DescriptionBuilder.h"
#include "model/SectionTable.h"
#include "plan/DescriptionEnvironment.h"
#include "plan/ElementNumber.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDocument.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"
#include "support/PlanFixture.h"
#include "support/QtPrinters.h"
#include "xml/XmlDocument.h"

// The plan environment of the import tests: the program's description tables and a plan of
// its own, counting the caption refreshes and the hiding of the floating editors.
class СредаИмпортаТеста : public СредаОписаний {
public:
    СредаИмпортаТеста(PlanDocument& plan, ТаблицаРастров& rasters) : СредаОписаний(plan, rasters) {}
    void ЗаголовокОкна() override { ++заголовков; }
    void УбратьКомбо() override { ++скрытий; }
    int заголовков = 0;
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

class ImportFixture : public PlanFixture<СредаИмпортаТеста> {
protected:
    // "Параметры вставки" of the imports the test runs, at their start values.
    ПараметрыВставки m_insertOptions;

    // The plan's tables with one tab per section instance 1.
    ТаблицыДокумента таблицы() {
        std::vector<ТаблицыДокумента::Вкладка> tabs;
        for (int s = 0; s < ЧислоРазделов; ++s)
            tabs.push_back({РазделКлюч(s), РазделЯрлык(s)});
        return ТаблицыДокумента(m_plan, m_env.ВерсияXML(), tabs,
                                [this](const QString& key) { return m_env.описания().НомерЗакладки(key); });
    }
    QString статус() const { return m_status.currentStatus(); }
    // One row's cells from column 1 on.
    QStringList строка(const QString& key, int row, int instance = 1) {
        TextGrid& grid = таблица(key, instance);
        QStringList cells;
        for (int c = 1; c < grid.cols(); ++c)
            cells << grid.text(row, c);
        return cells;
    }
};

// The folder of the registry's samples, or "" (the test then skips, saying why).
inline QString папкаОбразцов() {
    const QString folder = QStringLiteral(TESSERA_SHARED_DIR "/registry/samples");
    return QFile::exists(folder + "/kpt10_cadastral_block.xml") ? folder : QString();
}
#define ТРЕБУЮТСЯ_ОБРАЗЦЫ()                                                                                      \
    if (папкаОбразцов().isEmpty())                                                                               \
    GTEST_SKIP() << "the registry samples (../shared/registry/samples) are not there"
