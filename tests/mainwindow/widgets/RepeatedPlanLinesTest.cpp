#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <string>

#include "MainWindowOnScreen.h"
#include "app/Globals.h"
#include "mainwindow/widgets/MainWindow.h"
#include "mainwindow/widgets/PlanFileCommands.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/Paths.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "platform/widgets/DialogPrompter.h"
#include "platform/widgets/StatusBarSink.h"
#include "plan/PlanFileState.h"
#include "planfile/PlanCopies.h"
#include "support/DialogDriver.h"
#include "support/ProgramPlanFile.h"
#include "support/QtPrinters.h"

namespace {

namespace repeated_plan_lines_test {

const QString kHeader = QStringLiteral("\"Тессера:МежевойПлан\",\"412\",\"7.7.4\"\r\n");

// The lines of a plan file that hold a value: everything but the header and the section lines.
QStringList valueLines(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split("\r\n", Qt::SkipEmptyParts))
        if (!line.startsWith("\"Тессера:") && !line.startsWith("\"Раздел\""))
            lines << line;
    return lines;
}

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
        const QString path = write(text);
        openWritten();
        return path;
    }
    // The plan file written, not yet opened.
    QString write(const QString& text) {
        const QString path = folder.path() + "/Повтор строк.vmr";
        EXPECT_TRUE(TextFile::writeAll(path, text));
        return path;
    }
    // The open command of the toolbar on the file written.
    void openWritten() { openFile(folder.path() + "/Повтор строк.vmr"); }
    void openFile(const QString& path) {
        chooser.choose(path);
        window->planCommands().button("Open")->trigger();
    }
    void save() {
        currentPlan().УстановитьПланИзменен(true);
        сохранитьКлавишами(*window);
        EXPECT_TRUE(status().startsWith("Файл успешно сохранен.")) << status().toStdString();
    }
    // A plan opened "с ошибками" in generation 08 and saved: the copy of the file is kept, the
    // version line names 08 alone and every value line is written; opened again the plan is whole
    // in generation 08, and a second save writes the same values.
    void savedTwiceIn08(const QString& path, const QString& values) {
        save();
        EXPECT_EQ(copies().size(), 1) << copies().join("|").toStdString();
        const QString first = TextFile::readAll(path).value_or("");
        EXPECT_TRUE(first.contains("\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n"));
        EXPECT_FALSE(first.contains("Версия 04"));
        for (const QString& line : valueLines(values))
            EXPECT_TRUE(first.contains(line + "\r\n")) << line.toStdString();

        open(first);
        EXPECT_EQ(status(), "Файл успешно открыт.");
        EXPECT_EQ(ВерсияXML(), 8);
        save();
        EXPECT_EQ(valueLines(TextFile::readAll(path).value_or("")), valueLines(first));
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
    // The copy of the file as it was opened is kept before the first save over it; opened again
    // the plan is whole, in its generation.
    savedTwiceIn08(path, values);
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

// A line of the field that chooses the generation which is not the title section's line of
// instance 1 (another instance, one that cannot be, an instance item with a blank, another
// section, an unknown one), put before the real line, is a damaged line: the real line chooses
// the generation, the fields only generation 08 has are read, and two saves keep them all.
TEST_F(RepeatedPlanLines, AVersionLineOfAnotherInstanceOrSectionBeforeTheRealOneIsDamaged) {
    using namespace repeated_plan_lines_test;
    const QString values = "\"ТитульныйЛист\",\"1\",\"КИФИО\",\"Петров Петр Петрович\"\r\n"
                           "\"ТитульныйЛист\",\"1\",\"КИФСНИЛС\",\"123-456-789 01\"\r\n"
                           "\"ТитульныйЛист\",\"1\",\"КИСРО\",\"Ассоциация «Кадастровые инженеры»\"\r\n"
                           "\"ИсходныеДанные\",\"1\",\"ИДСистемаКоординат\",\"МСК-50\"\r\n";
    const QString shapes[] = {
        "\"ТитульныйЛист\",\"2\",\"МПВерсияXML\",\"Версия 04\"",   "\"ТитульныйЛист\",\"0\",\"МПВерсияXML\",\"Версия 04\"",
        "\"ТитульныйЛист\",\"301\",\"МПВерсияXML\",\"Версия 04\"", "\"ТитульныйЛист\",\"-1\",\"МПВерсияXML\",\"Версия 04\"",
        "\"ТитульныйЛист\",\" 1\",\"МПВерсияXML\",\"Версия 04\"",  "\"ОбразуемыеУчастки\",\"1\",\"МПВерсияXML\",\"Версия 04\"",
        "\"Неизвестный\",\"1\",\"МПВерсияXML\",\"Версия 04\"",
    };
    for (const QString& shape : shapes) {
        SCOPED_TRACE(shape.toStdString());
        for (const QString& copy : copies())
            QFile::remove(backups() + "/" + copy);
        const QString path =
            open(kHeader + shape + "\r\n\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n" + values);
        EXPECT_TRUE(status().startsWith("Файл открыт с ошибками: пропущено строк: 1.")) << status().toStdString();
        EXPECT_EQ(ВерсияXML(), 8);
        EXPECT_EQ(currentPlan().value(НомерЗакладки("МПВерсияXML")), "Версия 08");
        // The line put first is the one named, not the real line.
        const QString protocol = TextFile::readAll(ПапкаПрограммы() + "/Протокол открытия плана.txt").value_or("");
        EXPECT_TRUE(protocol.contains("Строка 2 пропущена: " + shape)) << protocol.toStdString();
        EXPECT_FALSE(protocol.contains("Строка 3")) << protocol.toStdString();
        savedTwiceIn08(path, values);
    }
}

// The version line is written from the generation in use: a plan whose field shows another
// generation (a damaged plan, a field set by hand) is saved naming the generation its fields
// were written for.
TEST_F(RepeatedPlanLines, TheVersionLineIsWrittenFromTheGenerationInUse) {
    using namespace repeated_plan_lines_test;
    const QString path = open(kHeader + "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n");
    ASSERT_EQ(ВерсияXML(), 8);
    currentPlan().setValue(НомерЗакладки("МПВерсияXML"), "Версия 04");
    save();
    const QString saved = TextFile::readAll(path).value_or("");
    EXPECT_TRUE(saved.contains("\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n")) << saved.toStdString();
    EXPECT_FALSE(saved.contains("Версия 04"));
}

// Value lines of an instance that no section line declares: in a section that holds several
// instances (a count one short, lines pasted from another plan) the instance is built from them, so
// that its values are read and saved, and the protocol names its first line; in a section of one
// instance they have no field to go to and are damaged lines. Either way the plan opens "с
// ошибками" and the file as it was is kept before the first save.
TEST_F(RepeatedPlanLines, ValuesOfAnUndeclaredInstanceBuildItOrAreDamagedAndTheFileIsKept) {
    using namespace repeated_plan_lines_test;
    const QString third = "\"ОбразуемыеУчастки\",\"3\",\"ОУНомерЗемУч\",\":ЗУ3\"";
    const QString text = kHeader + "\"Раздел\",\"ОбразуемыеУчастки\",\"2\",\"1\",\"1\",\"1\",\"1\"\r\n" +
                         "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n" +
                         "\"ОбразуемыеУчастки\",\"1\",\"ОУНомерЗемУч\",\":ЗУ1\"\r\n" +
                         "\"ОбразуемыеУчастки\",\"2\",\"ОУНомерЗемУч\",\":ЗУ2\"\r\n" + third + "\r\n" +
                         "\"ОбразуемыеУчастки\",\"3\",\"ОУТочкиЗемУч\",\"1\",\"ОУТочкиX\",\"465123.45\"\r\n" +
                         "\"ТитульныйЛист\",\"2\",\"КИФИО\",\"Петров Петр Петрович\"\r\n";
    const QString path = open(text);
    EXPECT_TRUE(status().startsWith("Файл открыт с ошибками: пропущено строк: 1, прочитано с исправлением: 1."))
        << status().toStdString();
    const QString protocol = TextFile::readAll(ПапкаПрограммы() + "/Протокол открытия плана.txt").value_or("");
    EXPECT_TRUE(protocol.contains("Строка 6 относится к экземпляру раздела, которого нет в строке раздела: экземпляр "
                                  "создан по строкам своих значений: " + third))
        << protocol.toStdString();
    EXPECT_FALSE(protocol.contains("Строка 7")) << protocol.toStdString();
    EXPECT_TRUE(protocol.contains("Строка 8 пропущена: \"ТитульныйЛист\",\"2\",\"КИФИО\"")) << protocol.toStdString();
    const int s = НомерРаздела("ОбразуемыеУчастки");
    EXPECT_EQ(currentPlan().ЧислоЭкземпляров(s), 3);
    EXPECT_TRUE(currentPlan().ЭкземплярыРазделов(s, 3));

    save();
    // The values of every instance are saved, and the file as opened is kept whole.
    const QString saved = TextFile::readAll(path).value_or("");
    EXPECT_TRUE(saved.contains("\"ОбразуемыеУчастки\",\"2\",\"ОУНомерЗемУч\",\":ЗУ2\"\r\n"));
    EXPECT_TRUE(saved.contains(third + "\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\"ОбразуемыеУчастки\",\"3\",\"ОУТочкиЗемУч\",\"1\",\"ОУТочкиX\",\"465123.45\"\r\n"))
        << saved.toStdString();
    ASSERT_EQ(copies().size(), 1) << copies().join("|").toStdString();
    EXPECT_EQ(TextFile::readAll(backups() + "/" + copies().first()).value_or(""), text);
    open(saved);
    EXPECT_EQ(status(), "Файл успешно открыт.");
}

// A section line counting one instance short of the lines that follow (the second formed plot's
// hundred lines): the instance is built from its lines and nothing of it is lost by a save.
TEST_F(RepeatedPlanLines, ASectionCountOneShortLosesNoInstance) {
    using namespace repeated_plan_lines_test;
    QString values;
    for (int i = 1; i <= 2; ++i) {
        values += QString("\"ОбразуемыеУчастки\",\"%1\",\"ОУНомерЗемУч\",\":ЗУ%1\"\r\n").arg(i);
        for (int r = 1; r <= 5; ++r)
            values += QString("\"ОбразуемыеУчастки\",\"%1\",\"ОУТочкиЗемУч\",\"%2\",\"ОУТНомерТочки\",\"н%2\"\r\n"
                              "\"ОбразуемыеУчастки\",\"%1\",\"ОУТочкиЗемУч\",\"%2\",\"ОУТочкиX\",\"%3.45\"\r\n")
                          .arg(i)
                          .arg(r)
                          .arg(465100 + 10 * i + r);
    }
    const QString text = kHeader + "\"Раздел\",\"ОбразуемыеУчастки\",\"1\",\"1\",\"1\"\r\n" +
                         "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n" + values;
    const QString path = open(text);
    EXPECT_TRUE(status().startsWith("Файл открыт с ошибками: пропущено строк: 0, прочитано с исправлением: 1."))
        << status().toStdString();
    EXPECT_EQ(currentPlan().ЧислоЭкземпляров(НомерРаздела("ОбразуемыеУчастки")), 2);
    save();
    const QString saved = TextFile::readAll(path).value_or("");
    for (const QString& line : valueLines(values))
        EXPECT_TRUE(saved.contains(line + "\r\n")) << line.toStdString();
    EXPECT_EQ(copies().size(), 1) << copies().join("|").toStdString();
}

// A second line for a field or a cell already filled with another value (two title blocks joined
// by hand, a cell line repeated at the end) is a damaged line: counted, named, the first value
// kept, the file kept before the first save. The same value again is no fault.
TEST_F(RepeatedPlanLines, AFieldOrCellLineRepeatedWithAnotherValueIsDamagedAndTheFirstStays) {
    using namespace repeated_plan_lines_test;
    const QString first = "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n"
                          "\"ТитульныйЛист\",\"1\",\"КИФИО\",\"Петров Петр Петрович\"\r\n"
                          "\"ТитульныйЛист\",\"1\",\"КИСРО\",\"Ассоциация «Кадастровые инженеры»\"\r\n"
                          "\"ОбразуемыеУчастки\",\"1\",\"ОУТочкиЗемУч\",\"1\",\"ОУТочкиX\",\"465123.45\"\r\n";
    const QString again = "\"ТитульныйЛист\",\"1\",\"КИФИО\",\"Сидоров Сидор Сидорович\"\r\n"
                          "\"ТитульныйЛист\",\"1\",\"КИСРО\",\"Ассоциация «Кадастровые инженеры»\"\r\n"
                          "\"ОбразуемыеУчастки\",\"1\",\"ОУТочкиЗемУч\",\"1\",\"ОУТочкиX\",\"999999.99\"\r\n";
    const QString text = kHeader + "\"Раздел\",\"ОбразуемыеУчастки\",\"1\",\"1\",\"1\"\r\n" + first + again;
    const QString path = open(text);
    EXPECT_TRUE(status().startsWith("Файл открыт с ошибками: пропущено строк: 2.")) << status().toStdString();
    const QString protocol = TextFile::readAll(ПапкаПрограммы() + "/Протокол открытия плана.txt").value_or("");
    EXPECT_TRUE(protocol.contains("Строка 7 пропущена: \"ТитульныйЛист\",\"1\",\"КИФИО\",\"Сидоров"))
        << protocol.toStdString();
    EXPECT_TRUE(protocol.contains("Строка 9 пропущена: \"ОбразуемыеУчастки\",\"1\",\"ОУТочкиЗемУч\",\"1\",\"ОУТочкиX\","
                                  "\"999999.99\""))
        << protocol.toStdString();
    EXPECT_FALSE(protocol.contains("Строка 8")) << protocol.toStdString();
    EXPECT_EQ(currentPlan().value(НомерЗакладки("КИФИО")), "Петров Петр Петрович");
    const TextGrid* points = currentPlan().grid(НомерЗакладки("ОУТочкиЗемУч"));
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->text(1, 2), "465123.45");

    save();
    const QString saved = TextFile::readAll(path).value_or("");
    for (const QString& line : valueLines(first))
        EXPECT_TRUE(saved.contains(line + "\r\n")) << line.toStdString();
    EXPECT_FALSE(saved.contains("Сидоров"));
    EXPECT_FALSE(saved.contains("999999.99"));
    ASSERT_EQ(copies().size(), 1) << copies().join("|").toStdString();
    EXPECT_EQ(TextFile::readAll(backups() + "/" + copies().first()).value_or(""), text);
}

