#include <gtest/gtest.h>

#include "app/Globals.h"
#include "mainwindow/widgets/MainWindow.h"
#include "mainwindow/widgets/PlanFileCommands.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "plan/PlanDocument.h"
#include "platform/Paths.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "platform/widgets/StatusBarSink.h"
#include "support/ProgramPlanFile.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

namespace repeated_plan_lines_test {

const QString kHeader = QStringLiteral("\"Тессера:МежевойПлан\",\"412\",\"7.7.4\"\r\n");

// The main window over a throwaway folder: a damaged plan opened from the toolbar and saved
// with Ctrl+S (the toolbar's button where the platform gives the window no keys).
class RepeatedPlanLines : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        SettingsStore::setValue("User", "QNewPart", "0");
        сброситьФайлПланаПрограммы();
        for (const QString& copy : copies())
            QFile::remove(backups() + "/" + copy);
        window = std::make_unique<MainWindow>();
        window->resize(1100, 800);
        window->show();
    }
    void TearDown() override {
        window.reset();
        for (const QString& copy : copies())
            QFile::remove(backups() + "/" + copy);
        QFile::remove(ПапкаПрограммы() + "/Протокол открытия плана.txt");
        сброситьФайлПланаПрограммы();
        currentPlan().УстановитьПланИзменен(false);
    }

    QString open(const QString& text) {
        const QString path = folder.path() + "/Повтор строк.vmr";
        EXPECT_TRUE(TextFile::writeAll(path, text));
        chooser.choose(path);
        window->planCommands().button("Open")->trigger();
        return path;
    }
    void save() {
        currentPlan().УстановитьПланИзменен(true);
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        if (QTest::qWaitForWindowActive(window.get(), 1000))
            QTest::keyClick(window->planNameBox(), Qt::Key_S, Qt::ControlModifier);
        else
            window->planCommands().button("Save")->trigger();
        EXPECT_TRUE(status().startsWith("Файл успешно сохранен.")) << status().toStdString();
    }
    QString status() const { return window->statusPanel().panel()->text(); }
    static QString backups() { return Paths::userDataFolder() + "/Резервные копии"; }
    // The copies kept of this test's plan.
    static QStringList copies() { return QDir(backups()).entryList({"Повтор строк*"}, QDir::Files); }

    QTemporaryDir folder;
    TemporarySettings settings;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    std::unique_ptr<MainWindow> window;
};

// The lines of a plan file that hold a value: everything but the header and the section lines.
QStringList valueLines(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split("\r\n", Qt::SkipEmptyParts))
        if (!line.startsWith("\"Тессера:") && !line.startsWith("\"Раздел\""))
            lines << line;
    return lines;
}

}  // namespace repeated_plan_lines_test
}  // namespace

using repeated_plan_lines_test::RepeatedPlanLines;

// A second line of the field that chooses the generation is a damaged line: the first one rules,
// the plan stays in its generation, and two saves keep the fields only that generation has.
TEST_F(RepeatedPlanLines, ASecondVersionLineIsDamagedAndTheFirstRules) {
    using namespace repeated_plan_lines_test;
    const QString values = "\"ТитульныйЛист\",\"1\",\"КИФИО\",\"Петров Петр Петрович\"\r\n"
                           "\"ТитульныйЛист\",\"1\",\"КИФСНИЛС\",\"123-456-789 01\"\r\n"
                           "\"ТитульныйЛист\",\"1\",\"КИСРО\",\"Ассоциация «Кадастровые инженеры»\"\r\n";
    const QString path = open(kHeader + "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n" + values +
                              "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 04\"\r\n");
    EXPECT_TRUE(status().startsWith("Файл открыт с ошибками: пропущено строк: 1.")) << status().toStdString();
    EXPECT_EQ(ВерсияXML(), 8);
    EXPECT_EQ(currentPlan().value(НомерЗакладки("МПВерсияXML")), "Версия 08");
    EXPECT_TRUE(TextFile::readAll(ПапкаПрограммы() + "/Протокол открытия плана.txt")
                    .value_or("")
                    .contains("Строка 6 пропущена: \"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 04\""));

    save();
    // The copy of the file as it was opened is kept before the first save over it.
    EXPECT_EQ(copies().size(), 1) << copies().join("|").toStdString();
    const QString first = TextFile::readAll(path).value_or("");
    EXPECT_TRUE(first.contains("\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n"));
    EXPECT_FALSE(first.contains("Версия 04"));
    for (const QString& line : valueLines(values))
        EXPECT_TRUE(first.contains(line + "\r\n")) << line.toStdString();

    // Opened again it is whole, in its generation; the second save writes the same values.
    open(first);
    EXPECT_EQ(status(), "Файл успешно открыт.");
    EXPECT_EQ(ВерсияXML(), 8);
    save();
    const QString second = TextFile::readAll(path).value_or("");
    EXPECT_EQ(valueLines(second), valueLines(first));
}

// A second section line that counts more instances than the first: the instances above the
// first's count are built from it, so their values survive an opening, a save and another opening.
TEST_F(RepeatedPlanLines, ASecondSectionLineWithMoreInstancesLosesNone) {
    using namespace repeated_plan_lines_test;
    QString values;
    for (int i = 1; i <= 3; ++i)
        values += QString("\"УточняемыеУчастки\",\"%1\",\"УУНомерЗемУч\",\"50:01:0101001:%2\"\r\n"
                          "\"УточняемыеУчастки\",\"%1\",\"УУПлощадьКадастрЗемУ\",\"%3 кв.м\"\r\n")
                      .arg(i)
                      .arg(10 + i)
                      .arg(1000 * i);
    const QString text = kHeader + "\"Раздел\",\"УточняемыеУчастки\",\"1\",\"1\",\"1\"\r\n" +
                         "\"Раздел\",\"УточняемыеУчастки\",\"3\",\"1\",\"1\",\"1\",\"1\",\"0\",\"1\"\r\n" +
                         "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n" + values;
    const QString path = open(text);
    EXPECT_TRUE(status().startsWith("Файл открыт с ошибками: пропущено строк: 1.")) << status().toStdString();
    EXPECT_TRUE(TextFile::readAll(ПапкаПрограммы() + "/Протокол открытия плана.txt")
                    .value_or("")
                    .contains("Строка 3 пропущена: \"Раздел\",\"УточняемыеУчастки\",\"3\""));
    const int s = НомерРаздела("УточняемыеУчастки");
    EXPECT_EQ(currentPlan().ЧислоЭкземпляров(s), 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(currentPlan().ЭкземплярыРазделов(s, i)) << i;

    save();
    open(TextFile::readAll(path).value_or(""));
    EXPECT_EQ(status(), "Файл успешно открыт.");
    const QString saved = TextFile::readAll(path).value_or("");
    for (const QString& line : valueLines(values))
        EXPECT_TRUE(saved.contains(line + "\r\n")) << line.toStdString();
    // The print flags of the instances above the first line's count come from the second line.
    EXPECT_TRUE(currentPlan().ПечатьЭкземпляров(s, 1));
    EXPECT_FALSE(currentPlan().ПечатьЭкземпляров(s, 2));
    EXPECT_TRUE(currentPlan().ПечатьЭкземпляров(s, 3));
}
