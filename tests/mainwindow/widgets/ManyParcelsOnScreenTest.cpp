// The main window over a plan of three hundred formed parcels, as the engineer of a long
// linear object meets it: the title page first, every parcel's tab in the strip, and the last
// parcel's page with its own designation when its tab is chosen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include "MainWindowFixture.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/SectionEditor.h"
#include "model/SectionTable.h"
#include "plan/CurrentDescriptions.h"
#include "plan/ElementNumber.h"
#include "support/QtPrinters.h"

namespace {

class ManyParcelsOnScreen : public MainWindowFixture {
protected:
    ManyParcelsOnScreen() : MainWindowFixture(1600, 1000) {}
    // What the strip and the page show, saved as a picture when TESSERA_SCREENSHOTS names a folder.
    void picture(const QString& name) const {
        const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS");
        if (!folder.isEmpty())
            window->grab().save(folder + QLatin1Char('/') + name);
    }
};

TEST_F(ManyParcelsOnScreen, TheLastOfThreeHundredParcelsShowsItsOwnPage) {
    const int s = РазделОбразуемыеУчастки;
    SectionEditorEngine& engine = window->editorEngine();
    PlanDocument& plan = currentPlan();
    plan.УстановитьЧислоЭкземпляров(s, МаксЭкземпляров);
    for (int j = 1; j <= МаксЭкземпляров; ++j)
        plan.УстановитьЭкземпляр(s, j, true);
    engine.ПостроитьРаздел(false, 0);
    const int number = currentDescriptions().НомерЗакладки(QStringLiteral("ОУНомерЗемУч"));
    ASSERT_GE(number, 0);
    for (const int j : {1, 2, МаксЭкземпляров})
        plan.setValue(НомерЭлемента(j, number), QStringLiteral(":ЗУ%1").arg(j));

    QTabBar* strip = window->sectionEditor()->tabBar();
    const int last = engine.последняяВкладкаРаздела(РазделКлюч(s));
    ASSERT_EQ(strip->count(), ЧислоРазделов + МаксЭкземпляров - 1);
    EXPECT_EQ(strip->tabText(last), strip->tabText(last - МаксЭкземпляров + 1) + QStringLiteral(" (300)"));
    // The title page, chosen by a click on its tab.
    QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, strip->tabRect(0).center());
    QApplication::processEvents();
    EXPECT_EQ(engine.selectedTab(), 0);
    picture(QStringLiteral("three-hundred-parcels-first-tab.png"));

    // The last parcel's tab, chosen as the user's click on it chooses it.
    показатьРаздел(*window, РазделКлюч(s));
    ASSERT_EQ(engine.selectedTab(), last);
    EXPECT_EQ(strip->currentIndex(), last);
    EXPECT_TRUE(strip->tabRect(last).intersects(strip->rect()));
    const auto* designation = qobject_cast<QLineEdit*>(window->sectionEditor()->Элемент(НомерЭлемента(МаксЭкземпляров, number)));
    ASSERT_NE(designation, nullptr);
    EXPECT_TRUE(designation->isVisible());
    EXPECT_EQ(designation->text(), QStringLiteral(":ЗУ300"));
    EXPECT_EQ(window->sectionEditor()->page()->title(), currentDescriptions().заголовокРаздела(s));
    picture(QStringLiteral("three-hundred-parcels-last-tab.png"));
}

}  // namespace
