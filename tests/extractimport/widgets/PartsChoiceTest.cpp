/*
 * Imports the geometry of one parcel with three parts and checks that the answer given in the real
 * choice dialog decides which parts reach the tables. A test first calls answer() to install the
 * mouse script, then импорт(), which builds the XML and runs the import. The import asks the fake
 * window for a choice, and the window opens the modal dialog that the script answers. The results
 * are then read back from the plan's tables.
 */
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

#include "extractimport/widgets/ChoiceDialog.h"

#include "extractimport/contours/GeometryRun.h"
#include "extractimport/ImportWindowFake.h"
#include "extractimport/generations/ParcelGeometry.h"
#include "geometry/InsertOptions.h"
#include "import/ImportFixture.h"
#include "support/DialogDriver.h"

namespace {

// The choice of parts shown by the real modal dialog.
class PartsChoiceTest : public ImportFixture {
protected:
    PartsChoiceTest() {
        m_run.Параметры = ПараметрыВставки{};
        m_window.ключ = "ОбразуемыеУчастки";
        // Makes the fake window open the real dialog when the import asks for a choice, instead of
        // giving a canned answer.
        m_window.ответ = [](ImportRun& run) { ПоказатьДиалогВыбора(run, nullptr); };
        m_run.ИмпортРежимВыбора = 1;
    }
    static void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }
    // Answers the next choice dialog with `f`.
    void answer(std::function<void(ChoiceDialog&)> f) {
        // Kept in a member because the dialog appears later, inside импорт(), and the driver has
        // to be alive then. The callback is captured by value for the same reason.
        m_driver = std::make_unique<modal::Driver>();
        m_driver->on<ChoiceDialog>([f](ChoiceDialog& d) {
            f(d);
            return true;
        });
    }
    bool импорт() {
        QString части;
        for (int n = 1; n <= 3; ++n) {
            QString ring;
            // Each ring has three points: for part 2 they are (20, 0), (21, 1) and (20, 2), so the
            // parts do not overlap.
            for (int i = 0; i < 3; ++i)
                ring += QString("<U SuNmb='%1'><Ordinate X='%2' Y='%3'/></U>").arg(i + 1).arg(n * 10 + i % 2).arg(i);
            // Part 2 gets no number, so the import has to name it itself; the tests expect "чзу2"
            // for it. The two-argument arg() fills both places in one pass, so the inserted ring
            // is not searched for place marks.
            части += QString("<SubParcel Number_PP='%1'><Area><Area>%1</Area></Area><EntitySpatial><SpatialElement>%2"
                             "</SpatialElement></EntitySpatial></SubParcel>")
                         .arg(n == 2 ? QString() : QString::number(n), ring);
        }
        // The document is a member, so the nodes handed to the import stay valid after this method
        // returns.
        m_doc = std::make_unique<ТестовыйXML>("<Parcel CadastralNumber='47:20:0835002:114'><SubParcels>" + части +
                                              "</SubParcels></Parcel>");
        return ИмпортГеометрииУчастка(m_geo, m_doc->корень(), 1, 1, true);
    }
    QStringList части() {
        QStringList list;
        TextGrid& grid = таблица("ОУСведенияОЧастях");
        // Starts at 1 because row 0 holds the headings.
        for (int r = 1; r < grid.rows(); ++r)
            list << grid.text(r, 1);
        return list;
    }

    // The order of these fields matters: the run refers to the window and options, and the
    // geometry import refers to the run.
    ТестовоеОкноИмпорта m_window{m_env};
    ПараметрыВставки m_runOptions;
    ImportRun m_run{m_window, m_runOptions};
    ГеометрияИмпорта m_geo{m_run};
    std::unique_ptr<modal::Driver> m_driver;
    std::unique_ptr<ТестовыйXML> m_doc;
};

TEST_F(PartsChoiceTest, UntickedPartIsLeftOut) {
    answer([](ChoiceDialog& d) {
        EXPECT_EQ(d.listFrame()->title(), "Выбор ЧЗУ (47:20:0835002:114):");
        EXPECT_EQ(d.entryBox(1)->text(), "2 (47:20:0835002:114/чзу2)");
        EXPECT_TRUE(d.entryBox(0)->isChecked());
        if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOT_DIR"); !folder.isEmpty())
            d.grab().save(folder + "/vibuch-parcel-parts.png");
        // The boxes start ticked, so this click takes part 1 out, and the unnumbered part becomes
        // the first one written.
        click(d.entryBox(0));
        click(d.okButton());
    });
    ASSERT_TRUE(импорт());
    EXPECT_EQ(части(), (QStringList{"47:20:0835002:114/чзу2", "47:20:0835002:114/3"}));
    EXPECT_EQ(значение("ОУНомерЧастиЗемУч"), "47:20:0835002:114/чзу2");
    EXPECT_EQ(таблица("ОУТочкиЧастиЗемУч").text(1, 1), "47:20:0835002:114/чзу2");
}

TEST_F(PartsChoiceTest, CancelDropsTheParcel) {
    answer([](ChoiceDialog& d) { click(d.cancelButton()); });
    // Cancel rejects the whole parcel and not just its parts: the import returns false and no part
    // name reaches the points table.
    EXPECT_FALSE(импорт());
    EXPECT_EQ(части(), QStringList{""});
    EXPECT_TRUE(таблица("ОУТочкиЧастиЗемУч").text(1, 1).isEmpty());
}

}  // namespace
