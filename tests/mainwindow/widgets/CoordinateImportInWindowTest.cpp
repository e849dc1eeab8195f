#include <gtest/gtest.h>

#include <QAction>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QTableWidget>
#include <QStringEncoder>
#include <QTest>
#include <QTimer>

#include <array>

#include "ImportInWindow.h"
#include "MainWindowOnScreen.h"
#include "app/Globals.h"
#include "app/UserFolders.h"
#include "coordimport/CoordinateImportTarget.h"
#include "coordimport/widgets/ColumnsQuestionDialog.h"
#include "coordimport/widgets/TextImportDialog.h"
#include "editor/CommandRegistry.h"
#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "editor/widgets/CommandBar.h"
#include "mainwindow/widgets/CoordinateImportInWindow.h"
#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "geometry/InsertOptions.h"
#include "import/widgets/ImportOptionsDialog.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/CodePage.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "platform/widgets/StatusBarSink.h"
#include "support/DialogDriver.h"
#include "support/KeyTyping.h"
#include "support/ProgramPlanFile.h"
#include "support/QtPrinters.h"
#include "support/WidgetDriving.h"

namespace {

// "Импорт координат..." from a cell of the formed plot's points: the file chosen under the text
// filter, both dialogs answered with the mouse and the keyboard, the grid filled.
TEST(CoordinateImportInWindow, ATextFileFillsTheFormedPlotsPointsFromACellEditor) {
    TemporarySettings settings;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    SettingsStore::setValue("User", "QNewPart", "0");
    сброситьФайлПланаПрограммы();
    auto window = std::make_unique<MainWindow>();
    if (!показатьАктивным(*window))
        GTEST_SKIP() << "the platform gives the window no focus";
    ASSERT_TRUE(показатьПервыйЭкземпляр(*window, "ОбразуемыеУчастки"));
    const int field = НомерЗакладки("ОУТочкиЗемУч");
    GridView* grid = window->sectionEditor()->gridOf(field);
    ASSERT_NE(grid, nullptr);
    встатьНаПоле(*window, grid);
    QWidget* editor = открытьРедакторЯчейки(*grid);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, grid);
    ASSERT_TRUE(grid->isAncestorOf(editor));
    EXPECT_EQ(МестоИмпортаОкна(*window, editor).Элемент, field);

    QDir().mkpath(ПапкаПрограммы() + "/Импорт");
    const QString path = ПапкаПрограммы() + "/Импорт/points.txt";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*CodePage::encode(QStringLiteral("Съемка\nн1;100,5;200,5\n2;110;200,5\n3;110;210\n")));
    }
    chooser.choose(path);
    chooser.leaveOnFilter(4);
    currentPlan().УстановитьПланИзменен(false);
    window->ЗаголовокОкна();
    ASSERT_FALSE(window->windowTitle().contains('*'));

    modal::Driver driver;
    driver.on<ImportOptionsDialog>([](ImportOptionsDialog& options) {
        Снимок(&options, "frmImKoor-window");
        EXPECT_FALSE(options.columnsFrame()->isVisible());
        Щелкнуть(options.prefixButton(0));
        modal::click(options.okButton());
        return false;
    });
    driver.on<TextImportDialog>([](TextImportDialog& text) {
        Щелкнуть(text.separatorButton(2));
        text.symbolBox()->selectAll();
        QTest::keyClicks(text.symbolBox(), ";");
        for (int i = 0; i < 3; ++i) {
            text.columnBox(i)->selectAll();
            QTest::keyClicks(text.columnBox(i), QString::number(i + 1));
        }
        Снимок(&text, "frmImTxt-window");
        QTest::keyClick(&text, Qt::Key_Return);
        return true;
    });
    QAction* item = window->commandTable().item("ImpToch");
    ASSERT_NE(item, nullptr);
    window->commandTable().ButtonMenuClick(item);

    EXPECT_TRUE(driver.done());
    EXPECT_EQ(driver.names(), (QStringList{"frmImKoor", "frmImTxt"}));
    EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join("|").toStdString();
    EXPECT_EQ(window->statusPanel().currentStatus(), "Импортировано точек: 3");
    const TextGrid* points = currentPlan().grid(field);
    ASSERT_NE(points, nullptr);
    QStringList designations;
    for (int r = 1; r < points->rows(); ++r)
        designations << points->text(r, 1);
    EXPECT_TRUE(designations.contains("н1")) << designations.join("|").toStdString();
    EXPECT_TRUE(designations.contains("2"));
    EXPECT_TRUE(designations.contains("3"));
    EXPECT_TRUE(currentPlan().ПланИзменен());
    EXPECT_TRUE(window->windowTitle().contains('*')) << window->windowTitle().toStdString();
    EXPECT_EQ(SettingsStore::value("User", "iImpExt"), "4");
    EXPECT_EQ(папкиПользователя().ПапкаИмпорта, ПапкаПрограммы() + "/Импорт");
    Снимок(window.get(), "import-window");
    window.reset();
    сброситьФайлПланаПрограммы();
    currentPlan().УстановитьПланИзменен(false);
}

