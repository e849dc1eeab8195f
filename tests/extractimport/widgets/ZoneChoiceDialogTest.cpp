/*
 * Drives the two zone choice dialogs, the one for a cadastral plan and the Ukrainian one, and
 * finishes with an import of a sample extract through the first. Each dialog is opened by a
 * blocking call on ОкноВыбораЗон, so a driver with the mouse script is set up beforehand, and the
 * answer is checked once the call returns. ВыборЗон carries data both ways: captions go in,
 * zero-based indexes of the ticked boxes come out of the same fields. The driven flag shows that
 * the script really met its dialog.
 */
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

#include "extractimport/widgets/ZoneChoiceDialog.h"
#include "support/DialogDriver.h"
#include "support/HeldService.h"

#include "extractimport/contours/BoundaryZones.h"
#include "extractimport/scan/ExtractScan.h"
#include "extractimport/contours/GeometryRun.h"
#include "extractimport/run/ImportRun.h"
#include "geometry/InsertOptions.h"
#include "import/ImportFixture.h"
#include "support/ModalWindows.h"
#include "support/WidgetDriving.h"

namespace {
namespace zone_dialog_test {

// Runs `drive` on the dialog of type D once it is the modal window, while the driver it gives
// lives.
template <typename D>
[[nodiscard]] std::unique_ptr<modal::Driver> ответитьДиалогу(std::function<void(D&)> drive, bool* driven) {
    // The returned driver must be kept in a variable until the dialog has closed; dropping it
    // would end the answering while the dialog blocks. The script has to close the dialog itself.
    auto driver = std::make_unique<modal::Driver>();
    // The script and the flag's address are copied into the handler, because it runs after this
    // function has returned.
    driver->on<D>([drive, driven](D& d) {
        drive(d);
        *driven = true;
        return true;
    });
    return driver;
}

QString метки(int n, const QString& prefix) {
    QString s;
    for (int i = 0; i < n; ++i)
        s += "/*/" + prefix + QString::number(i + 1);
    return s;
}

// The shown boxes of a panel by caption, in place order (left column first, top down).
QStringList видимые(const ПанельОтметок& p) {
    // Boxes of other pages or tabs still exist in the panel, so they are filtered out by their
    // visibility within the frame.
    std::vector<QCheckBox*> shown;
    for (QCheckBox* b : p.boxes)
        if (b->isVisibleTo(p.frame))
            shown.push_back(b);
    // Sorting by x and then y reads the columns from left to right, so the result depends on the
    // layout on screen and not on the order in which the boxes were created.
    std::sort(shown.begin(), shown.end(), [](QCheckBox* a, QCheckBox* b) {
        return a->x() != b->x() ? a->x() < b->x() : a->y() < b->y();
    });
    QStringList captions;
    for (QCheckBox* b : shown)
        captions << b->text();
    return captions;
}

// The window of the sample test: "СхемаКПТ" selected, no instance added.
class ОкноСхемы final : public ОкноИмпорта {
public:
    explicit ОкноСхемы(СредаПлана& среда) : m_env(среда) {}
    СредаПлана& среда() override { return m_env; }
    QString ключВкладки() const override { return QStringLiteral("СхемаКПТ"); }
    QString подписьВкладки() const override { return QStringLiteral("Схема КПТ"); }
    int числоВкладок() const override { return 20; }
    bool ДобавитьРаздел() override { return false; }
    bool РазделЗаполнен(const QString&, int) override { return false; }
    // Declines the ordinary parcel choice at once, without showing a dialog.
    void ПоказатьВыбор(ImportRun& run) override { run.ДиалогПодтвержден = false; }
    // Falls back to the base class's dialogs unless a test has put its own in place.
    ДиалогиВыбораЗон& диалогиЗон() override { return зоны ? *зоны : ОкноИмпорта::диалогиЗон(); }

