/*
 * Drives the real import choice dialog by mouse and checks what it writes back into the run. A
 * test puts the offered entries and mode flags into m_run and the tab state into the fake window,
 * and only then builds the dialog, which takes its list and enabled controls from them. OK
 * replaces the offered list with the ticked indexes in the same string field, so a run has to be
 * filled again before its list can be offered anew. Most tests show the dialog modeless and click
 * directly; the modal one needs a driver installed before the blocking call.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "extractimport/widgets/ChoiceDialog.h"

#include "extractimport/ImportWindowFake.h"
#include "import/ImportFixture.h"
#include "support/DialogDriver.h"

namespace {

class ChoiceDialogTest : public ImportFixture {
protected:
    // Fills the run with n entries numbered from 1, so box i stands for the parcel ending in i +
    // 1. The second list holds the zero-based indexes to be marked as unified land use. Call it
    // before the dialog is built.
    void список(int n, const QList<int>& единые = {}) {
        m_run.ИмпортСтрокаВыбора =
            СписокВыбора(n, [](int i) { return QStringLiteral("47:20:0835002:%1").arg(i + 1); }, единые);
    }
    void shot(QWidget& w, const QString& name) {
        if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOT_DIR"); !folder.isEmpty()) {
            EXPECT_TRUE(w.grab().save(folder + "/" + name + ".png"));
        }
    }
    // Clicks 6 pixels from the left edge, because a check box reacts on its indicator and text but
    // not on the blank space to their right, where the centre of a wide box may fall.
    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }
    int shown(const ChoiceDialog& d) {
        int n = 0;
        // Visibility is asked relative to the frame, so boxes of other pages drop out whether or
        // not the window itself is on screen.
        for (int i = 0; i < d.model().size(); ++i)
            n += d.entryBox(i)->isVisibleTo(d.listFrame()) ? 1 : 0;
        return n;
    }

    ТестовоеОкноИмпорта m_window{m_env};
    ПараметрыВставки m_runOptions;
    ImportRun m_run{m_window, m_runOptions};
};

TEST_F(ChoiceDialogTest, PagesOfFifteen) {
    struct Case {
        int n;
        bool paging;
        int width;
        int clicks;
        int firstShown;
        int shownCount;
    };
    // With 14 entries there is no paging and the dialog is narrow. With 15 the forward button
    // works, yet a click still leaves boxes 0 to 14 shown. With 46, two clicks put box 30 first,
    // which leaves 46 - 30 = 16 boxes, 30 to 45.
    for (const Case& c : {Case{14, false, 343, 1, 0, 14}, Case{15, true, 467, 1, 0, 15}, Case{46, true, 467, 2, 30, 16}}) {
        SCOPED_TRACE(c.n);
        список(c.n);
        ChoiceDialog d(m_run);
        d.show();
        EXPECT_EQ(d.forwardButton()->isEnabled(), c.paging);
        EXPECT_EQ(d.width(), c.width);
        for (int k = 0; k < c.clicks; ++k)
            click(d.forwardButton());
        EXPECT_EQ(shown(d), c.shownCount);
        EXPECT_TRUE(d.entryBox(c.firstShown)->isVisibleTo(d.listFrame()));
        EXPECT_EQ(d.entryBox(c.firstShown)->x(), 20);
        if (c.n == 46) {
            // Box 30 sits at x 20, so box 45, the sixteenth of the page, has gone over to the
            // second column at 240.
            EXPECT_EQ(d.entryBox(45)->x(), 240);
            shot(d, "vibuch-objects-page3");
        }
    }
}

TEST_F(ChoiceDialogTest, UnifiedLandUseThroughTheModalDialog) {
    список(5, {2});
    m_window.ключ = "ОбразуемыеУчастки";
    modal::Driver driver;
    // The handler is registered before the dialog opens, since the call below does not return
    // until the dialog is closed.
    driver.on<ChoiceDialog>([this](ChoiceDialog& dialog) {
        ChoiceDialog* d = &dialog;
        EXPECT_FALSE(d->entryBox(2)->isChecked());
        // Marking all passes over the unified land use at index 2, while the ordinary parcel at
        // index 3 is ticked.
        click(d->markAllButton());
        EXPECT_FALSE(d->entryBox(2)->isChecked());
        EXPECT_TRUE(d->entryBox(3)->isChecked());
        shot(*d, "vibuch-objects");
        // Ticking the unified land use leaves it alone; the separate tabs off, the main
        // parcel follows it.
        click(d->separateTabsBox());
        click(d->entryBox(2));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(d->entryBox(i)->isChecked(), i == 2) << i;
        EXPECT_EQ(d->mainParcelBox()->currentData().toInt(), 2);
        // The main-parcel list shows the parcels as the list does, without their indexes.
        for (int i = 0; i < d->mainParcelBox()->count(); ++i)
            EXPECT_FALSE(d->mainParcelBox()->itemText(i).contains("--")) << d->mainParcelBox()->itemText(i).toStdString();
        EXPECT_EQ(d->mainParcelBox()->currentText(), d->entryBox(2)->text());
        shot(*d, "vibuch-main-parcel");
        click(d->okButton());
        return true;
    });
    ПоказатьДиалогВыбора(m_run, nullptr);
    EXPECT_TRUE(m_run.ДиалогПодтвержден);
    EXPECT_EQ(m_run.ИмпортСтрокаВыбора, "/*/2");
    EXPECT_FALSE(m_run.ИмпортНаРазныеВкладки);
    EXPECT_EQ(m_run.ИмпортОсновнойУчасток, 2);
    EXPECT_EQ(m_run.ИмпортРежимВыбора, 2);
}