// The only version line of a plan, written with a blank or in other letters' case: it still
// chooses the generation (named as read with a correction), so the plan's fields of that
// generation are read, and the save writes the version line as it should be.
TEST_F(RepeatedPlanLines, AVersionLineDifferingByBlanksOrCaseIsStillTheVersion) {
    using namespace repeated_plan_lines_test;
    const QString shapes[] = {
        "\"ТитульныйЛист\",\"1 \",\"МПВерсияXML\",\"Версия 04\"",
        "\"ТитульныйЛист\",\" 1\",\"МПВерсияXML\",\"Версия 04\"",
        "\"ТитульныйЛист\",\"1\",\"мпверсияxml\",\"Версия 04\"",
        "\"ТитульныйЛист \",\"1\",\"МПВерсияXML \",\"Версия 04\"",
    };
    const QString values = "\"ТитульныйЛист\",\"1\",\"КИФИО\",\"Петров Петр Петрович\"\r\n";
    for (const QString& shape : shapes) {
        SCOPED_TRACE(shape.toStdString());
        for (const QString& copy : copies())
            QFile::remove(backups() + "/" + copy);
        const QString path = open(kHeader + shape + "\r\n" + values);
        EXPECT_EQ(ВерсияXML(), 4);
        EXPECT_TRUE(status().startsWith("Файл открыт с ошибками: пропущено строк: 0, прочитано с исправлением: 1."))
            << status().toStdString();
        const QString protocol = TextFile::readAll(ПапкаПрограммы() + "/Протокол открытия плана.txt").value_or("");
        EXPECT_TRUE(protocol.contains("Строка 2 записана с ошибкой и прочитана как строка версии XML-схемы: " + shape))
            << protocol.toStdString();
        EXPECT_EQ(currentPlan().value(НомерЗакладки("КИФИО")), "Петров Петр Петрович");
        save();
        const QString saved = TextFile::readAll(path).value_or("");
        EXPECT_TRUE(saved.contains("\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 04\"\r\n")) << saved.toStdString();
        open(saved);
        EXPECT_EQ(status(), "Файл успешно открыт.");
        EXPECT_EQ(ВерсияXML(), 4);
    }
}

