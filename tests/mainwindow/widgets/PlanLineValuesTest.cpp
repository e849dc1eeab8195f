// Plan files whose lines give one field or cell twice, opened from the toolbar and saved with
// Ctrl+S in the main window: an empty first line gives no value, so the later line's value is
// taken and named; the same date or number written another way is the same value; an instance
// rebuilt from the lines of one the section line marks absent keeps that line's print flag.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTest>

#include "PlanFileWindowFixture.h"
#include "app/Globals.h"
#include "mainwindow/widgets/MainWindow.h"
#include "mainwindow/widgets/PlanFileCommands.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/PlanFileState.h"
#include "plan/TextGrid.h"
#include "planfile/PlanReader.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "support/DialogDriver.h"
#include "support/QtPrinters.h"

namespace {

namespace plan_line_values_test {

const QString kHead = QStringLiteral("\"Тессера:МежевойПлан\",\"412\",\"7.7.4\"\r\n"
                                     "\"Раздел\",\"ОбразуемыеУчастки\",\"1\",\"1\",\"1\"\r\n"
                                     "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n");

// A field or cell given by two lines: the lines, where the value is looked at, what it shows.
struct Twice {
    QString first;
    QString second;
    QString key;      // a field of instance 1, or a table
    int row = 0;      // above 0: the cell of this row and column of the table
    int column = 0;
    QString shown;    // the value after opening, as the save writes it
};

}  // namespace plan_line_values_test

class PlanLineValues : public PlanCopiesWindowTest {
protected:
    PlanLineValues() : PlanCopiesWindowTest("Значения строк") {}
    QString path() const { return folder.path() + "/Значения строк.vmr"; }
    // The plan written and opened from the toolbar; the message of a file read with errors,
    // when it comes, is answered and kept.
    void open(const QString& text) {
        удалитьКопии("Значения строк");
        QFile::remove(protocolPath());
        ASSERT_TRUE(TextFile::writeAll(path(), text));
        boxes.clear();
        modal::Driver driver([this](QWidget* up) {
            if (auto* box = qobject_cast<QMessageBox*>(up)) {
                boxes << box->text();
                modal::click(box, "ОК");
            }
            return false;
        });
        openThroughDialog(path());
        ASSERT_EQ(currentPlan().файл().MainSFile, path());
    }
    // Saved with Ctrl+S: the file as written.
    QString save() {
        currentPlan().УстановитьПланИзменен(true);
        сохранитьКлавишами(*window);
        EXPECT_TRUE(status().startsWith("Файл успешно сохранен.")) << status().toStdString();
        return TextFile::readAll(path()).value_or("");
    }
    static QString protocolPath() { return ПапкаПрограммы() + "/" + ЧтениеПлана::ФайлПротоколаОткрытия; }
    static QStringList copies() { return QDir(резервныеКопии()).entryList({"Значения строк*"}, QDir::Files); }
    static QString valueOf(const plan_line_values_test::Twice& c) {
        if (c.row == 0)
            return currentPlan().value(НомерЗакладки(c.key));
        const TextGrid* grid = currentPlan().grid(НомерЗакладки(c.key));
        return grid ? grid->text(c.row, c.column) : QStringLiteral("(нет таблицы)");
    }