TEST_F(ChoiceDialogTest, TabLimitRefusesOk) {
    // 240 tabs and 15 ticked entries make 255, which is refused; unticking box 14 makes 254, which
    // is accepted.
    m_window.вкладок = 240;
    список(15);
    ChoiceDialog d(m_run);
    d.show();
    EXPECT_TRUE(d.separateTabsBox()->isChecked());
    click(d.okButton());
    EXPECT_EQ(m_prompter.texts(), QStringList{"Невозможно добавить разделы, т.к. это превысит максимально допустимое "
                                              "количество разделов: 255."});
    // A refused OK leaves the dialog open and the run unconfirmed, so the user can untick
    // something and press OK again.
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(m_run.ДиалогПодтвержден);
    click(d.entryBox(14));
    click(d.okButton());
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(m_run.ДиалогПодтвержден);
    EXPECT_EQ(m_run.ИмпортСтрокаВыбора.count("/*/"), 14);
}

TEST_F(ChoiceDialogTest, SchemeTabAndDrawingTarget) {
    // On this tab key the separate-tabs box is off and locked and the main parcel list is hidden.
    // The key has to be set before the dialog is built.
    m_window.ключ = "СхемаКПТ";
    m_run.ИмпортВГрафическийРаздел = true;
    m_run.ИмпортЧастиПредложены = true;
    список(3);
    ChoiceDialog d(m_run);
    d.show();
    EXPECT_FALSE(d.separateTabsBox()->isChecked());
    EXPECT_FALSE(d.separateTabsBox()->isEnabled());
    EXPECT_FALSE(d.mainParcelBox()->isVisible());
    EXPECT_TRUE(d.partsOption(0)->isEnabled());
    click(d.partsOption(0));
    // Clearing the whole list does not block OK: the answer is confirmed, with -1 as the main
    // parcel and 0 as the mode from the first parts option.
    click(d.clearAllButton());
    click(d.okButton());
    EXPECT_TRUE(m_run.ДиалогПодтвержден);
    EXPECT_EQ(m_run.ИмпортСтрокаВыбора, "");
    EXPECT_EQ(m_run.ИмпортОсновнойУчасток, -1);
    EXPECT_EQ(m_run.ИмпортРежимВыбора, 0);
    EXPECT_FALSE(m_run.ИмпортНаРазныеВкладки);
}

TEST_F(ChoiceDialogTest, PartsModeAndCancel) {
    m_run.ИмпортВыборЧастей = true;
    m_run.ИмпортКадастровыйНомер = "47:20:0835002:114";
    m_run.ИмпортОбозначение = "/*/47:20:0835002:114/1/*/47:20:0835002:114/2/*/47:20:0835002:114/3";
    ChoiceDialog d(m_run);
    d.show();
    EXPECT_EQ(d.listFrame()->title(), "Выбор ЧЗУ (47:20:0835002:114):");
    EXPECT_FALSE(d.partsFrame()->isVisible());
    EXPECT_FALSE(d.separateTabsBox()->isVisible());
    shot(d, "vibuch-parts");
    click(d.entryBox(1));
    click(d.okButton());
    EXPECT_EQ(m_run.ИмпортОбозначение, "/*/0/*/2");

    // The run is reused after an accepted dialog, so this also shows that Cancel does not leave an
    // earlier confirmation standing.
    ChoiceDialog again(m_run);
    again.show();
    click(again.cancelButton());
    EXPECT_FALSE(m_run.ДиалогПодтвержден);
    EXPECT_EQ(again.result(), QDialog::Rejected);
}

}  // namespace
