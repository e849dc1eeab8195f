/*
 * Drives the raster copy dialog with real mouse clicks and key presses and checks what it gives
 * back. Both tests build the same three-entry list, each entry pointing at a section and instance
 * whose record lies in a raster table: one image that loads, one file that is absent and one blank
 * name. The first test goes through the entries and accepts one. The second leaves the dialog by
 * Cancel, by Escape and by OK with a typed text, and expects no choice each time.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAbstractItemView>
#include <QTemporaryDir>
#include <QTest>

#include "drawing/widgets/RasterCopyDialog.h"
#include "model/SectionTable.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"

namespace {
namespace raster_copy_dialog_test {

// Two registered rasters: ЧертежУчастков instance 2 with an image, СхемаКПТ with a missing file.
struct Растры {
    Растры() {
        QImage image(300, 120, QImage::Format_RGB32);
        image.fill(QColor(180, 210, 160));
        for (int x = 0; x < 300; x += 30)
            for (int y = 0; y < 120; ++y)
                image.setPixel(x, y, qRgb(60, 90, 60));
        EXPECT_TRUE(image.save(folder.filePath("карта.png")));
        // One record is written three times with only its file name changed, so all three rasters
        // are marked registered and differ in their file alone.
        РастрРаздела р;
        р.ФайлРастра = folder.filePath("карта.png");
        р.Зарегистрирован = true;
        таблица.записать(РазделЧертежУчастков, 2, р);
        р.ФайлРастра = folder.filePath("нет.png");
        таблица.записать(РазделСхемаКПТ, 1, р);
        // The name is two spaces, not an empty string: the dialog is expected to tell of it just
        // as it would of a name left out.
        р.ФайлРастра = "  ";
        таблица.записать(РазделАбрисыТочек, 1, р);
        // The tests choose by position: 0 is the image that loads, 1 the missing file, 2 the blank
        // name. The instance number 2 of the first entry shows that the dialog gives back the
        // instance and not a list index.
        пункты = {{РазделЯрлык(РазделЧертежУчастков) + " (2)", РазделЧертежУчастков, 2},
                  {РазделЯрлык(РазделСхемаКПТ), РазделСхемаКПТ, 1},
                  {РазделЯрлык(РазделАбрисыТочек), РазделАбрисыТочек, 1}};
    }
    QTemporaryDir folder;
    ТаблицаРастров таблица;
    std::vector<ПунктРастра> пункты;
};

// Chooses an item of the list with the mouse, as the engineer does.
void выбратьВСписке(QComboBox* combo, int item) {
    // The popup has to be open first, since the item's rectangle is taken from the view as it is
    // laid out on the screen.
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    const QRect rect = view->visualRect(view->model()->index(item, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QApplication::processEvents();
}

}  // namespace raster_copy_dialog_test
}  // namespace

TEST(RasterCopyDialog, ListsTheRastersPreviewsTheChosenOneAndGivesItOnOk) {
    using namespace raster_copy_dialog_test;
    ScriptedPrompter prompter;
    Растры растры;
    RasterCopyDialog dialog(растры.пункты, растры.таблица);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, modal::kAMomentMs));
    EXPECT_EQ(dialog.windowTitle(), "Копирование растра");
    ASSERT_EQ(dialog.list()->count(), 3);
    EXPECT_EQ(dialog.list()->currentText(), РазделЯрлык(РазделЧертежУчастков) + " (2)");
    // The first entry's image, stretched over the whole box.
    const QPixmap preview = dialog.preview()->pixmap();
    ASSERT_FALSE(preview.isNull());
    // The image is 300 by 120, yet the preview must have exactly the size of the label inside its
    // frame, whatever that box's proportions are.
    EXPECT_EQ(preview.size(), dialog.preview()->contentsRect().size());
    modal::screenshot("raster-copy-dialog", &dialog);
    if (const QString dir = qEnvironmentVariable("TESSERA_SCREENSHOT_DIR"); !dir.isEmpty())
        dialog.grab().save(dir + "/frmImPic.png");

    // A missing file changes nothing; an empty name is told.
    выбратьВСписке(dialog.list(), 1);
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_FALSE(dialog.preview()->pixmap().isNull());
    выбратьВСписке(dialog.list(), 2);
    // The whole list of messages is compared, so this also proves that the choice of the missing
    // file before it added none.
    EXPECT_EQ(prompter.texts(), QStringList{"В этом разделе не указано имя файла растра."});

    // Back to the first entry, so that OK has a usable raster to give: section ЧертежУчастков,
    // instance 2.
    выбратьВСписке(dialog.list(), 0);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.выбор());
    EXPECT_EQ(dialog.выбор()->раздел, РазделЧертежУчастков);
    EXPECT_EQ(dialog.выбор()->экземпляр, 2);
}

TEST(RasterCopyDialog, CancelEscapeAndATypedTextGiveNothingHelpStaysOpen) {
    using namespace raster_copy_dialog_test;
    ScriptedPrompter prompter;
    RecordingDocumentOpener opener;
    Растры растры;
    {
        RasterCopyDialog dialog(растры.пункты, растры.таблица);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, modal::kAMomentMs));
        QTest::mouseClick(dialog.helpButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        // Help may open a document or tell a message, depending on what is there to open; either
        // will do, but exactly one of them must happen.
        EXPECT_EQ(opener.opened().size() + prompter.texts().size(), 1) << prompter.texts().join('|').toStdString();
        QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(dialog.выбор());
    }
    {
        RasterCopyDialog dialog(растры.пункты, растры.таблица);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, modal::kAMomentMs));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(dialog.выбор());
    }
    {
        RasterCopyDialog dialog(растры.пункты, растры.таблица);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, modal::kAMomentMs));
        // With the whole text selected, the first typed letter replaces the entry's name instead
        // of being added to it.
        dialog.list()->lineEdit()->selectAll();
        // The letters are sent one by one as key events carrying their text, because
        // QTest::keyClicks passes its characters through Latin-1, which has no Cyrillic.
        for (const QChar c : QStringLiteral("Другой"))
            QTest::sendKeyEvent(QTest::Click, dialog.list()->lineEdit(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        // OK does close the dialog here, so a caller has to look at the choice itself: a text that
        // matches no entry leaves it empty.
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(dialog.выбор());
    }
}
