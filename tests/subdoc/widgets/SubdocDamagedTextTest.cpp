#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "subdoc/widgets/SubdocWindowFixture.h"

#include "app/Globals.h"
#include "plan/TextGrid.h"
#include "platform/widgets/DialogPrompter.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocReader.h"
#include "subdoc/SubdocSave.h"
#include "support/DialogDriver.h"
#include "support/Screenshots.h"

// A sub-document whose stored text cannot be read, saved with the window's OK: the stored
// text stays until the user enters data in its place, and is replaced only after a question
// whose default keeps it. The message boxes are the real ones, answered as the user would.
namespace {

class SubdocDamagedText : public SubdocWindowFixture {
protected:
    SubdocDamagedText() : dialogs(QStringLiteral("Тессера: Межевой план")) {}

    QString stored() { return env.план().value(env.элемент("КРЗаказчикXML")); }
    void store(const QString& text) {
        env.план().setValue(env.элемент("КРЗаказчикXML"), text);
        env.план().setValue(env.элемент("КРСведения"), "Ёлкина Жанна");
    }

    DialogPrompter dialogs;
    Service<Prompter>::Scope dialogsInstalled{dialogs};
    modal::MessageBoxes boxes{"damaged-subdoc"};
};

TEST_F(SubdocDamagedText, OkWithoutNewDataKeepsTheStoredText) {
    // A cut text, and a well-formed text of another kind.
    for (const QString& damaged : {QString("<Clients><Person><FamilyName>Ёлк"),
                                   QString("<Document><Name>Договор</Name></Document>")}) {
        SCOPED_TRACE(damaged.toStdString());
        store(damaged);
        boxes.shown.clear();
        auto w = openWindow("Clients", "Титульный - Сведения о заказчике");
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.texts()[0], СообщениеПоврежденТекст);
        QTest::mouseClick(w->okButton(), Qt::LeftButton);
        EXPECT_FALSE(w->isVisible()) << "saved and closed";
        EXPECT_EQ(stored(), damaged) << "the stored text is not erased";
        EXPECT_EQ(env.план().value(env.элемент("КРСведения")), "Ёлкина Жанна");
        EXPECT_EQ(boxes.shown.size(), 1) << boxes.texts().join('\n').toStdString();
        EXPECT_EQ(w->statusBar()->currentMessage(),
                  "Сохранено успешно. Сохраненные ранее сведения электронного документа повреждены и оставлены без "
                  "изменений.");
    }
}

TEST_F(SubdocDamagedText, NewDataReplaceTheStoredTextOnlyAfterTheQuestion) {
    const QString damaged = "<Clients><Person><FamilyName>Ёлк";
    store(damaged);
    auto w = openWindow("Clients", "Титульный - Сведения о заказчике");
    ASSERT_EQ(boxes.shown.size(), 1);
    TextGrid* persons = w->Cells(w->описание()->НомерЗакладки("Clients/Person"));
    ASSERT_NE(persons, nullptr);
    persons->setText(1, 1, "Иванов");
    persons->setText(1, 2, "Иван");
    persons->setText(1, 4, "СНИЛС 123");
    persons->setText(1, 5, "<GroupSnils><SNILS>12345678901</SNILS></GroupSnils>");

    // Enter on the question keeps the stored text, and the window with the new data.
    QTest::mouseClick(w->okButton(), Qt::LeftButton);
    ASSERT_EQ(boxes.shown.size(), 2) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(boxes.texts()[1], ВопросЗаменыПоврежденных);
    EXPECT_EQ(boxes.texts()[1], "Сохраненные ранее сведения электронного документа повреждены и будут заменены. Продолжить?");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(stored(), damaged);
    EXPECT_EQ(w->statusBar()->currentMessage(), "Сохранение не выполнено.");

    // Yes replaces it, and the status bar says so.
    boxes.planned = {QMessageBox::Yes};
    QTest::mouseClick(w->okButton(), Qt::LeftButton);
    ASSERT_EQ(boxes.shown.size(), 3) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(boxes.texts()[2], ВопросЗаменыПоврежденных);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(stored().contains("Иванов")) << stored().toStdString();
    EXPECT_EQ(w->statusBar()->currentMessage(), "Сохранено успешно. Поврежденные сведения электронного документа заменены.");
}

}  // namespace

namespace subdoc_damaged_text_test {

// The status of the document window being opened, read while its message box is up.
QString statusOfTheWindowBehind() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<SubdocEditorWindow*>(top))
            return window->statusBar()->currentMessage();
    return {};
}

}  // namespace subdoc_damaged_text_test

// The opening says in the window's own status bar that it met errors while the damaged text
// is reported, and ends with "Открыто." as every opening does; a sound text opens with
// "Открыто." alone.
TEST_F(SubdocDamagedText, TheOpeningSaysInTheWindowsStatusBarWhatItMet) {
    QStringList behind;
    boxes.onShown = [&](QMessageBox*) { behind << subdoc_damaged_text_test::statusOfTheWindowBehind(); };
    for (const bool damaged : {true, false}) {
        SCOPED_TRACE(damaged ? "damaged" : "sound");
        store(damaged ? QString("<Clients><Person><FamilyName>Ёлк") : QString());
        boxes.shown.clear();
        behind.clear();
        auto w = openWindow("Clients", "Титульный - Сведения о заказчике");
        EXPECT_EQ(behind, damaged ? QStringList{"При открытии возникли ошибки."} : QStringList{});
        EXPECT_EQ(boxes.texts(), damaged ? QStringList{СообщениеПоврежденТекст} : QStringList{});
        EXPECT_EQ(w->statusBar()->currentMessage(), "Открыто.");
        if (damaged && !screenshotFolder().isEmpty())
            w->grab().save(screenshotFolder() + "/subdoc-opened-after-errors.png");
        w->close();
    }
}
