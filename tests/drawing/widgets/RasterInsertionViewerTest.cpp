/*
 * Runs the drawing viewer in its raster insertion mode and registers an image by clicking two
 * spots on it and typing their ground coordinates. The fixture writes a small JPG, opens the
 * viewer on it with a callback that collects the registered records, and answers the modal boxes
 * from a queue while noting their texts. The tests follow the successful registration into the
 * ordinary drawing view, then the ways of starting again or giving up, and last the files that
 * cannot be read as images. A queue of answers has to be set up before the click that brings up
 * the boxes.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <memory>

#include "drawing/widgets/DrawingViewerWindow.h"
#include "model/SectionTable.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "support/DialogDriver.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"
#include "ViewerOnScreen.h"

namespace {
namespace raster_insertion_viewer_test {

// Compared letter for letter with the text of the box, both to know when to take the screenshot
// and to check the order of the boxes.
const QString вопрос = QStringLiteral(
    "Завершить регистрацию растра (\"Да\"), повторить регистрацию растра - ответьте \"Нет\", отменить вставку растра - "
    "\"Отмена\"?");

// The viewer opened as the raster insertion opens it: a drawing of two points of ЧертежУчастков
// and the new raster's record with its file.
class RasterInsertionViewer : public testing::Test {
protected:
    void SetUp() override {
        ТочкаЧертежа a, b;
        a.X = 1000;
        a.Y = 2000;
        a.Обозначение = "н1";
        a.КлючКонтура = ":ЗУ1";
        a.ТипТочки = "окружн.";
        a.ЦветТочки = "черный";
        // The second point takes the contour key and the style of the first. Their coordinates,
        // (1000, 2000) and (1100, 2100), are the ones the tests type for the two clicked spots.
        b = a;
        b.X = 1100;
        b.Y = 2100;
        b.Обозначение = "н2";
        модель.ТочкиЧертежа = {a, b};
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(QColor(200, 220, 255));
        for (int x = 0; x < 400; x += 40)
            for (int y = 0; y < 300; ++y)
                image.setPixel(x, y, qRgb(90, 120, 90));
        растр.ФайлРастра = folder.filePath("скан плана.jpg");
        ASSERT_TRUE(image.save(растр.ФайлРастра, "JPG"));
    }

    bool открыть() {
        ОткрытиеПросмотра открытие;
        // The opening gets pointers to the fixture's own model and raster record, so what the
        // viewer writes into the record can be read by the test.
        открытие.модель = &модель;
        открытие.раздел = РазделЧертежУчастков;
        открытие.подписьВкладки = "Чертеж";
        открытие.растр = &растр;
        открытие.вставкаРастра = true;
        // Each call adds a copy of the record, so the size of the list tells how many times a
        // registration was completed.
        открытие.растрЗарегистрирован = [this](const РастрРаздела& р) { зарегистрированные.push_back(р); };
        return открытьПросмотрНаЭкране(окно, открытие, QSize(900, 640));
    }
    // A press and release without a move on (column, row) of the image.
    void щелкнуть(double столбец, double строка) {
        // The spot is mapped to the window through the viewer's current view and rounded to a
        // whole pixel, so the place picked may be slightly off the one asked for.
        QTest::mouseClick(окно->picture(), Qt::LeftButton, {}, окно->наКартинке(QPointF(столбец, строка)).toPoint());
        QApplication::processEvents();
    }
    // The answers of the input boxes (typed) and message boxes (the button's text), in order;
    // the texts of the boxes are recorded.
    std::unique_ptr<modal::Driver> отвечать(std::deque<QString> answers) {
        // The answers are kept in the fixture because the handler runs later, when a click brings
        // up a box. The caller holds the returned driver for as long as boxes are to be answered.
        m_answers = std::move(answers);
        return std::make_unique<modal::Driver>([this](QWidget* w) {
            // A box beyond the prepared answers is closed, and its text is not recorded, so the
            // test does not stay waiting in it.
            if (m_answers.empty()) {
                w->close();
                return false;
            }
            // Copied and taken off the queue before the box is answered, so a box that comes up as
            // a result already finds the next answer in front.
            const QString next = m_answers.front();
            m_answers.pop_front();
            if (auto* input = qobject_cast<QInputDialog*>(w)) {
                показанные << input->labelText();
                modal::typeAndAccept(w, next);
            } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
                показанные << box->text();
                // The picture is taken before the button is pressed, while both picked marks are
                // still on the view.
                if (box->text() == вопрос)
                    снимок();
                modal::click(w, next);
            }
            return false;
        });
    }
    void снимок() {
        const QString dir = qEnvironmentVariable("TESSERA_SCREENSHOT_DIR");
        if (!dir.isEmpty() && окно)
            окно->grab().save(dir + "/raster-registration-two-crosses.png");
    }

    QTemporaryDir folder;
    TemporarySettings settings;
    RealDialogs dialogs;
    НаборТочек модель;
    РастрРаздела растр;
    std::vector<РастрРаздела> зарегистрированные;
    // Declared after the model, the record and the list of registered rasters, so the window is
    // destroyed before the things it was opened with.
    std::unique_ptr<DrawingViewerWindow> окно;
    QStringList показанные;

private:
    std::deque<QString> m_answers;
};

}  // namespace raster_insertion_viewer_test
}  // namespace

using raster_insertion_viewer_test::RasterInsertionViewer;

TEST_F(RasterInsertionViewer, TwoClicksRegisterTheRasterAndTheDrawingComesOverIt) {
    using namespace raster_insertion_viewer_test;
    ASSERT_TRUE(открыть());
    EXPECT_EQ(окно->windowTitle(), "Чертеж - Вставка растра");
    EXPECT_EQ(окно->panel(3)->text(), "Выделите 2 точки на растре и укажите их координаты.");
    // SetUp gives the record only a file name; the size, 300 rows by 400 columns, is filled in by
    // opening the viewer.
    EXPECT_DOUBLE_EQ(растр.ВысотаРастра, 300);
    EXPECT_DOUBLE_EQ(растр.ШиринаРастра, 400);
    for (const char* key : {"keyItalic", "keyUnder", "keyMetr", "keyABC"})
        EXPECT_FALSE(окно->button(key)->isEnabled()) << key;
    // The pointer over the image: its row and column in pixels.
    QTest::mouseMove(окно->picture(), окно->наКартинке(QPointF(200, 150)).toPoint());
    modal::waitFor([&] { return !окно->panel(1)->text().isEmpty(); });
    EXPECT_TRUE(окно->panel(1)->text().startsWith("X = ")) << окно->panel(1)->text().toStdString();
    EXPECT_TRUE(окно->panel(1)->text().endsWith(" пиксел")) << окно->panel(1)->text().toStdString();
    EXPECT_TRUE(окно->panel(2)->text().endsWith(" пиксел")) << окно->panel(2)->text().toStdString();

    // Two X and Y pairs, then the answer to the question. "1 100" and "2100,0" check that a space
    // between the thousands and a decimal comma are read as 1100 and 2100.
    auto watch = отвечать({"1000", "2000", "1 100", "2100,0", "Да"});
    щелкнуть(40, 60);
    ASSERT_EQ(окно->регистрация()->ЧислоОпорныхТочек(), 1);
    щелкнуть(240, 260);
    EXPECT_EQ(показанные, (QStringList{"Введите координату X точки:", "Введите координату Y точки:",
                                       "Введите координату X точки:", "Введите координату Y точки:", вопрос}));
    ASSERT_EQ(зарегистрированные.size(), 1u);
    // Between the clicks 200 rows make 100 m of X and 200 columns make 100 m of Y, so a pixel is
    // 0.5 m. Row 0 is then at X = 1000 - 60 * 0.5 = 970 and row 300 at 1120; column 0 is at Y =
    // 2000 - 40 * 0.5 = 1980 and column 400 at 2180.
    const РастрРаздела& р = зарегистрированные[0];
    EXPECT_TRUE(р.Зарегистрирован);
    // The clicks land on whole screen pixels: the extents within a pixel's worth of the exact ones.
    EXPECT_NEAR(р.МинX, 970, 2);
    EXPECT_NEAR(р.МаксX, 1120, 2);
    EXPECT_NEAR(р.МинY, 1980, 2);
    EXPECT_NEAR(р.МаксY, 2180, 2);
    EXPECT_EQ(р.ФайлРастра, растр.ФайлРастра);
    // The viewer stays open over the drawing: its caption and labels button follow.
    EXPECT_TRUE(окно->isVisible());
    EXPECT_FALSE(окно->вставкаРастра());
    EXPECT_EQ(окно->windowTitle(), "Чертеж - Просмотр чертежа");
    EXPECT_TRUE(окно->button("keyABC")->isEnabled());
    EXPECT_EQ(окно->panel(3)->text(), "Готово.");
    // A click now picks (a point of the drawing), it asks nothing.
    показанные.clear();
    // The view now maps ground coordinates, Y across and X down, so (2000, 1000) is the drawing's
    // first point, index 0.
    QTest::mouseClick(окно->picture(), Qt::LeftButton, {}, окно->наКартинке(QPointF(2000, 1000)).toPoint());
    QApplication::processEvents();
    EXPECT_TRUE(показанные.isEmpty());
    EXPECT_EQ(окно->вид().ВыбраннаяТочка, 0);
    const QString dir = qEnvironmentVariable("TESSERA_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        окно->grab().save(dir + "/raster-registered-drawing.png");
}

// Four rounds on one open window. Each of the first three must leave no picked points behind,
// since the next one counts its clicks from the first point again.
TEST_F(RasterInsertionViewer, NoStartsAgainARefusalStartsAgainCancelCloses) {
    using namespace raster_insertion_viewer_test;
    ASSERT_TRUE(открыть());
    // No: the marks go, the next click is point 1 again.
    {
        auto watch = отвечать({"1000", "2000", "1100", "2100", "Нет"});
        щелкнуть(40, 60);
        щелкнуть(240, 260);
        EXPECT_EQ(окно->регистрация()->ЧислоОпорныхТочек(), 0);
        EXPECT_TRUE(зарегистрированные.empty());
    }
    // A cancelled X prompt drops the point.
    {
        показанные.clear();
        auto watch = std::make_unique<modal::Driver>([this](QWidget* w) {
            if (auto* input = qobject_cast<QInputDialog*>(w)) {
                показанные << input->labelText();
                input->reject();
            }
            return false;
        });
        щелкнуть(40, 60);
        // A single prompt in the list shows that Y is not asked once X has been cancelled.
        EXPECT_EQ(показанные, QStringList{"Введите координату X точки:"});
        EXPECT_EQ(окно->регистрация()->ЧислоОпорныхТочек(), 0);
    }
    // Two spots on one row: refused, picking starts again.
    {
        показанные.clear();
        // Both clicks are on row 60 while the typed X values differ by 100 m, so no scale along
        // the rows can be found. "Да" accepts the registration and the last answer closes the
        // refusal that follows it.
        auto watch = отвечать({"1000", "2000", "1100", "2100", "Да", "ОК"});
        щелкнуть(40, 60);
        щелкнуть(240, 60);
        // Four coordinate prompts, the question and the refusal; the check also guards the index 5
        // used next.
        ASSERT_EQ(показанные.size(), 6);
        EXPECT_TRUE(показанные[5].contains("находятся на одной прямой")) << показанные[5].toStdString();
        EXPECT_EQ(окно->регистрация()->ЧислоОпорныхТочек(), 0);
        EXPECT_TRUE(окно->вставкаРастра());
    }
    // Cancel: the window closes, nothing registered.
    {
        auto watch = отвечать({"1000", "2000", "1100", "2100", "Отмена"});
        щелкнуть(40, 60);
        щелкнуть(240, 260);
        EXPECT_FALSE(окно->isVisible());
        EXPECT_EQ(окно->result(), QDialog::Rejected);
        // The list is not cleared between the rounds, so this holds for all four of them.
        EXPECT_TRUE(зарегистрированные.empty());
    }
}

TEST_F(RasterInsertionViewer, AFileThatIsNoImageIsToldAndTheViewerDoesNotOpen) {
    using namespace raster_insertion_viewer_test;
    // A BMP header that claims 40,000 by 40,000 pixels: beyond the allocation limit.
    QByteArray huge("BM");
    // Adds a 32-bit number with its lowest byte first, as BMP stores it: 40000 is 0x9C40 and
    // becomes 40 9C 00 00.
    const auto le32 = [](QByteArray& b, quint32 v) {
        for (int i = 0; i < 4; ++i)
            b.append(char((v >> (8 * i)) & 0xff));
    };
    // The stated file size is the true one, 54 bytes of headers and 16 of pixels; it is the
    // claimed width and height that do not fit. At 24 bits a pixel they would need 40000 * 40000 *
    // 3 bytes, about 4.8 GB.
    le32(huge, 54 + 16);
    le32(huge, 0);
    le32(huge, 54);
    le32(huge, 40);
    le32(huge, 40000);
    le32(huge, 40000);
    huge.append(char(1)).append(char(0)).append(char(24)).append(char(0));
    le32(huge, 0);
    le32(huge, 0);
    le32(huge, 2835);
    le32(huge, 2835);
    le32(huge, 0);
    le32(huge, 0);
    huge.append(QByteArray(16, '\0'));
    const std::pair<const char*, QByteArray> files[] = {
        {"текст.jpg", "это не картинка\r\n"}, {"пустой.jpg", QByteArray()}, {"огромный.bmp", huge}};
    for (const auto& [name, bytes] : files) {
        растр.ФайлРастра = folder.filePath(QString::fromUtf8(name));
        ASSERT_TRUE(TextFile::writeBytes(растр.ФайлРастра, bytes));
        показанные.clear();
        auto watch = отвечать({"ОК"});
        EXPECT_FALSE(открыть()) << name;
        // The message may come up only after the opening has already returned false, so the test
        // waits for it to be recorded.
        ASSERT_TRUE(modal::waitFor([&] { return !показанные.isEmpty(); }, QStringLiteral("the message of %1").arg(QString::fromUtf8(name))));
        // Only the beginning is compared, as the error text after it depends on the file.
        EXPECT_TRUE(показанные.value(0).startsWith("Произошла ошибка при вставке растра. Возможно файл растра не "
                                                    "соответствует формату. Ошибка: "))
            << name << ": " << показанные.value(0).toStdString();
        EXPECT_TRUE(зарегистрированные.empty());
    }
}