// A text file of "X Y" lines through "Импорт координат..." with the dialogs' defaults and "Один
// номер для всех совпадающих точек" ticked: the points at the place of the plan's н1 become н1,
// all three of them, and the point at a new place takes the start number, or the next number
// the plan does not use. The reader used to number the points itself (н1, н2, н3, н4), so the
// numbering step saw them designated.
TEST(CoordinateImportInWindow, OnePlaceGetsOneDesignationOnTheDefaultSettings) {
    struct Случай {
        const char* имя;
        QString начало;  // typed into "Начать нумерацию с:", empty: the number proposed
        QString новая;   // the designation of the point at the new place
    };
    for (const Случай& c : {Случай{"the number proposed", "", "н5"}, Случай{"a number the plan uses", "2", "н3"}}) {
        SCOPED_TRACE(c.имя);
        ScriptedPrompter prompter;
        ИмпортВОкне import;
        const QString path = ИмпортВОкне::путь("points.txt");
        ASSERT_TRUE(TextFile::writeBytes(path, "100 200\r\n300 400\r\n100 200\r\n100 200\r\n"));
        if (!import.встатьВТочки(path, 4))
            GTEST_SKIP() << "the platform gives the window no focus";
        TextGrid* grid = currentPlan().grid(НомерЗакладки("ОУТочкиЗемУч"));
        ASSERT_NE(grid, nullptr);
        const QStringList plan[] = {{"н1", "100", "200"}, {"н2", "100", "300"}, {"н4", "200", "300"}};
        grid->setRows(4);
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col)
                grid->setText(r + 1, col + 1, plan[r][col]);
        const QStringList before = ИмпортВОкне::точки({1, 2, 3});

        modal::Driver driver;
        driver.on<ImportOptionsDialog>([&](ImportOptionsDialog& options) {
            EXPECT_TRUE(options.numberingButton(1)->isChecked());
            EXPECT_EQ(options.startNumberBox()->text(), "5");
            Щелкнуть(options.oneNumberBox());
            if (!c.начало.isEmpty())
                набратьВПоле(options.startNumberBox(), c.начало);
            modal::click(options.okButton());
            return false;
        });
        driver.confirm<TextImportDialog>(true);
        import.импортировать();
        EXPECT_TRUE(driver.done());
        EXPECT_EQ(driver.names(), (QStringList{"frmImKoor", "frmImTxt"}));
        EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join("|").toStdString();
        EXPECT_EQ(import.window->statusPanel().currentStatus(), "Импортировано точек: 4");
        // Every row written at a place carries that place's one designation.
        QMap<QString, QSet<QString>> byPlace;
        for (const QString& row : ИмпортВОкне::точки({1, 2, 3}).mid(before.size()))
            if (const QStringList cells = row.split(u' '); !cells[1].isEmpty())
                byPlace[cells[1] + u' ' + cells[2]].insert(cells[0]);
        EXPECT_EQ(byPlace, (QMap<QString, QSet<QString>>{{"100.00 200.00", {"н1"}}, {"300.00 400.00", {c.новая}}}));
    }
}

