#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "records/widgets/RecordEditorDialog.h"

#include "platform/ScriptedPrompter.h"
#include "records/CompoundRecord.h"
#include "records/RecordPlanFixture.h"
#include "support/Waits.h"

namespace {

// One session with its window, shown without the modal loop so that the test drives it.
struct Shown {
    RecordPlanFixture fixture;
    МестоЗаписи place;
    RecordEditorSession::Исходное original;
    std::unique_ptr<RecordEditorSession> session;
    std::unique_ptr<RecordEditorDialog> dialog;

    Shown(int kind, int version = 8) : fixture(version) {
        place.вид = kind;
        place.кодРаздела = "0";
        if (kind >= 2 && kind <= 4) {
            place.таблица = fixture.parts;
            place.строка = 1;
        } else if (kind >= 5) {
            place.поле = fixture.detail;
            place.полеТекста = fixture.detailText;
        }
        session = std::make_unique<RecordEditorSession>(fixture.plan, fixture.descriptions, place, original, false);
        session->загрузить();
        dialog = std::make_unique<RecordEditorDialog>(*session);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get(), modal::kAMomentMs));
    }
    QLineEdit* line(int row) { return qobject_cast<QLineEdit*>(dialog->rowControl(row)); }
};

// Types a text of any letters (QTest::keyClicks knows ASCII alone).
void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void saveShot(QWidget* widget, const QString& name) {
    const QByteArray folder = qgetenv("TESSERA_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    widget->grab().save(QString::fromLocal8Bit(folder) + u'/' + name);
}

TEST(RecordEditorDialog, TypingMarksTheCaptionOnce) {
    ScriptedPrompter prompts;
    Shown shown(2);
    EXPECT_EQ(shown.dialog->windowTitle(), "Сведения об ограничении вещных прав (физ.лицо)");
    QLineEdit* duration = shown.line(5);
    ASSERT_TRUE(duration);
    duration->setFocus();
    typeText(duration, "10 лет");
    EXPECT_EQ(shown.dialog->windowTitle(), "Сведения об ограничении вещных прав (физ.лицо) *");
    EXPECT_EQ(shown.session->значение(5), "10 лет");
    EXPECT_TRUE(shown.line(1)->isReadOnly());
    EXPECT_EQ(shown.line(1)->text(), "022099000000");
    saveShot(shown.dialog.get(), "record-kind2.png");
}

TEST(RecordEditorDialog, EnterSkipsTheCheckBox) {
    ScriptedPrompter prompts;
    Shown shown(2);
    QLineEdit* number = shown.line(9);
    number->setFocus();
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_TRUE(number->hasFocus());  // row 11 is disabled while the box is clear
    auto* box = qobject_cast<QCheckBox*>(shown.dialog->rowControl(10));
    ASSERT_TRUE(box);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(shown.session->строка(11).доступна);
    saveShot(shown.dialog.get(), "record-kind2-beneficiary.png");
    number->setFocus();
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_TRUE(shown.dialog->rowControl(11)->hasFocus() || shown.dialog->rowControl(11)->isAncestorOf(QApplication::focusWidget()));
    QLineEdit* last = shown.line(25);
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Return);
    EXPECT_TRUE(shown.dialog->okButton()->hasFocus());
}

TEST(RecordEditorDialog, BadDateGivesMessageAndFocusBack) {
    ScriptedPrompter prompts;
    Shown shown(2);
    QLineEdit* date = shown.line(3);
    date->setFocus();
    typeText(date, "31.02.2020");
    QTest::keyClick(date, Qt::Key_Return);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, "Введите дату. Здесь можно вводить только дату (например, 01.01.2012)!");
    EXPECT_TRUE(date->hasFocus());
}

TEST(RecordEditorDialog, OkWritesTheRowAndCloses) {
    ScriptedPrompter prompts;
    Shown shown(2);
    QTest::mouseClick(shown.dialog->okButton(), Qt::LeftButton);
    EXPECT_FALSE(shown.dialog->isVisible());
    EXPECT_EQ(shown.fixture.cell(1, shown.fixture.partsRecordColumn),
              "13'022099000000'Не зарегистрировано''''''''0'0'''''''''''''''Its new version");
}

TEST(RecordEditorDialog, EngineerWindow) {
    ScriptedPrompter prompts;
    Shown shown(0);
    EXPECT_EQ(shown.dialog->windowTitle(), "Кадастровый инженер ");
    auto* kind = qobject_cast<QComboBox*>(shown.dialog->rowControl(0));
    ASSERT_TRUE(kind);
    EXPECT_EQ(kind->currentText(), "Физическое лицо");
    typeText(shown.line(2), "Иванов");
    typeText(shown.line(3), "Иван");
    typeText(shown.line(5), "77-01-123");
    typeText(shown.line(6), "+7 900 123-45-67");
    typeText(shown.line(7), "г. Москва, ул. Тверская, д. 1");
    typeText(shown.line(8), "ivanov@example.ru");
    typeText(shown.line(11), "12345678901");
    typeText(shown.line(12), "Ассоциация «Кадастровые инженеры»");
    saveShot(shown.dialog.get(), "record-kind0.png");
    QTest::mouseClick(shown.dialog->okButton(), Qt::LeftButton);
    EXPECT_TRUE(prompts.shown().isEmpty());
    EXPECT_EQ(shown.fixture.field("КИФИО"), "Иванов Иван");
}

}  // namespace

namespace {

TEST(RecordEditorDialog, EscapeAsksToSaveAndNoPutsBack) {
    ScriptedPrompter prompts;
    prompts.answer(Answer::No);
    Shown shown(2);
    QLineEdit* content = shown.line(2);
    content->setFocus();
    typeText(content, " и проезд");
    QTest::keyClick(content, Qt::Key_Escape);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, "Сохранить изменения?");
    EXPECT_FALSE(shown.dialog->isVisible());
    EXPECT_TRUE(shown.fixture.cell(1, shown.fixture.partsRecordColumn).isEmpty());
}

}  // namespace
