// The status line after a save: a change made afterwards in a dialog of the window takes the
// save's report away, so that the line and the caption's mark never disagree.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "MainWindowOnScreen.h"
#include "mainwindow/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "model/DescriptionTables.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/StatusBarSink.h"
#include "records/widgets/RecordEditorDialog.h"
#include "support/QtPrinters.h"
#include "support/DialogDriver.h"

TEST(SavedStatusAfterChange, TheEngineerDialogTakesTheSavedReportAway) {
    TemporarySettings settings;
    ScriptedPrompter prompter;
    SettingsStore::setValue("User", "QNewPart", "0");
    MainWindow window;
    показатьАктивным(window);
    показатьРаздел(window, "ТитульныйЛист");
    currentPlan().УстановитьПланИзменен(false);
    window.statusPanel().showStatus("Файл успешно сохранен.");
    ASSERT_FALSE(window.windowTitle().contains('*'));
    auto* fill = qobject_cast<QPushButton*>(window.sectionEditor()->Элемент(НомерЭлемента(1, НомерЗакладки("ТЛСведИн")), 3));
    ASSERT_NE(fill, nullptr);
    int shown = 0;
    modal::Driver driver;
    driver.on<RecordEditorDialog>([&](RecordEditorDialog& dialog) {
        if (++shown > 1) {  // shown again: what was typed did not do
            dialog.reject();
            return true;
        }
        // The engineer's details the dialog requires, typed as the user types them.
        const std::pair<int, QString> typed[] = {{2, "Петров"}, {3, "Петр"}, {5, "77-01-123"}, {6, "+7 900 123-45-67"},
                                                 {7, "г. Москва, ул. Тверская, д. 1"}, {8, "petrov@example.ru"},
                                                 {11, "11223344595"}, {12, "Ассоциация «Кадастровые инженеры»"}};
        for (const auto& [row, text] : typed) {
            auto* line = qobject_cast<QLineEdit*>(dialog.rowControl(row));
            if (!line)
                continue;
            line->setFocus();
            for (const QChar c : text) {
                QTest::sendKeyEvent(QTest::Press, line, Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, line, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the dialog refused its details: " << prompter.texts().join('|').toStdString();
            dialog.reject();
        }
        return false;  // a second showing is answered too
    });
    QTest::mouseClick(fill, Qt::LeftButton);
    ASSERT_EQ(shown, 1) << prompter.texts().join('\n').toStdString();
    EXPECT_TRUE(currentPlan().ПланИзменен());
    EXPECT_TRUE(window.windowTitle().contains('*')) << window.windowTitle().toStdString();
    EXPECT_FALSE(window.statusPanel().currentStatus().startsWith("Файл успешно сохранен."))
        << window.statusPanel().currentStatus().toStdString();
    currentPlan().УстановитьПланИзменен(false);
}

// Every success report, the plan unchanged before (opened, saved) or already marked (the export
// adds its section «XML» before it reports): the first letter typed into a field of the window
// takes the report off the status line.
TEST(SavedStatusAfterChange, AnyReportOfSuccessGoesWithTheFirstEditAfterIt) {
    TemporarySettings settings;
    ScriptedPrompter prompter;
    SettingsStore::setValue("User", "QNewPart", "0");
    MainWindow window;
    if (!показатьАктивным(window))
        GTEST_SKIP() << "the platform gives the window no focus";
    const struct {
        const char* report;
        bool markedBefore;
    } cases[] = {{"Новый файл успешно создан.", false},
                 {"Файл успешно открыт.", false},
                 {"Файл успешно открыт. Он записан в кодировке UTF-8; при сохранении план будет записан в Windows-1251.",
                  false},
                 {"Сохранено успешно.", false},
                 {"Файл успешно сохранен.", false},
                 {"Электронный документ межевого плана записан: /tmp/План.xml", true},
                 {"Электронный документ межевого плана записан: /tmp/План.xml", false}};
    int letter = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.report) + (c.markedBefore ? " (marked)" : ""));
        показатьРаздел(window, "ТитульныйЛист");
        auto* box = qobject_cast<QLineEdit*>(window.sectionEditor()->Элемент(НомерЭлемента(1, НомерЗакладки("КИФИО")), 0));
        ASSERT_NE(box, nullptr);
        встатьНаПоле(window, box);
        currentPlan().УстановитьПланИзменен(c.markedBefore);
        window.statusPanel().showStatus(QString::fromUtf8(c.report));
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, QString(QChar(u'a' + letter++)));
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_TRUE(currentPlan().ПланИзменен());
        EXPECT_TRUE(window.windowTitle().contains('*')) << window.windowTitle().toStdString();
        EXPECT_EQ(window.statusPanel().currentStatus(), "");
    }
    // A report with no edit after it stays.
    window.statusPanel().showStatus("Файл успешно открыт.");
    QApplication::processEvents();
    EXPECT_EQ(window.statusPanel().currentStatus(), "Файл успешно открыт.");
    currentPlan().УстановитьПланИзменен(false);
}