// A CSV with a heading and one typo line through "Импорт координат...": the good points are
// written, the real warning names lines 1 and 4 of the file, and the status counts both. The same
// saved as a spreadsheet's "Unicode text" (UTF-16 with its byte-order mark, Tabs between the
// fields, an empty row of Tabs only) is read as text, its empty row a blank line.
TEST(CoordinateImportInWindow, ACsvWithAHeadingAndATypoImportsTheGoodPointsAndNamesTheOthers) {
    struct Случай {
        QString файл;
        QByteArray байты;
    };
    const QString строки = QStringLiteral("Север;Восток\r\n6543210,10;1234567,20\r\n6543220,10;1234567,20\r\n"
                                          "65432l0;1234577,20\r\n6543220,10;1234577,20\r\n");
    QString сТабуляцией = строки;
    сТабуляцией.replace(u';', u'\t').append(QStringLiteral("\t\r\n\t\t\r\n"));
    QStringEncoder utf16(QStringConverter::Utf16LE);
    const Случай случаи[] = {
        {"съемка.csv", *CodePage::encode(строки)},
        {"съемка юникод.csv", QByteArray("\xFF\xFE") + QByteArray(utf16.encode(сТабуляцией))},
    };
    for (const Случай& с : случаи) {
        SCOPED_TRACE(с.файл.toStdString());
        RealDialogs dialogs;
        ИмпортВОкне import;
        const QString path = ИмпортВОкне::путь(с.файл);
        ASSERT_TRUE(TextFile::writeBytes(path, с.байты));
        if (!import.встатьВТочки(path, 5))
            GTEST_SKIP() << "the platform gives the window no focus";

        QString warning, statusUnderWarning;
        modal::Driver driver;
        driver.confirm<ImportOptionsDialog>().on<QMessageBox>([&](QMessageBox& box) {
            warning = box.text();
            statusUnderWarning = import.window->statusPanel().currentStatus();
            modal::screenshot("skipped-lines-warning", &box);
            Снимок(&box, "skipped-lines-warning-box");
            EXPECT_TRUE(modal::click(&box, "ОК")) << "no button ОК";
            return true;
        });
        import.импортировать();

        EXPECT_TRUE(driver.done());
        EXPECT_EQ(driver.kinds(), (QStringList{"ImportOptionsDialog", "QMessageBox"}));
        EXPECT_EQ(warning, "Строки 1, 4 пропущены: координаты не распознаны (файл \"" + с.файл + "\").");
        EXPECT_EQ(statusUnderWarning, "Импортировано точек: 3, пропущено строк: 2");
        EXPECT_EQ(import.window->statusPanel().currentStatus(), "Импортировано точек: 3, пропущено строк: 2");
        const QStringList xs = ИмпортВОкне::точки({2});
        // The three good points (started at the north-west) and the closing row; no point at 0 from
        // the heading or the typo.
        ASSERT_GE(xs.size(), 4) << xs.join("|").toStdString();
        QStringList three = xs.mid(0, 3);
        three.sort();
        EXPECT_EQ(three, (QStringList{"6543210.10", "6543220.10", "6543220.10"})) << xs.join("|").toStdString();
        EXPECT_EQ(xs[3], xs[0]);
        EXPECT_FALSE(xs.contains("0.00"));
        EXPECT_TRUE(currentPlan().ПланИзменен());
    }
}