    // The run's bounds and zones dialogs, the real ones in the sample test.
    ДиалогиВыбораЗон* зоны = nullptr;

private:
    СредаПлана& m_env;
};

}  // namespace zone_dialog_test

TEST(ZoneChoiceDialog, ListsPagedOnTheirOwnMarkedAndWrittenOnOk) {
    using namespace zone_dialog_test;
    ВыборЗон выбор;
    // 15 boundaries are one more than the 14 that fit a page, while the 3 zones fit with room to
    // spare; so the first list can page and the second cannot.
    выбор.ИмпортВыбранныеГраницы = метки(15, "Г");
    выбор.ИмпортВыбранныеЗоны = метки(3, "З");
    выбор.ИмпортЕстьГраницаКвартала = true;
    ОкноВыбораЗон window;
    bool driven = false;
    auto driver = ответитьДиалогу<ZoneChoiceDialog>(
        [](ZoneChoiceDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Параметры импорта КПТ");
            EXPECT_EQ(d.panel(0).frame->title(), "Границ субъектов:");
            EXPECT_EQ(d.panel(1).frame->title(), "Зоны:");
            EXPECT_TRUE(d.blockBox()->isEnabled());
            EXPECT_TRUE(d.blockBox()->isChecked());
            EXPECT_EQ(видимые(d.panel(0)).size(), 14);
            EXPECT_EQ(видимые(d.panel(1)), (QStringList{"З1", "З2", "З3"}));
            EXPECT_TRUE(d.panel(0).forward->isEnabled());
            EXPECT_FALSE(d.panel(1).forward->isEnabled());
            EXPECT_FALSE(d.panel(0).empty->isVisibleTo(&d));
            Снимок(&d, "VibNom");
            // One step forward moves by a column of 7: the page then runs from Г8 to Г15, with the
            // last 8 entries shown.
            QTest::mouseClick(d.panel(0).forward, Qt::LeftButton);
            EXPECT_EQ(видимые(d.panel(0)).front(), "Г8");
            EXPECT_EQ(видимые(d.panel(0)).back(), "Г15");
            EXPECT_EQ(видимые(d.panel(1)).size(), 3);  // the other list keeps its page
            // Clearing also reaches the boxes that this page hides: after box 14 is ticked again,
            // the answer holds index 14 alone, with none of Г1 to Г7.
            QTest::mouseClick(d.panel(0).clearAll, Qt::LeftButton);
            Щелкнуть(d.panel(0).boxes[14]);
            // The zones start ticked, so this click unticks the middle one and leaves indexes 0
            // and 2.
            Щелкнуть(d.panel(1).boxes[1]);
            // The block boundary starts ticked because the extract is said to have one; the click
            // turns it off, and OK writes that to ИмпортГраницыКвартала.
            Щелкнуть(d.blockBox());
            QTest::mouseClick(d.okButton(), Qt::LeftButton);
        },
        &driven);
    // Blocks until the script has pressed OK. The second argument is the number of tabs already in
    // use, here far below the limit.
    window.ПоказатьГраницыЗоны(выбор, 20);
    EXPECT_TRUE(driven);
    EXPECT_TRUE(выбор.ДиалогПодтвержден);
    EXPECT_EQ(выбор.ИмпортВыбранныеГраницы, "/*/14");
    EXPECT_EQ(выбор.ИмпортВыбранныеЗоны, "/*/0/*/2");
    EXPECT_FALSE(выбор.ИмпортГраницыКвартала);
}

TEST(ZoneChoiceDialog, EmptyListsAndNoBlockBoundaryThenCancelKeepsTheLists) {
    using namespace zone_dialog_test;
    // Left at its defaults: no lists and no block boundary on offer, so both panels show their
    // label and the block box is locked and off.
    ВыборЗон выбор;
    ОкноВыбораЗон window;
    bool driven = false;
    auto driver = ответитьДиалогу<ZoneChoiceDialog>(
        [](ZoneChoiceDialog& d) {
            for (int k = 0; k < 2; ++k) {
                EXPECT_TRUE(d.panel(k).empty->isVisibleTo(&d));
                EXPECT_EQ(d.panel(k).empty->text(), "Нет данных в файле XML.");
                EXPECT_FALSE(d.panel(k).back->isEnabled());
            }
            EXPECT_FALSE(d.blockBox()->isEnabled());
            EXPECT_FALSE(d.blockBox()->isChecked());
            Снимок(&d, "VibNom-empty");
            QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
        },
        &driven);
    выбор.ИмпортВыбранныеГраницы = "";
    window.ПоказатьГраницыЗоны(выбор, 20);
    EXPECT_TRUE(driven);
    EXPECT_FALSE(выбор.ДиалогПодтвержден);
}

TEST(ZoneChoiceDialog, OkAtTheTabLimitWarnsAndStaysOpen) {
    using namespace zone_dialog_test;
    // Lets the warning come up as a real message box, which the watcher below has to find and
    // close.
    RealDialogs real;
    ВыборЗон выбор;
    выбор.ИмпортВыбранныеЗоны = "/*/З";
    ОкноВыбораЗон window;
    QString warning;
    bool stayed = false;
    // Called with the windows that become modal: first the choice dialog, then the warning that
    // its OK brings up.
    modal::Driver watch([&](QWidget* w) {
        if (auto* d = qobject_cast<ZoneChoiceDialog*>(w)) {
            // The click is posted and not made here, because the warning it opens blocks until
            // closed. Clicking directly would hold this handler inside that call, while the
            // watcher is needed to answer the warning.
            QTimer::singleShot(0, d->okButton(), [d] { QTest::mouseClick(d->okButton(), Qt::LeftButton); });
            return false;
        }
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            // The text is copied before the box is accepted, since the box may be gone afterwards;
            // the condition below holds it by QPointer for the same reason.
            warning = box->text();
            box->accept();
            // Once the warning is closed and the dialog's answer to it is done.
            modal::when(qApp, [warned = QPointer<QMessageBox>(box)] { return !warned || !warned->isVisible(); }, [&stayed] {
                // If the choice dialog had closed along with the warning, no such modal window
                // would be found and stayed would remain false.
                auto* d = qobject_cast<ZoneChoiceDialog*>(QApplication::activeModalWidget());
                stayed = d != nullptr;
                if (d)
                    QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
            });
            return true;
        }
        return false;
    });
    // All 255 tabs are taken, so even the single ticked zone is one too many.
    window.ПоказатьГраницыЗоны(выбор, 255);
    EXPECT_EQ(warning, "Невозможно добавить разделы, т.к. это превысит максимально допустимое количество разделов: 255.");
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(выбор.ДиалогПодтвержден);
}