    QStringList boxes;
};

using plan_line_values_test::kHead;
using plan_line_values_test::Twice;

// An empty first line of a field or cell gives it no value: the later line of it with a value
// is taken, named in the protocol as read with a correction, and saved; the file as it was is
// kept before the save.
TEST_F(PlanLineValues, AnEmptyFirstLineGivesWayToTheLaterValue) {
    const Twice cases[] = {
        {"\"ТитульныйЛист\",\"1\",\"КИФИО\",\"\"", "\"ТитульныйЛист\",\"1\",\"КИФИО\",\"Петров Петр Петрович\"", "КИФИО",
         0, 0, "Петров Петр Петрович"},
        {"\"ТитульныйЛист\",\"1\",\"КИДата\",\"\"", "\"ТитульныйЛист\",\"1\",\"КИДата\",\"14.02.2025\"", "КИДата", 0, 0,
         "14.02.2025"},
        {"\"ТитульныйЛист\",\"1\",\"ТитулДатаДоговора\"", "\"ТитульныйЛист\",\"1\",\"ТитулДатаДоговора\",\"03.02.2025\"",
         "ТитулДатаДоговора", 0, 0, "03.02.2025"},
        {"\"ОбразуемыеУчастки\",\"1\",\"ОУТочкиЗемУч\",\"1\",\"ОУТочкиX\",\"\"",
         "\"ОбразуемыеУчастки\",\"1\",\"ОУТочкиЗемУч\",\"1\",\"ОУТочкиX\",\"465123.45\"", "ОУТочкиЗемУч", 1, 2,
         "465123.45"},
    };
    for (const Twice& c : cases) {
        SCOPED_TRACE(c.second.toStdString());
        open(kHead + c.first + "\r\n" + c.second + "\r\n");
        EXPECT_EQ(valueOf(c), c.shown);
        EXPECT_TRUE(status().startsWith("Файл открыт с ошибками: пропущено строк: 0, прочитано с исправлением: 1."))
            << status().toStdString();
        ASSERT_EQ(boxes.size(), 1) << boxes.join("|").toStdString();
        const QString protocol = TextFile::readAll(protocolPath()).value_or("");
        EXPECT_TRUE(protocol.contains("Строка 5 повторяет строку того же поля с пустым значением: взято значение этой строки: " +
                                      c.second))
            << protocol.toStdString();
        EXPECT_FALSE(protocol.contains("Строка 4")) << protocol.toStdString();

        const QString saved = save();
        EXPECT_TRUE(saved.contains(c.second + "\r\n")) << saved.toStdString();
        ASSERT_EQ(copies().size(), 1);
        EXPECT_EQ(TextFile::readAll(резервныеКопии() + "/" + copies().first()).value_or(""), kHead + c.first + "\r\n" + c.second + "\r\n");
    }
}

// The same date or number written another way in a second line of the field or cell is the
// same value: the plan opens whole, keeps the first line's form, and saves it.
TEST_F(PlanLineValues, TheSameDateOrNumberWrittenAnotherWayIsNoFault) {
    const Twice cases[] = {
        {"\"ТитульныйЛист\",\"1\",\"ТитулДатаДоговора\",\"01.02.2024\"",
         "\"ТитульныйЛист\",\"1\",\"ТитулДатаДоговора\",\"1.2.2024\"", "ТитулДатаДоговора", 0, 0, "01.02.2024"},
        {"\"ТитульныйЛист\",\"1\",\"КИДата\",\"01.02.2024\"", "\"ТитульныйЛист\",\"1\",\"КИДата\",\"1.2.2024\"", "КИДата",
         0, 0, "01.02.2024"},
        {"\"ОбразуемыеУчастки\",\"1\",\"ОУПлощадьМин\",\"12,50\"", "\"ОбразуемыеУчастки\",\"1\",\"ОУПлощадьМин\",\"12.5\"",
         "ОУПлощадьМин", 0, 0, "12,50"},
        {"\"ОбразуемыеУчастки\",\"1\",\"ОУТочкиЗемУч\",\"1\",\"ОУТочкиX\",\"465123.50\"",
         "\"ОбразуемыеУчастки\",\"1\",\"ОУТочкиЗемУч\",\"1\",\"ОУТочкиX\",\"465123,5\"", "ОУТочкиЗемУч", 1, 2,
         "465123.50"},
    };
    for (const Twice& c : cases) {
        SCOPED_TRACE(c.second.toStdString());
        open(kHead + c.first + "\r\n" + c.second + "\r\n");
        EXPECT_EQ(status(), "Файл успешно открыт.");
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
        EXPECT_EQ(valueOf(c), c.shown);
        const QString saved = save();
        EXPECT_TRUE(saved.contains(c.first + "\r\n")) << saved.toStdString();
        EXPECT_FALSE(saved.contains(c.second + "\r\n")) << saved.toStdString();
    }
    // Another number or date is still another value: the second line is passed over.
    open(kHead + "\"ОбразуемыеУчастки\",\"1\",\"ОУПлощадьМин\",\"12,50\"\r\n" +
         "\"ОбразуемыеУчастки\",\"1\",\"ОУПлощадьМин\",\"12.51\"\r\n");
    EXPECT_TRUE(status().startsWith("Файл открыт с ошибками: пропущено строк: 1.")) << status().toStdString();
    EXPECT_EQ(currentPlan().value(НомерЗакладки("ОУПлощадьМин")), "12,50");
}

// An instance the section line marks absent whose values the file holds is rebuilt from them, and
// keeps the print flag that line gives it; an instance the line does not count is printed, as a
// new one is.
TEST_F(PlanLineValues, AnInstanceRebuiltFromOneMarkedAbsentKeepsItsPrintFlagOff) {
    const QString text = "\"Тессера:МежевойПлан\",\"412\",\"7.7.4\"\r\n"
                         "\"Раздел\",\"ОбразуемыеУчастки\",\"2\",\"1\",\"0\",\"1\",\"0\"\r\n"
                         "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n"
                         "\"ОбразуемыеУчастки\",\"1\",\"ОУНомерЗемУч\",\":ЗУ1\"\r\n"
                         "\"ОбразуемыеУчастки\",\"2\",\"ОУНомерЗемУч\",\":ЗУ2\"\r\n"
                         "\"ОбразуемыеУчастки\",\"3\",\"ОУНомерЗемУч\",\":ЗУ3\"\r\n";
    open(text);
    const int s = НомерРаздела("ОбразуемыеУчастки");
    ASSERT_EQ(currentPlan().ЧислоЭкземпляров(s), 3);
    EXPECT_TRUE(currentPlan().ЭкземплярыРазделов(s, 2));
    EXPECT_TRUE(currentPlan().ПечатьЭкземпляров(s, 1));
    EXPECT_FALSE(currentPlan().ПечатьЭкземпляров(s, 2));
    EXPECT_TRUE(currentPlan().ПечатьЭкземпляров(s, 3));
    const QString saved = save();
    EXPECT_TRUE(saved.contains("\"Раздел\",\"ОбразуемыеУчастки\",\"3\",\"1\",\"1\",\"1\",\"1\",\"0\",\"1\"\r\n"))
        << saved.toStdString();
    EXPECT_TRUE(saved.contains("\"ОбразуемыеУчастки\",\"2\",\"ОУНомерЗемУч\",\":ЗУ2\"\r\n")) << saved.toStdString();
}

}  // namespace
