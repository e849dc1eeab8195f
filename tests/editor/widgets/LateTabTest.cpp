// The controls of a tab are made when the tab is first shown: a tab reached last, after every
// other one, looks and behaves as the same tab shown straight away.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <memory>

#include "editor/widgets/SectionEditor.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/QtPrinters.h"
#include "support/SampleDescriptions.h"

namespace {
namespace late_tab_test {

constexpr int kParcels = 12;

// An editor over a plan of twelve formed parcels, each with its own designation.
struct ParcelsEditor {
    ParcelsEditor() : engine(plan, descriptions), editor(engine) {
        editor.resize(900, 700);
        engine.ПостроитьНовыйПлан();
        const int s = РазделОбразуемыеУчастки;
        plan.УстановитьЧислоЭкземпляров(s, kParcels);
        for (int j = 1; j <= kParcels; ++j)
            plan.УстановитьЭкземпляр(s, j, true);
        engine.ПостроитьРаздел(false, 0);
        for (int j = 1; j <= kParcels; ++j)
            plan.setValue(НомерЭлемента(j, descriptions.parcelNumber), QStringLiteral(":ЗУ%1").arg(j));
        editor.show();
        QApplication::setActiveWindow(&editor);
    }
    // The column widths of the last parcel's point table, as laid out.
    QString widths() const {
        const TextGrid* grid = plan.grid(НомерЭлемента(kParcels, descriptions.parcelPoints));
        QStringList cols;
        for (int c = 0; grid && c < grid->cols(); ++c)
            cols << QString::number(grid->colWidth(c));
        return cols.join(',');
    }
    int lastTab() const { return engine.последняяВкладкаРаздела(РазделКлюч(РазделОбразуемыеУчастки)); }

    SampleDescriptions descriptions;
    PlanDocument plan;
    SectionEditorEngine engine;
    SectionEditor editor;
};

// What the user meets on the page: from the first field, the fields the Tab key goes through,
// each with its name, element, place and text.
QStringList focusRound(SectionEditor& editor) {
    EXPECT_TRUE(editor.focusFirstField());
    QStringList round;
    for (int i = 0; i < 10; ++i) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused)
            break;
        const QRect place(focused->mapTo(&editor, QPoint(0, 0)), focused->size());
        const auto* line = qobject_cast<QLineEdit*>(focused);
        round << QStringLiteral("%1 %2 %3,%4 %5x%6 %7")
                     .arg(focused->objectName())
                     .arg(focused->property("Index").toInt())
                     .arg(place.x())
                     .arg(place.y())
                     .arg(place.width())
                     .arg(place.height())
                     .arg(line ? line->text() : QString());
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    return round;
}

}  // namespace late_tab_test

TEST(LateTab, ATabShownLastLooksAsShownStraightAway) {
    using namespace late_tab_test;
    TemporarySettings settings;
    ScriptedPrompter prompter;
    RecordingStatusSink status;
    SettingsStore::setValue("User", "QNewPart", "0");

    QStringList straight;
    int controlsStraight = 0;
    {
        ParcelsEditor direct;
        // The last parcel's controls are made when its tab is chosen, and only they.
        const int before = direct.editor.controlCount();
        direct.engine.выбратьВкладку(direct.lastTab());
        controlsStraight = direct.editor.controlCount();
        EXPECT_GT(controlsStraight, before);
        straight = focusRound(direct.editor);
        straight << direct.widths();
    }
    QStringList late;
    {
        ParcelsEditor walked;
        const int first = walked.lastTab() - kParcels + 1;
        for (int tab = first; tab < walked.lastTab(); ++tab)
            walked.engine.выбратьВкладку(tab);
        EXPECT_GT(walked.editor.controlCount(), controlsStraight);
        walked.engine.выбратьВкладку(walked.lastTab());
        late = focusRound(walked.editor);
        late << walked.widths();
    }
    // The user's road: a click on the first tab of the strip, then the right arrow key on the
    // strip from tab to tab up to the last parcel's.
    QStringList byKeys;
    {
        ParcelsEditor keyed;
        QTabBar* strip = keyed.editor.tabBar();
        QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, strip->tabRect(0).center());
        EXPECT_EQ(keyed.engine.selectedTab(), 0);
        for (int tab = 1; tab <= keyed.lastTab(); ++tab) {
            QTest::keyClick(strip, Qt::Key_Right);
            ASSERT_EQ(keyed.engine.selectedTab(), tab);
        }
        EXPECT_EQ(strip->currentIndex(), keyed.lastTab());
        EXPECT_TRUE(strip->tabRect(keyed.lastTab()).intersects(strip->rect()));
        byKeys = focusRound(keyed.editor);
        byKeys << keyed.widths();
    }
    ASSERT_GE(straight.size(), 3) << straight.join('\n').toStdString();
    EXPECT_TRUE(straight.first().endsWith(QStringLiteral(":ЗУ%1").arg(kParcels))) << straight.first().toStdString();
    EXPECT_EQ(late, straight);
    EXPECT_EQ(byKeys, straight);
}

}  // namespace