TEST(UkrainianChoiceDialog, TwoZoneTabsAllPointsAndMarkedParcels) {
    using namespace zone_dialog_test;
    // 13 parcels in one flat list: 0 to 9 belong to the first zone and 10 to 12 to the second. The
    // names repeat between the zones, so a name alone does not identify a parcel.
    СписокУчастковУкраины parcels;
    for (int i = 0; i < 10; ++i)
        parcels.push_back({"Кадастровая зона 01", "ЗУ " + QString::number(i + 1), 0, i, 0});
    for (int i = 0; i < 3; ++i)
        parcels.push_back({"Кадастровая зона 02", "ЗУ " + QString::number(i + 1), 1, i, 0});
    ВыборЗон выбор;
    выбор.ИмпортВыбранныеГраницы = "/*/Территориальная зона 1/*/Территориальная зона 2";
    ОкноВыбораЗон window;
    bool driven = false;
    auto driver = ответитьДиалогу<UkrainianChoiceDialog>(
        [](UkrainianChoiceDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Параметры импорта сведений");
            EXPECT_TRUE(d.allPointsBox()->isChecked());
            ASSERT_EQ(d.tabBar()->count(), 2);
            EXPECT_EQ(d.tabBar()->tabText(1), "Кадастровая зона 02");
            EXPECT_EQ(d.zonePanel().frame->title(), "Территориальные зоны:");
            EXPECT_EQ(d.parcelPanel().frame->title(), "Участки:");
            const QStringList first = видимые(d.parcelPanel());
            ASSERT_EQ(first.size(), 10);
            // 7 in the left column, 3 in the right.
            EXPECT_EQ(d.parcelPanel().boxes[6]->x(), d.parcelPanel().boxes[0]->x());
            EXPECT_GT(d.parcelPanel().boxes[7]->x(), d.parcelPanel().boxes[0]->x());
            // While all points are to be imported, the parcel and zone choices are locked;
            // unticking that box below releases them.
            EXPECT_FALSE(d.parcelPanel().boxes[0]->isEnabled());
            EXPECT_FALSE(d.zonePanel().markAll->isEnabled());
            Снимок(&d, "VibNomUKR");
            Щелкнуть(d.allPointsBox());
            EXPECT_TRUE(d.parcelPanel().boxes[0]->isEnabled());
            EXPECT_TRUE(d.zonePanel().boxes[1]->isEnabled());
            // Switching the tab changes which boxes are shown but not their indexes: box 0 still
            // belongs to the first zone and is now hidden.
            d.tabBar()->setCurrentIndex(1);
            EXPECT_EQ(видимые(d.parcelPanel()), (QStringList{"ЗУ 1", "ЗУ 2", "ЗУ 3"}));
            EXPECT_FALSE(d.parcelPanel().boxes[0]->isVisibleTo(&d));
            Снимок(&d, "VibNomUKR-second-tab");
            QTest::mouseClick(d.parcelPanel().clearAll, Qt::LeftButton);
            // Box 11 is 10 + 1, the second parcel of the second zone.
            Щелкнуть(d.parcelPanel().boxes[11]);
            // Both territorial zones start ticked, so this click leaves index 1.
            Щелкнуть(d.zonePanel().boxes[0]);
            QTest::mouseClick(d.okButton(), Qt::LeftButton);
        },
        &driven);
    window.ПоказатьЗоныУкраина(выбор, parcels);
    EXPECT_TRUE(driven);
    EXPECT_TRUE(выбор.ДиалогПодтвержден);
    EXPECT_FALSE(выбор.ИмпортГраницыКвартала);
    EXPECT_EQ(выбор.ИмпортВыбранныеГраницы, "/*/1");
    // The list is cut down in place from 13 parcels to the ticked one. The size is asserted first
    // because front() on an empty list is undefined.
    ASSERT_EQ(parcels.size(), 1u);
    EXPECT_EQ(parcels.front().участок, "ЗУ 2");
    // Both zones have a parcel named "ЗУ 2", so the zone index is what shows that the right one
    // was kept.
    EXPECT_EQ(parcels.front().индексЗоны, 1);
}

