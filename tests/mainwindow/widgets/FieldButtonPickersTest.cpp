/*
 * Calls ОбзорПоля of a MainWindow for three file fields and a colour field, with scripted choosers
 * giving the answers. Each answer is queued before the call that consumes it; afterwards the test
 * compares the plan's value and, for files, the title of the latest request. All the fields write
 * into one plan, so the changed mark is checked once, after the file fields.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "app/Globals.h"
#include "app/UserFolders.h"
#include "editor/SectionEditorEngine.h"
#include "mainwindow/widgets/MainWindow.h"
#include "model/DescriptionTables.h"
#include "plan/PlanDocument.h"
#include "platform/ColourChooser.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "support/QtPrinters.h"

// The browse buttons of the generation-8 fields that choose a file or a colour, pressed in
// the main window: the choice reaches the plan, which is marked changed.
TEST(FieldButtonPickers, TheButtonsOfTheMainWindowWriteTheChoiceIntoThePlan) {
    // The settings and scripted services are declared before the window, so they are destroyed
    // after it and outlive whatever it does while closing.
    TemporarySettings settings;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    ScriptedColourChooser colours;
    MainWindow window;
    PlanDocument& plan = window.editorEngine().plan();
    const QString folder = ПапкаПрограммы() + "/Выгрузка";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString mdb = folder + "/КЛАДР.mdb", xml = folder + "/КПТ.xml";
    ASSERT_TRUE(TextFile::writeAll(mdb, "x"));
    ASSERT_TRUE(TextFile::writeAll(xml, "x"));

    const struct {
        const char* key;
        QString answer;
        QString value;
        QString title;
    } cases[] = {
        {"ПутьККладр", mdb, mdb, "Выберите файл"},
        {"XMLПутьКФайлуКПТ", xml, xml, "Выберите файл"},
        {"ЧУПриложФайлыНев", "", "", "Выбрать образ документа"},
    };
    for (const auto& c : cases) {
        const int d = НомерЗакладки(QString::fromUtf8(c.key));
        ASSERT_GE(d, 0) << c.key;
        // An empty answer stands for a cancelled dialog: ЧУПриложФайлыНев must stay empty, yet its
        // title proves that the chooser was asked.
        if (c.answer.isEmpty())
            chooser.cancel();
        else
            chooser.choose(c.answer);
        window.ОбзорПоля(d);
        EXPECT_EQ(plan.value(d), c.value) << c.key;
        EXPECT_EQ(chooser.requests().last().title, c.title) << c.key;
    }
    EXPECT_TRUE(plan.ПланИзменен());

    const int colour = НомерЗакладки("МПЦветТочек");
    ASSERT_GE(colour, 0);
    colours.choose(255);
    window.ОбзорПоля(colour);
    EXPECT_EQ(plan.value(colour), "255");
    // One request in total: the file fields above must not have opened the colour chooser either.
    EXPECT_EQ(colours.requests(), 1);
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join("|").toStdString();
}
