/*
 * Runs the coordinate import command against a scripted file chooser, options window and prompter,
 * then checks the tables, the status line and the stored settings. A test usually writes its input
 * with файл and hands the path to импорт, optionally with a filter index, a section and a table
 * key; an empty path plays a cancelled chooser. The fakes count how often they were shown, which
 * tells how far a run got before it stopped. Failing runs must leave the plan unmarked and its
 * tables as they were.
 */
#include "CoordinateImportFixture.h"

namespace {

TEST_F(CoordinateImport, TheFilterIndexIsRememberedEvenWhenTheOptionsAreCancelled) {
    // The file is chosen but the options are declined, so the run ends after the filter index has
    // been stored and before the plan is touched.
    m_options.подтвердить = false;
    EXPECT_FALSE(импорт(файл("a.mif", {"x"}), 7));
    ASSERT_EQ(m_chooser.requests().size(), 1);
    EXPECT_EQ(m_chooser.requests()[0].filterIndex, 1);
    EXPECT_EQ(m_chooser.requests()[0].title, "Импорт");
    EXPECT_EQ(m_chooser.requests()[0].folder, ПапкаПрограммы() + "/Импорт");
    EXPECT_EQ(m_chooser.requests()[0].filter, filterFromWindowsForm(ФильтрИмпорта));
    EXPECT_EQ(статус(), "Импорт не выполнен.");
    EXPECT_EQ(SettingsStore::value("User", "iImpExt"), "7");
    // The empty path cancels the chooser itself. Its request must already open at filter 7, stored
    // by the first run, where the first request opened at 1.
    EXPECT_FALSE(импорт(QString()));
    EXPECT_EQ(m_chooser.requests()[1].filterIndex, 7);
    EXPECT_EQ(статус(), "Импорт не выполнен.");
    // Still 1 after two runs, since a cancelled chooser never gets as far as the options window.
    EXPECT_EQ(m_options.показан, 1);
    EXPECT_FALSE(m_plan.ПланИзменен());
}

TEST_F(CoordinateImport, AMissingFolderFallsBackToTheImportFolderThenToTheProgramFolder) {
    // The test does not create this folder, so the chooser has to open at the import folder
    // instead.
    папкиПользователя().ПапкаИмпорта = ПапкаПрограммы() + "/Съемка";
    const QString current = QDir::currentPath();
    EXPECT_FALSE(импорт(QString()));
    EXPECT_EQ(m_chooser.requests().back().folder, ПапкаПрограммы() + "/Импорт");
    QDir(ПапкаПрограммы() + "/Импорт").removeRecursively();
    // The missing folder is set again because a run writes the folder it fell back to into
    // ПапкаИмпорта, as the check after the second run shows.
    папкиПользователя().ПапкаИмпорта = ПапкаПрограммы() + "/Съемка";
    EXPECT_FALSE(импорт(QString()));
    EXPECT_EQ(m_chooser.requests().back().folder, ПапкаПрограммы());
    EXPECT_EQ(папкиПользователя().ПапкаИмпорта, ПапкаПрограммы());
    // Looking for a folder must not change the process's working directory, which relative paths
    // elsewhere depend on.
    EXPECT_EQ(QDir::currentPath(), current);
    EXPECT_EQ(статус(), "Импорт не выполнен.");
}

TEST_F(CoordinateImport, TheFilterChoosesTheReaderOfATextFile) {
    const QString path = файл("ТОЧКИ.TXT", {"1 2 17 100.5 200.5"});
    // Filter 9 splits the line at spaces: the third value, 17, becomes the point's name and the
    // last two its coordinates, written with two decimals, so 100.5 is stored as 100.50. The
    // delimited-text window stays closed.
    EXPECT_TRUE(импорт(path, 9));
    EXPECT_EQ(m_text.показан, 0);
    const TextGrid& grid = таблица("ОУТочкиЗемУч");
    EXPECT_EQ(grid.text(1, 1), "17");
    EXPECT_EQ(grid.text(1, 2), "100.50");
    EXPECT_EQ(grid.text(1, 3), "200.50");
    // Read as delimited text at ";", the same line holds no point.
    EXPECT_FALSE(импорт(path, 4));
    EXPECT_EQ(m_text.показан, 1);
    EXPECT_EQ(статус(), "Нет ни одной точки для импорта.");
    // The failed second run leaves the row of the first one in place, so the table is not cleared
    // before points have been found.
    EXPECT_EQ(grid.text(1, 1), "17");
}

TEST_F(CoordinateImport, AnUnknownKindIsRefusedAndLaterKindsSaySoInOneLine) {
    // An unknown extension gets its own prompt and the status "не был выполнен", unlike the "не
    // выполнен" of the known kinds below.
    EXPECT_FALSE(импорт(файл("x.abc", {"1;2"})));
    EXPECT_EQ(m_prompter.texts(), QStringList{"Импорт из файла такого формата не предусмотрен."});
    EXPECT_EQ(статус(), "Импорт не был выполнен.");
    for (const char* name : {"a.mif", "a.dxf", "a.kzv", "a.doc", "a.xls"}) {
        SCOPED_TRACE(name);
        // Cleared on each pass, so the count of one prompt belongs to the current file name alone.
        m_prompter.clear();
        EXPECT_FALSE(импорт(файл(QString::fromLatin1(name), {"1;2"})));
        ASSERT_EQ(m_prompter.shown().size(), 1);
        EXPECT_TRUE(m_prompter.shown()[0].text.endsWith("пока недоступен."));
        EXPECT_EQ(статус(), "Импорт не выполнен.");
    }
    EXPECT_FALSE(m_plan.ПланИзменен());
}

TEST_F(CoordinateImport, RepeatedPointsOfACsvFileCloseTwoContours) {
    EXPECT_TRUE(импорт(файл("a.csv", {"0;0", "0;10", "10;10", "0;0", "20;20", "20;30", "30;30", "20;20"})));
    // The point at index 3 repeats the one at index 0 and closes the first contour, so the next
    // contour starts at index 4. The repeats count as points, which makes 8 in the status.
    EXPECT_EQ(m_run->прогон().Набор.НачалаКонтуров, (МассивНачал{0, 4}));
    EXPECT_EQ(статус(), "Импортировано точек: 8");
    const TextGrid& grid = таблица("ОУТочкиЗемУч");
    // Two closed contours of four rows each, with the empty row between them.
    EXPECT_EQ(столбец(grid, 1), (QStringList{"н1", "н2", "н3", "н1", "", "н4", "н5", "н6", "н4"}));
}

TEST_F(CoordinateImport, NoPointAndAnUnreadableFileLeaveThePlanAlone) {
    // An empty file is reported in the status line only, without a prompt, while the file with a
    // zero byte below also raises one that names it.
    EXPECT_FALSE(импорт(файл("empty.tob", {})));
    EXPECT_EQ(статус(), "Нет ни одной точки для импорта.");
    EXPECT_TRUE(m_prompter.shown().isEmpty());
    const QString binary = ПапкаПрограммы() + "/Импорт/b.csv";
    {
        // The block ends the life of the QFile, which closes it, so the bytes are on disk before
        // the import opens the same path.
        QFile file(binary);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The explicit length of 4 keeps the zero byte; without it QByteArray would stop at the
        // terminator and write plain "1;2".
        file.write(QByteArray("1;2\0", 4));
    }
    EXPECT_FALSE(импорт(binary));
    ASSERT_EQ(m_prompter.shown().size(), 1);
    EXPECT_TRUE(m_prompter.shown()[0].text.contains("b.csv"));
    EXPECT_EQ(статус(), "Импорт не выполнен.");
    EXPECT_FALSE(m_plan.ПланИзменен());
    EXPECT_EQ(m_env.заголовков, 0);
    EXPECT_TRUE(ТаблицаПустая(&таблица("ОУТочкиЗемУч")));
}

TEST_F(CoordinateImport, AFileGoneAfterTheChoiceIsNotFound) {
    EXPECT_FALSE(импорт(ПапкаПрограммы() + "/Импорт/gone.tob", 8));
    EXPECT_EQ(m_prompter.texts(), QStringList{"Файл не был найден."});
    // The filter index is stored on the choice of a file, even when that file then turns out to be
    // missing.
    EXPECT_EQ(SettingsStore::value("User", "iImpExt"), "8");
    EXPECT_EQ(статус(), "Импорт не выполнен.");
}

TEST_F(CoordinateImport, TwentyFivePointsAreWrittenThroughThePlan) {
    QStringList lines;
    // The second coordinate grows with the square, so points 1 and 25 are 101, 201 and 125, 825;
    // no two points coincide and no contour closes early.
    for (int i = 1; i <= 25; ++i)
        lines << QString("%1 %2 %3").arg(i).arg(100 + i).arg(200 + i * i);
    m_options.изменить = [](ПараметрыВставки& options) { options.ИмпортНумерация = 0; };
    EXPECT_TRUE(импорт(файл("a.tob", lines)));
    EXPECT_EQ(статус(), "Импортировано точек: 25");
    EXPECT_TRUE(m_plan.ПланИзменен());
    EXPECT_EQ(m_env.заголовков, 1);
    EXPECT_EQ(m_env.скрытий, 1);
    const TextGrid& grid = таблица("ОУТочкиЗемУч");
    // Points start at row 1, so 25 of them need at least 26 rows; more rows are allowed.
    EXPECT_GE(grid.rows(), 26);
    EXPECT_EQ(grid.text(1, 0), "1");
    // This section takes no point styles, so the styles window must not open.
    EXPECT_EQ(m_styles.показан, 0);
    EXPECT_FALSE(m_options.последний.УточняемыеГрафы);
}

TEST_F(CoordinateImport, RefinedColumnsAndDefaultStylesOfADrawingSection) {
    m_options.изменить = [](ПараметрыВставки& options) {
        options.ИмпортУточненные = true;
        options.ИмпортОтСевероЗапада = false;
    };
    EXPECT_TRUE(импорт(файл("a.tob", {"1 10 20", "2 11 21"}), 0, "УточняемыеУчастки", "УУТочки"));
    EXPECT_TRUE(m_options.последний.УточняемыеГрафы);
    const TextGrid& refined = таблица("УУТочки");
    // With the refined option on, the name goes to column 2 and the first coordinate to column 5,
    // while column 1 stays empty.
    EXPECT_EQ(refined.text(1, 2), "1");
    EXPECT_EQ(refined.text(1, 5), "10.00");
    EXPECT_EQ(refined.text(1, 1), "");

    // Drops the hook, so the two drawing imports below run with the options unaltered.
    m_options.изменить = nullptr;
    стилиТочекПоУмолчанию().ЦветТочкиПоУмолчанию = "красный";
    EXPECT_TRUE(импорт(файл("b.tob", {"1 10 20", "2 11 21", "3 12 20"}), 0, "ЧертежУчастков", "ЧУТочки"));
    EXPECT_EQ(m_styles.показан, 1);
    const TextGrid& drawing = таблица("ЧУТочки");
    EXPECT_EQ(drawing.text(1, 6), "красный");
    // The test sets only the colour; the sign comes from the start value of the defaults.
    EXPECT_EQ(drawing.text(1, 5), "окружн.");
    m_styles.подтвердить = false;
    TextGrid& abris = таблица("АбрисАТочки");
    EXPECT_TRUE(импорт(файл("c.tob", {"1 10 20"}), 0, "АбрисыТочек", "АбрисАТочки"));
    // "Отмена" in "Импорт сведений" imports all the same, and the status says so.
    EXPECT_EQ(статус(), "Импортировано точек: 1, без стилей по умолчанию");
    EXPECT_EQ(abris.text(1, 6), "");
    EXPECT_EQ(abris.text(1, 3), "10.00");
    // The defaults are shared state that outlives the test, so they are put back for the tests
    // that follow.
    стилиТочекПоУмолчанию() = {};
}

}  // namespace