// "Импорт координат..." of a delimited text on a fresh installation (no settings stored, or those a
// file of ";" left), every window as it comes up answered by its own default button: the window
// «Параметры импорта» proposes the separator and the columns the file has (its header «N X Y», else
// its rows' columns), and the points come in with the designations the file holds, the header no
// point. A total station's or a GNSS receiver's «X;Y;H» without a header comes in as X and Y, the
// height named as left unread (it came in with the X as the designation, the Y as X and the
// height as Y); «N X Y Mt» of blanks read after a file of ";" comes in (it read nothing).
TEST(CoordinateImportInWindow, ATextFileIsReadWithTheColumnsTheWindowProposes) {
    const QStringList named{"н1 6543210.10 1234567.20", "н2 6543220.10 1234567.20", "н3 6543220.10 1234577.20"};
    const struct {
        const char* file;
        const char* text;
        int separator;  // the option proposed: 0 "Пробел", 1 "Tab", 2 "Символ:"
        std::array<int, 3> columns;
        // The points as the file holds them: designation (when it has them), X and Y.
        QStringList rows;
        QString status = "Импортировано точек: 3";
        const char* stored = nullptr;  // the separator a file read before left
    } cases[] = {
        {"n;x;y.txt", "N;X;Y\r\nн1;6543210,10;1234567,20\r\nн2;6543220,10;1234567,20\r\nн3;6543220,10;1234577,20\r\n", 2,
         {1, 2, 3}, named},
        {"n x y tab.txt", "N\tX\tY\r\nн1\t6543210.10\t1234567.20\r\nн2\t6543220.10\t1234567.20\r\nн3\t6543220.10\t1234577.20\r\n",
         1, {1, 2, 3}, named},
        {"x y n.txt", "X;Y;Имя\r\n6543210,10;1234567,20;н1\r\n6543220,10;1234567,20;н2\r\n6543220,10;1234577,20;н3\r\n", 2,
         {3, 1, 2}, named},
        {"no header.txt", "н1;6543210,10;1234567,20\r\nн2;6543220,10;1234567,20\r\nн3;6543220,10;1234577,20\r\n", 2,
         {1, 2, 3}, named},
        {"xyh.txt", "465143.45;2201234.12;152.30\r\n465150.10;2201240.55;152.80\r\n465160.00;2201230.00;153.10\r\n", 2,
         {0, 1, 2}, {"465143.45 2201234.12", "465150.10 2201240.55", "465160.00 2201230.00"},
         "Импортировано точек: 3, не прочитан столбец 3"},
        {"nxymt.txt", "11 465143.45 2201234.12 0.10\r\n12 465150.10 2201240.55 0.10\r\n13 465160.00 2201230.00 0.05\r\n",
         0, {1, 2, 3}, {"11 465143.45 2201234.12", "12 465150.10 2201240.55", "13 465160.00 2201230.00"},
         "Импортировано точек: 3, не прочитан столбец 4", ";"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        RealDialogs dialogs;
        ИмпортВОкне import;
        if (c.stored) {
            SettingsStore::setValue("User", "sImT0", QString::fromUtf8(c.stored));
            for (int i = 0; i < 3; ++i)
                SettingsStore::setValue("User", QString("iImT%10").arg(i), QString::number(i + 1));
        } else {
            ASSERT_FALSE(SettingsStore::contains("User", "sImT0"));
        }
        const QString path = ИмпортВОкне::путь(QString::fromUtf8(c.file));
        ASSERT_TRUE(TextFile::writeBytes(path, *CodePage::encode(QString::fromUtf8(c.text))));
        if (!import.встатьВТочки(path, 4))
            GTEST_SKIP() << "the platform gives the window no focus";
        QStringList shown;
        modal::Driver driver;
        driver.confirm<ImportOptionsDialog>().on<TextImportDialog>([&](TextImportDialog& text) {
            EXPECT_TRUE(text.separatorButton(c.separator)->isChecked());
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(text.columnBox(i)->value(), c.columns[static_cast<size_t>(i)]) << "column " << i;
            EXPECT_EQ(text.designationsBox()->isChecked(), c.columns[0] > 0);
            Снимок(&text, QStringLiteral("frmImTxt-proposed-%1").arg(c.columns[0]));
            QTest::keyClick(&text, Qt::Key_Return);
            return false;
        }).on<QMessageBox>([&](QMessageBox& box) {
            shown << box.text();
            modal::click(box.buttons().first());
            return false;
        });
        import.импортировать();
        EXPECT_EQ(driver.names(), (QStringList{"frmImKoor", "frmImTxt"}));
        EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
        EXPECT_EQ(import.window->statusPanel().currentStatus(), c.status);
        // A file without designations: its X and Y (the numbers the import gives left aside).
        QStringList rows;
        for (const QString& row : ИмпортВОкне::точки({1, 2, 3})) {
            const QStringList cells = row.split(u' ');
            if (cells.size() == 3 && !cells[1].isEmpty())
                rows << (c.columns[0] > 0 ? row : cells[1] + u' ' + cells[2]);
        }
        rows.removeDuplicates();
        rows.sort();
        EXPECT_EQ(rows, c.rows);
    }
}

// A local system's file whose three numeric fields read as N X Y and as X Y H alike: before
// «Параметры импорта» the window «Столбцы файла» shows the first rows read both ways, the reading
// the rows favour under Enter. «Отмена» ends the import there, the table and the plan as they
// were; then the engineer clicks «Поле 1 — X», and the points come in with that field as X, the
// designations numbered.
TEST(CoordinateImportInWindow, ALocalSystemsFileAsksHowItsColumnsAreRead) {
    RealDialogs dialogs;
    ИмпортВОкне import;
    const QString path = ИмпортВОкне::путь("местная.txt");
    ASSERT_TRUE(TextFile::writeBytes(path, "11;143.45;234.12\r\n12;150.10;240.55\r\n13;160.00;230.00\r\n"));
    if (!import.встатьВТочки(path, 4))
        GTEST_SKIP() << "the platform gives the window no focus";
    const QStringList before = ИмпортВОкне::точки({1, 2, 3});
    {
        modal::Driver cancelled;
        cancelled.confirm<ImportOptionsDialog>().on<ColumnsQuestionDialog>([](ColumnsQuestionDialog& question) {
            modal::click(question.cancelButton());
            return true;
        });
        import.импортировать();
        EXPECT_TRUE(cancelled.done());
        EXPECT_EQ(cancelled.names(), (QStringList{"frmImKoor", "ColumnsQuestion"}));
        EXPECT_EQ(import.window->statusPanel().currentStatus(), "Импорт не выполнен.");
        EXPECT_EQ(ИмпортВОкне::точки({1, 2, 3}), before);
        EXPECT_FALSE(currentPlan().ПланИзменен());
    }
    import.chooser.choose(path);
    import.chooser.leaveOnFilter(4);
    modal::Driver driver;
    driver.confirm<ImportOptionsDialog>()
        .on<ColumnsQuestionDialog>([](ColumnsQuestionDialog& question) {
            EXPECT_EQ(question.windowTitle(), "Столбцы файла");
            EXPECT_TRUE(question.questionLabel()->text().contains("«местная.txt»"));
            EXPECT_EQ(question.readingButton(0)->text(), "Поле 1 — обозначение");
            EXPECT_EQ(question.readingButton(1)->text(), "Поле 1 — X");
            EXPECT_TRUE(question.readingButton(0)->isDefault());
            EXPECT_EQ(question.readingFrame(1)->title(),
                      "Поле 1 — X, поле 2 — Y; поле 3 не читается (высота, Mt или другое)");
            const QTableWidget* designated = question.readingTable(0);
            const QTableWidget* plain = question.readingTable(1);
            EXPECT_EQ(designated->rowCount(), 3);
            EXPECT_EQ(designated->item(0, 1)->text(), "11");
            EXPECT_EQ(designated->item(0, 2)->text(), "143.45");
            EXPECT_EQ(plain->item(0, 1)->text(), "");
            EXPECT_EQ(plain->item(0, 2)->text(), "11");
            EXPECT_EQ(plain->item(0, 4)->text(), "234.12");
            Снимок(&question, "columns-question");
            modal::screenshot("columns-question", &question);
            modal::click(question.readingButton(1));
            return false;
        })
        .on<TextImportDialog>([](TextImportDialog& text) {
            EXPECT_EQ(text.columnBox(1)->value(), 1);
            EXPECT_EQ(text.columnBox(2)->value(), 2);
            modal::click(text.okButton());
            return true;
        });
    import.импортировать();
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(driver.names(), (QStringList{"frmImKoor", "ColumnsQuestion", "frmImTxt"}));
    EXPECT_EQ(import.window->statusPanel().currentStatus(), "Импортировано точек: 3, не прочитан столбец 3");
    QStringList places;
    for (const QString& row : ИмпортВОкне::точки({2, 3}))
        if (row != " ")
            places << row;
    places.removeDuplicates();
    places.sort();
    EXPECT_EQ(places, (QStringList{"11.00 143.45", "12.00 150.10", "13.00 160.00"}));
}

// A text whose lines the columns chosen cannot read imports nothing, and the real warning says which
// fields were read as X and Y, each line with why it was refused, and where the columns are chosen.
TEST(CoordinateImportInWindow, ATextReadAsNothingSaysWhichFieldsWereReadAndWhy) {
    RealDialogs dialogs;
    ИмпортВОкне import;
    const QString path = ИмпортВОкне::путь("points.txt");
    ASSERT_TRUE(TextFile::writeBytes(path, *CodePage::encode(QStringLiteral("н1;6543210,10;1234567,20\r\nн2;6543220,10\r\n"))));
    if (!import.встатьВТочки(path, 4))
        GTEST_SKIP() << "the platform gives the window no focus";
    QString warning;
    modal::Driver driver;
    driver.confirm<ImportOptionsDialog>().on<TextImportDialog>([&](TextImportDialog& text) {
        // The engineer reads X and Y from the first two fields.
        for (int i = 1; i < 3; ++i)
            набратьВПоле(text.columnBox(i), QString::number(i));
        modal::click(text.okButton());
        return false;
    }).on<QMessageBox>([&](QMessageBox& box) {
        warning = box.text();
        Снимок(&box, "text-import-nothing-read");
        EXPECT_TRUE(modal::click(&box, "ОК")) << "no button ОК";
        return true;
    });
    import.импортировать();
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(warning, "Ни одна строка не прочитана как точка (файл \"points.txt\"): X читается из поля 1, Y — из поля "
                       "2, поля разделены знаком «;».\n"
                       "Строка 1 \"н1;6543210,10;1234567,20\": в поле 1 (X) «н1» не читается как координата.\n"
                       "Строка 2 \"н2;6543220,10\": в поле 1 (X) «н2» не читается как координата.\n"
                       "Разделитель и столбцы X и Y выбираются в окне «Параметры импорта».");
    // The file's third column, its Y, is named as left unread.
    EXPECT_EQ(import.window->statusPanel().currentStatus(),
              "Нет ни одной точки для импорта, пропущено строк: 2, не прочитан столбец 3.");
}

// A hand-made object file through "Импорт координат...": records written with decimal commas
// (five and nine decimals) are named, and so are two whose four numbers could as well be two such
// coordinates, each with both its readings; whole metres with the designation where the format
// puts it, a short Y among them, are points, also where the Y has fewer digits than the X (the
// registry's seven-digit X and six-digit Y, whose split reading would put Y below a metre).
TEST(CoordinateImportInWindow, AnObjectFileWithDecimalCommasNamesTheRecordsItCannotRead) {
    RealDialogs dialogs;
    ИмпортВОкне import;
    const QString path = ИмпортВОкне::путь("участок.kzv");
    ASSERT_TRUE(TextFile::writeBytes(path, *CodePage::encode(QStringLiteral(
                                               "ТЕССЕРА\r\nОБРАТНАЯ\r\n\"УЧ\",1\r\nУчасток\r\n"
                                               "\"ТЧ\",1,0,6543541,12345,1234898,12345,0,о13\r\n"
                                               "\"ТЧ\",1,0,6543541,123456789,1234898,123456789,0,о14\r\n"
                                               "\"ТЧ\",1,0,1000,120,0,о12\r\n"
                                               "\"ТЧ\",1,0,1000,120,0,12\r\n"
                                               "\"ТЧ\",1,0,2000,340,0,56\r\n"
                                               "\"ТЧ\",1,0,6543210,1234567,0,22,1\r\n"
                                               "\"ТЧ\",1,0,6543220,1234567,0,23\r\n"
                                               "\"ТЧ\",1,0,6583287,299533,0,1\r\n"
                                               "\"ТЧ\",1,0,-65832,29953,0,2\r\n"))));
    if (!import.встатьВТочки(path, 1))
        GTEST_SKIP() << "the platform gives the window no focus";

    QString warning;
    modal::Driver driver;
    driver.confirm<ImportOptionsDialog>().on<QMessageBox>([&](QMessageBox& box) {
        warning = box.text();
        Снимок(&box, "object-file-two-readings");
        EXPECT_TRUE(modal::click(&box, "ОК")) << "no button ОК";
        return true;
    });
    import.импортировать();

    EXPECT_TRUE(driver.done());
    EXPECT_EQ(driver.kinds(), (QStringList{"ImportOptionsDialog", "QMessageBox"}));
    EXPECT_EQ(warning, "Строки 5, 6 пропущены: координаты не распознаны (файл \"участок.kzv\").\nСтроки 8, 9 "
                       "пропущены: записи можно прочитать двояко: строка 8 — X 1000, Y 120 и обозначение 12 или "
                       "X 1000,120 и Y 0,12; строка 9 — X 2000, Y 340 и обозначение 56 или X 2000,340 и Y 0,56 (файл "
                       "\"участок.kzv\").");
    EXPECT_EQ(import.window->statusPanel().currentStatus(), "Импортировано точек: 5, пропущено строк: 4");
    QStringList rows = ИмпортВОкне::точки({1, 2, 3});
    rows.removeAll("  ");
    rows.sort();
    // (The contour is closed by a repetition of its first point.)
    EXPECT_EQ(rows, (QStringList{"1 6583287.00 299533.00", "1 6583287.00 299533.00", "2 -65832.00 29953.00",
                                 "22 6543210.00 1234567.00", "23 6543220.00 1234567.00", "о12 1000.00 120.00"}));
}

// "Импорт координат из MapInfo" on a system without MapInfo: the real message says why and what
// to do instead.
TEST(CoordinateImportInWindow, TheMapInfoImportSaysWhatWorksInstead) {
    TemporarySettings settings;
    RealDialogs dialogs;
    SettingsStore::setValue("User", "QNewPart", "0");
    сброситьФайлПланаПрограммы();
    auto window = std::make_unique<MainWindow>();
    if (!показатьАктивным(*window))
        GTEST_SKIP() << "the platform gives the window no focus";
    QString text;
    modal::Driver watch([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            text = box->text();
            modal::screenshot("mapinfo-message", box);
            Снимок(box, "mapinfo-message-box");
            EXPECT_TRUE(modal::click(box, "ОК")) << "no button ОК";
            return true;
        }
        modal->close();
        return false;
    });
    window->commandTable().ButtonMenuClick(window->commandTable().item("ImpMI"));
    EXPECT_TRUE(watch.done());
    EXPECT_TRUE(text.startsWith("Импорт координат из MapInfo невозможен")) << text.toStdString();
    EXPECT_TRUE(text.contains("MIF/MID")) << text.toStdString();
    EXPECT_TRUE(text.contains("«Импорт координат...»")) << text.toStdString();
    window.reset();
    сброситьФайлПланаПрограммы();
}

}  // namespace