// A plan that a save in place left torn: the mark the cut write leaves beside the copy it kept
// names this plan, and the plan is older than that copy (the save dates the copy ahead until the
// plan is whole) or holds a line cut in the middle. Opening it names the plan and the copy and
// offers the copy; a plan newer than its copy and whole, one whose copy holds the same bytes, and
// one whose copy no mark ties to it (a copy kept by a save that ended, the copy of a cut write of
// a plan of the same name in another folder) ask nothing.
TEST_F(RepeatedPlanLines, APlanOlderThanItsCopyOrCutInALineOffersTheCopy) {
    using namespace repeated_plan_lines_test;
    DialogPrompter dialogs(QStringLiteral("Тессера: Межевой план"));
    const Service<Prompter>::Scope dialogsInstalled{dialogs};
    const QString version = "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n";
    const QString kept = kHeader + version + "\"ТитульныйЛист\",\"1\",\"КИФИО\",\"Прежний Петр Петрович\"\r\n";
    const QString newer = kHeader + version + "\"ТитульныйЛист\",\"1\",\"КИФИО\",\"Новый Петр Петрович\"\r\n";
    const QString cutInALine = kHeader + version + "\"ТитульныйЛист\",\"1\",\"КИФИО\",\"Нов\r\n";
    enum class Mark { ThisPlan, None, SameNameElsewhere };
    struct Case {
        QString plan;
        int copyAge;  // seconds the copy is older than the plan (below 0: newer)
        Mark mark;
        bool offered;
        QString why;
        bool takeCopy;
    };
    const Case cases[] = {
        {newer, -60, Mark::ThisPlan, true, "файл плана старше своей последней копии", true},
        {cutInALine, 60, Mark::ThisPlan, true, "в файле плана есть строки, оборванные посередине", false},
        {newer, 60, Mark::ThisPlan, false, {}, false},
        {kept, -60, Mark::ThisPlan, false, {}, false},
        {newer, -60, Mark::None, false, {}, false},
        {cutInALine, -60, Mark::SameNameElsewhere, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan.toStdString() + " mark " + std::to_string(static_cast<int>(c.mark)));
        for (const QString& copy : copies())
            QFile::remove(backups() + "/" + copy);
        currentPlan().УстановитьПланИзменен(false);
        const QString path = write(c.plan);
        ASSERT_TRUE(QDir().mkpath(backups()));
        const QString copy = backups() + "/Повтор строк 2026-01-02 03-04-05.vmr";
        ASSERT_TRUE(TextFile::writeAll(copy, kept));
        if (c.mark != Mark::None) {
            const QString marked = c.mark == Mark::ThisPlan ? path : QDir::cleanPath(folder.path() + "/../Повтор строк.vmr");
            ASSERT_TRUE(TextFile::writeBytes(КопииПлана::метка(copy), marked.toUtf8()));
        }
        {
            QFile file(copy);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(QFileInfo(path).lastModified().addSecs(-c.copyAge),
                                         QFileDevice::FileModificationTime));
        }
        QString question;
        modal::Driver driver;
        driver.on<QMessageBox>([&](QMessageBox& box) {
            if (!box.text().startsWith("План ")) {
                // The message of the lines passed over comes first.
                modal::click(&box, "ОК");
                return false;
            }
            question = box.text();
            modal::screenshot("torn-plan-question", &box);
            EXPECT_TRUE(modal::click(&box, c.takeCopy ? "Открыть копию" : "Оставить план"));
            return true;
        });
        openWritten();
        if (!c.offered) {
            EXPECT_TRUE(question.isEmpty()) << question.toStdString();
            EXPECT_EQ(currentPlan().файл().MainSFile, path);
            continue;
        }
        EXPECT_TRUE(driver.done());
        EXPECT_TRUE(question.startsWith("План \"" + QDir::toNativeSeparators(path) + "\" может быть испорчен: " + c.why +
                                        ". "))
            << question.toStdString();
        EXPECT_TRUE(question.contains("Последняя копия плана \"Повтор строк 2026-01-02 03-04-05.vmr\" в папке \"" +
                                      QDir::toNativeSeparators(backups()) + "\""))
            << question.toStdString();
        EXPECT_TRUE(question.contains("Открыть копию?")) << question.toStdString();
        if (c.takeCopy) {
            EXPECT_EQ(currentPlan().файл().MainSFile, copy);
            EXPECT_EQ(currentPlan().value(НомерЗакладки("КИФИО")), "Прежний Петр Петрович");
            // The status names the version opened.
            EXPECT_TRUE(status().startsWith("Открыта копия плана \"Повтор строк 2026-01-02 03-04-05.vmr\"")) << status().toStdString();
        } else {
            EXPECT_EQ(currentPlan().файл().MainSFile, path);
            EXPECT_TRUE(status().startsWith("Открыт файл плана \"" + QDir::toNativeSeparators(path) + "\" в том виде"))
                << status().toStdString();
        }
        // The plan's file is left as it was.
        EXPECT_EQ(TextFile::readAll(path).value_or(""), c.plan);
    }
}