TEST(UkrainianChoiceDialog, NoParcelsShowsTheEmptyLabelAndEscapeDeclines) {
    using namespace zone_dialog_test;
    СписокУчастковУкраины parcels;
    ВыборЗон выбор;
    ОкноВыбораЗон window;
    bool driven = false;
    auto driver = ответитьДиалогу<UkrainianChoiceDialog>(
        [](UkrainianChoiceDialog& d) {
            EXPECT_TRUE(d.parcelPanel().empty->isVisibleTo(&d));
            EXPECT_TRUE(d.zonePanel().empty->isVisibleTo(&d));
            // Escape rejects a QDialog, so it has to count as a refusal just as the cancel button
            // does.
            QTest::keyClick(&d, Qt::Key_Escape);
        },
        &driven);
    window.ПоказатьЗоныУкраина(выбор, parcels);
    EXPECT_TRUE(driven);
    EXPECT_FALSE(выбор.ДиалогПодтвержден);
}

// The plan of territory KPT 10 into an empty "СхемаКПТ": the block boundary and the zone
// 47.20.2.68 marked in the real dialog.
class ZoneSample : public ImportFixture {
protected:
    ZoneSample() {
        // The block's points in the file's order (its boundary put before its holes): no north-west
        // start, no turning.
        m_run.Параметры = ПараметрыВставки{};
        m_run.Параметры.ИмпортОтСевероЗапада = false;
        m_run.Параметры.ИмпортПоЧасовой = false;
        // The default point styles are shared beyond this object, so they are reset here for the
        // style check in the test and again in the destructor for the tests that follow.
        стилиТочекПоУмолчанию() = СтилиТочекПоУмолчанию{};
    }
    ~ZoneSample() override { стилиТочекПоУмолчанию() = СтилиТочекПоУмолчанию{}; }
    // The run refers to the window and options, and the geometry import to the run, so they are
    // declared in that order.
    zone_dialog_test::ОкноСхемы m_window{m_env};
    ПараметрыВставки m_runOptions;
    ImportRun m_run{m_window, m_runOptions};
    ГеометрияИмпорта m_geo{m_run};
};

