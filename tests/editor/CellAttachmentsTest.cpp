/*
 * Runs the choice of files, images and folders for a table cell against scripted dialogs and real
 * temporary files. Each test queues the chooser's result and the answer to any question, calls the
 * function, then checks the returned cell text, the files meant for new rows, the messages and the
 * status line. The scripted objects are not passed to the functions under test; they take effect
 * by existing, so they live in the fixture for the whole test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "app/Globals.h"
#include "editor/CellAttachments.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "support/QtPrinters.h"

namespace {

class CellAttachments : public testing::Test {
protected:
    void SetUp() override {
        // The files must exist on disk, since a missing one is reported and skipped. A failed
        // assertion here keeps the test body from running, so files[0] to files[2] are there
        // whenever a(), b() and c() are used.
        for (const char* name : {"a.pdf", "b.pdf", "c.pdf"}) {
            const QString path = dir.path() + "/" + name;
            ASSERT_TRUE(TextFile::writeAll(path, "x"));
            files << path;
        }
    }
    QString a() const { return files[0]; }
    QString b() const { return files[1]; }
    QString c() const { return files[2]; }

    TemporarySettings settings;
    ScriptedPrompter prompter;
    RecordingStatusSink status;
    ScriptedFileChooser chooser;
    QTemporaryDir dir;
    QStringList files;
    КонтекстВыбора eight{false, 8};
    КонтекстВыбора three{false, 3};
};

}  // namespace

TEST_F(CellAttachments, OneFileADashIsAnEmptyCell) {
    chooser.choose(a());
    const ФайлыДляЯчейки r = ВыбратьФайлДляЯчейки("-", false, eight);
    EXPECT_EQ(r.ячейка, a());
    EXPECT_TRUE(r.новыеСтроки.isEmpty());
    // A dash counts as empty, so the file replaces it without the question about overwriting.
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_EQ(status.currentStatus(), "Файл успешно выбран.");
    EXPECT_EQ(chooser.requests().first().title, "Выбрать файл с образом документа");
    // The folder of the chosen file is remembered as the last one used.
    EXPECT_EQ(ПапкаРастровПоследняя(), dir.path());
}

TEST_F(CellAttachments, SeveralFilesIntoOneCell) {
    struct Case {
        QString cell;
        std::optional<Answer> answer;
        QString expected;
    };
    // An empty cell raises no question. Otherwise Yes appends the files after a «|», No replaces
    // the old content with them, and Cancel leaves the cell as it was.
    const Case cases[] = {
        {"", std::nullopt, a() + "|" + b()},
        {"c", Answer::Yes, "c|" + a() + "|" + b()},
        {"c", Answer::No, a() + "|" + b()},
        {"c", Answer::Cancel, "c"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.expected.toStdString());
        // Cleared on each pass, so that the count of messages below covers one case only.
        prompter.clear();
        chooser.chooseMany({a(), b()});
        if (k.answer)
            prompter.answer(*k.answer);
        const ФайлыДляЯчейки r = ВыбратьФайлДляЯчейки(k.cell, true, three);
        EXPECT_EQ(r.ячейка, k.expected);
        EXPECT_TRUE(r.новыеСтроки.isEmpty());
        EXPECT_EQ(prompter.shown().size(), k.answer ? 1 : 0);
    }
    EXPECT_EQ(chooser.requests().first().title, "Выбрать файл изображения");
}

// Regression: one file a cell, answer No: the first chosen file was dropped.
TEST_F(CellAttachments, SeveralFilesOneACellGoIntoNewRows) {
    chooser.chooseMany({a(), b(), c()});
    ФайлыДляЯчейки r = ВыбратьФайлДляЯчейки("", false, eight);
    EXPECT_EQ(r.ячейка, a());
    EXPECT_EQ(r.новыеСтроки, (QStringList{b(), c()}));
    EXPECT_EQ(status.currentStatus(), "Файлы успешно выбраны.");

    chooser.chooseMany({a(), b()});
    prompter.answer(Answer::No);
    // With one file a cell, No means something else than in the shared cell above: the old content
    // stays and every chosen file, the first included, goes into a new row.
    r = ВыбратьФайлДляЯчейки("прежний", false, eight);
    EXPECT_EQ(prompter.texts().last(), "В эту строку уже был добавлен файл. Перезаписать?");
    EXPECT_EQ(r.ячейка, "прежний");
    EXPECT_EQ(r.новыеСтроки, (QStringList{a(), b()}));
}

TEST_F(CellAttachments, AMissingFileOrAForbiddenNameIsNamedAndSkipped) {
    const QString missing = dir.path() + "/нет.pdf";
    // This file is never created, so the message about its name does not depend on the file being
    // there.
    const QString bad = dir.path() + "/a?b.pdf";
    chooser.chooseMany({a(), missing, bad, b()});
    prompter.answer(Answer::Yes);
    const ФайлыДляЯчейки r = ВыбратьФайлДляЯчейки("c", true, three);
    EXPECT_EQ(r.ячейка, "c|" + a() + "|" + b());
    EXPECT_TRUE(prompter.texts().contains("Файл " + missing + " не найден."));
    EXPECT_TRUE(prompter.texts().contains("Обнаружен в имени файла " + bad + " недопустимый символ  ?"));

    // One file that vanished: nothing changes.
    prompter.clear();
    chooser.choose(missing);
    const ФайлыДляЯчейки one = ВыбратьФайлДляЯчейки("было", false, eight);
    EXPECT_EQ(one.ячейка, "было");
    EXPECT_FALSE(one.выбраны);
    // The exact list also shows that the question about overwriting «было» is not asked when the
    // only chosen file is missing.
    EXPECT_EQ(prompter.texts(), QStringList{"Файл не найден."});
    EXPECT_EQ(status.currentStatus(), "Файл не выбран.");

    chooser.cancel();
    EXPECT_EQ(ВыбратьФайлДляЯчейки("было", false, eight).ячейка, "было");
}

TEST_F(CellAttachments, ImagesAndFolders) {
    chooser.chooseMany({a(), b(), c()});
    prompter.answer(Answer::No);
    ФайлыДляЯчейки r = ВыбратьИзображениеДляЯчейки("старый");
    EXPECT_EQ(r.ячейка, "старый");
    EXPECT_EQ(r.новыеСтроки, (QStringList{a(), b(), c()}));
    // No answer is queued here: the cell is empty, so the first image goes straight into it and
    // the rest into new rows.
    chooser.chooseMany({a(), b()});
    r = ВыбратьИзображениеДляЯчейки("");
    EXPECT_EQ(r.ячейка, a());
    EXPECT_EQ(r.новыеСтроки, QStringList{b()});

    chooser.choose(dir.path());
    EXPECT_EQ(ВыбратьПапкуДляЯчейки("-"), dir.path());
    EXPECT_EQ(status.currentStatus(), "Папка успешно выбрана.");
    chooser.cancel();
    EXPECT_EQ(ВыбратьПапкуДляЯчейки("было"), "было");
    // A field starts in its own folder: the documents folder for МППутьДокументы.
    chooser.cancel();
    EXPECT_EQ(ВыбратьПапкуДляЯчейки("", "МППутьДокументы"), "");
    EXPECT_EQ(chooser.requests().last().folder, ПапкаПрограммы() + "/Документы");
    // Drops the question left by the image part above, so that the list compared below holds the
    // folder question alone.
    prompter.clear();
    chooser.choose(dir.path());
    prompter.answer(Answer::No);
    EXPECT_EQ(ВыбратьПапкуДляЯчейки("/было", "МППутьПлана"), "/было");
    EXPECT_EQ(prompter.texts(), QStringList{"В эту строку уже был добавлен файл или папка. Перезаписать?"});
}