// Two plans of one name in two folders (a client's plan at work and an older one in the archive)
// share the folder of copies. A copy kept today by a save of the plan at work says nothing of the
// archived plan, older as it is: it opens as it stands. A cut write of the archived plan offers
// that plan its own copy, not the newer copy of the plan at work, which itself opens as it stands.
TEST_F(RepeatedPlanLines, APlanOfTheSameNameInAnotherFolderIsNotOfferedTheOthersCopy) {
    using namespace repeated_plan_lines_test;
    DialogPrompter dialogs(QStringLiteral("Тессера: Межевой план"));
    const Service<Prompter>::Scope dialogsInstalled{dialogs};
    const QString version = "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n";
    const auto planOf = [&](const QString& name) {
        return kHeader + version + "\"ТитульныйЛист\",\"1\",\"КИФИО\",\"" + name + "\"\r\n";
    };
    const auto setTime = [](const QString& path, const QDateTime& time) {
        QFile file(path);
        return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
    };
    ASSERT_TRUE(QDir().mkpath(folder.path() + "/Работа") && QDir().mkpath(folder.path() + "/Архив"));
    const QString atWork = folder.path() + "/Работа/Повтор строк.vmr";
    const QString archived = folder.path() + "/Архив/Повтор строк.vmr";
    ASSERT_TRUE(TextFile::writeAll(archived, planOf("Архивов Петр Петрович")));
    ASSERT_TRUE(setTime(archived, QDateTime::currentDateTime().addMonths(-1)));
    ASSERT_TRUE(TextFile::writeAll(atWork, planOf("Прежний Петр Петрович")));
    КопииПлана workCopies(backups());
    const std::optional<QString> workCopy = workCopies.сохранитьКопию(atWork);
    ASSERT_TRUE(workCopy);
    ASSERT_TRUE(TextFile::writeAll(atWork, planOf("Рабочий Петр Петрович")));

    QStringList questions;
    modal::Driver driver;
    driver.on<QMessageBox>([&](QMessageBox& box) {
        questions << box.text();
        if (!modal::click(&box, "Открыть копию"))
            box.reject();
        return false;
    });
    for (const QString& path : {archived, atWork}) {
        SCOPED_TRACE(path.toStdString());
        openFile(path);
        EXPECT_TRUE(questions.isEmpty()) << questions.join("|").toStdString();
        EXPECT_EQ(currentPlan().файл().MainSFile, path);
        EXPECT_EQ(status(), "Файл успешно открыт.");
    }
    EXPECT_EQ(currentPlan().value(НомерЗакладки("КИФИО")), "Рабочий Петр Петрович");

    // The archived plan's own cut write: its copy, marked, dated ahead of the plan but before the
    // copy of the plan at work.
    const QString archiveCopy = backups() + "/Повтор строк 2026-01-02 03-04-05.vmr";
    ASSERT_TRUE(TextFile::writeAll(archiveCopy, planOf("Целый Архивов")));
    ASSERT_TRUE(TextFile::writeBytes(КопииПлана::метка(archiveCopy), archived.toUtf8()));
    ASSERT_TRUE(setTime(archiveCopy, QFileInfo(archived).lastModified().addSecs(60)));
    ASSERT_LT(QFileInfo(archiveCopy).lastModified(), QFileInfo(*workCopy).lastModified());
    openFile(archived);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions.first().startsWith("План \"" + QDir::toNativeSeparators(archived) +
                                             "\" может быть испорчен: файл плана старше своей последней копии. "))
        << questions.first().toStdString();
    EXPECT_TRUE(questions.first().contains("Последняя копия плана \"" + QFileInfo(archiveCopy).fileName() + "\""))
        << questions.first().toStdString();
    EXPECT_EQ(currentPlan().файл().MainSFile, archiveCopy);
    EXPECT_EQ(currentPlan().value(НомерЗакладки("КИФИО")), "Целый Архивов");

    questions.clear();
    openFile(atWork);
    EXPECT_TRUE(questions.isEmpty()) << questions.join("|").toStdString();
    EXPECT_EQ(currentPlan().файл().MainSFile, atWork);
}