TEST_F(ZoneSample, Kpt10BlockAndOneZoneIntoThePlanOfTerritoryScheme) {
    ТРЕБУЮТСЯ_ОБРАЗЦЫ();
    using namespace zone_dialog_test;
    ОкноВыбораЗон dialogs;
    // The window borrows the pointer to a local object, which is why it is set back to null after
    // the import; the window outlives the test body.
    m_window.зоны = &dialogs;
    const auto source = ИсточникИзвлечения::изФайла(папкаОбразцов() + "/kpt10_cadastral_block.xml");
    m_run.ИмпортВГрафическийРаздел = true;
    m_run.ИмпортДиалогПоказан = true;
    bool driven = false;
    auto driver = ответитьДиалогу<ZoneChoiceDialog>(
        [](ZoneChoiceDialog& d) {
            EXPECT_TRUE(d.panel(0).empty->isVisibleTo(&d));
            EXPECT_EQ(видимые(d.panel(1)), (QStringList{"47.20.2.68", "47.20.2.28", "47.20.2.98", "47.20.2.45"}));
            EXPECT_TRUE(d.blockBox()->isChecked());
            Снимок(&d, "VibNom-kpt10");
            QTest::mouseClick(d.panel(1).clearAll, Qt::LeftButton);
            Щелкнуть(d.panel(1).boxes[0]);
            QTest::mouseClick(d.okButton(), Qt::LeftButton);
        },
        &driven);
    int экземпляр = 1;
    EXPECT_EQ(ИмпортГраницИЗон(m_geo, *source, экземпляр), ИтогГраницЗон::Импортировано);
    m_window.зоны = nullptr;
    EXPECT_TRUE(driven);
    // The instance number is unchanged, so the points went into the tab that was already open.
    EXPECT_EQ(экземпляр, 1);

    TextGrid& grid = таблица("СхемаКПТТочки");
    QStringList keys;
    int rows = 0;
    for (int r = 1; r < grid.rows(); ++r) {
        // Rows without a first coordinate are not points, so they count neither towards the total
        // nor towards the keys.
        if (grid.text(r, 3).isEmpty())
            continue;
        ++rows;
        // A key is added whenever it differs from the one before, so two entries also prove that
        // the rows of each contour stand together; a key that came back later would be listed
        // again.
        if (keys.isEmpty() || keys.back() != grid.text(r, 1))
            keys << grid.text(r, 1);
        // Stops at the first row with a wrong style, since a common mistake would otherwise be
        // reported for thousands of rows.
        ASSERT_EQ((QStringList{grid.text(r, 5), grid.text(r, 6), grid.text(r, 7), grid.text(r, 8)}),
                  (QStringList{"окружн.", "черный", "сплошная", "черный"}))
            << r;
    }
    EXPECT_EQ(keys, (QStringList{"47:20:0835002", "47.20.2.68"}));
    // A lower bound of 2059 rows, not an exact count.
    EXPECT_GE(rows, 621 + 1438);
    // The block's boundary, which the extract lists after its two holes, comes first.
    EXPECT_EQ(grid.text(1, 3), "6583306.41");
    EXPECT_EQ(grid.text(1, 4), "296721.02");
}

}  // namespace
