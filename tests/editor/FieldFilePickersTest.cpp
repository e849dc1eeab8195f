/*
 * Runs the pickers for files, images, XML, ZIP packages and colours with scripted dialogs, and
 * checks what reaches the plan field, the status line and the message boxes. A test queues the
 * dialog's answer, calls the picker and then reads the recorded request for title, filter and
 * starting folder. Much of it concerns that starting folder, which depends on the field's text, on
 * the folder remembered from an earlier choice, on a setting and on a default below the program
 * folder.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QDir>

#include "app/Globals.h"
#include "app/UserFolders.h"
#include "editor/FieldFilePickers.h"
#include "plan/PlanDocument.h"
#include "platform/ColourChooser.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"
#include "platform/TextFile.h"
#include "support/QtPrinters.h"

namespace {

class FieldFilePickers : public testing::Test {
protected:
    // The remembered folders are shared by the whole process and are emptied first, or one test's
    // choice would decide where the next one starts. The work sits in SetUp because ASSERT macros
    // cannot be used in a constructor.
    void SetUp() override {
        папкиПользователя() = {};
        program = ПапкаПрограммы();
        for (const char* sub : {"Растры/Старые", "Экспорт", "Выгрузка", "Другая", "Документы"})
            ASSERT_TRUE(QDir(program).mkpath(QString::fromUtf8(sub)));
        // Creating the value does not mark the plan as changed; the cancel and refusal tests rely
        // on this when they expect ПланИзменен to be false.
        plan.createValue(field, "было");
    }
    // Creates a real file, since a picker may refuse a name that does not exist. The folder has to
    // be there already. EXPECT is used because ASSERT cannot return from a function with a result.
    QString file(const QString& relative) {
        const QString path = program + u'/' + relative;
        EXPECT_TRUE(TextFile::writeAll(path, "x"));
        return path;
    }

    // The pickers get none of these as arguments; the scripted objects take effect by existing, so
    // they have to live as long as the test.
    ScriptedPrompter prompter;
    RecordingStatusSink status;
    ScriptedFileChooser chooser;
    PlanDocument plan;
    QString program;
    const int field = 5;
};

}  // namespace

TEST_F(FieldFilePickers, ACancelKeepsTheFieldAndShowsOnlyTheCancelStatus) {
    const struct {
        std::function<void()> pick;
        const char* status;
    } cases[] = {
        {[&] { ВыбратьФайлКладр(plan, field); }, "Файл не выбран."},
        {[&] { ВыбратьФайлXML(plan, field, {}); }, "Файл не выбран."},
        {[&] { ВыбратьИзображениеПоля(plan, field, true); }, "Изображение не вставлено."},
    };
    for (const auto& c : cases) {
        // Set anew for each picker, so that a change of the working directory by one of them shows
        // in its own case. The comparison uses the canonical path because the temporary folder may
        // be a symbolic link.
        QDir::setCurrent(QDir::tempPath());
        // The answer must be queued before the call, as the picker asks for it while it runs.
        chooser.cancel();
        c.pick();
        EXPECT_EQ(plan.value(field), "было");
        EXPECT_FALSE(plan.ПланИзменен());
        EXPECT_EQ(status.currentStatus(), QString::fromUtf8(c.status));
        EXPECT_TRUE(prompter.shown().isEmpty());
        EXPECT_EQ(QDir::currentPath(), QDir(QDir::tempPath()).canonicalPath());
    }
}

TEST_F(FieldFilePickers, TheDialogsOpenWithTheirTitlesFiltersAndNames) {
    plan.setValue(field, "/нет/такой/Кладр.mdb");
    chooser.cancel();
    ВыбратьФайлКладр(plan, field);
    chooser.cancel();
    ВыбратьИзображениеПоля(plan, field, true);
    ASSERT_EQ(chooser.requests().size(), 2);
    EXPECT_EQ(chooser.requests()[0].title, "Выберите файл");
    // The KLADR picker splits the field's path into folder and name and passes the folder on
    // although it does not exist; the image picker, given the same text, replaces it.
    EXPECT_EQ(chooser.requests()[0].folder, "/нет/такой");
    EXPECT_EQ(chooser.requests()[0].startName, "Кладр.mdb");
    // Filters are counted from 1, so 2 is the *.mdb entry of the two in the filter string.
    EXPECT_EQ(chooser.requests()[0].filterIndex, 2);
    EXPECT_EQ(chooser.requests()[0].filter, "Все файлы (*.*);;Файл базы данных *.mdb (*.mdb)");
    EXPECT_EQ(chooser.requests()[1].title, "Выбрать образ документа");
    EXPECT_EQ(chooser.requests()[1].filterIndex, 1);
    // A path whose folder is gone: the printed documents' folder, where the print puts the PDFs.
    EXPECT_EQ(chooser.requests()[1].folder, program + "/Документы");
    EXPECT_TRUE(папкиПользователя().ПапкаXMLПоследняя.isEmpty()) << "the KLADR picker remembers no folder";
}

// The document's image (the drawing's PDF): «Обзор...» opens where the print wrote the PDFs, or
// in the folder of the file chosen before.
TEST_F(FieldFilePickers, TheDocumentImageStartsWhereThePrintedPdfsAre) {
    const QString pdf = file("Документы/План Чертеж.pdf");
    // An empty field starts in Документы, a full path in its own folder even though no such file
    // exists there, and a bare name in the rasters folder, because that is what a bare name refers
    // to.
    const struct {
        QString value;
        QString folder;
    } cases[] = {{"", program + "/Документы"},
                 {program + "/Другая/Чертеж.pdf", program + "/Другая"},
                 {"Чертеж.pdf", program + "/Растры"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        // Set to a folder that none of the cases expects, so using the remembered rasters folder
        // here would fail the test.
        папкиПользователя().ПапкаРастровПоследняя = program + "/Растры/Старые";
        plan.setValue(field, c.value);
        chooser.cancel();
        ВыбратьИзображениеПоля(plan, field, true);
        EXPECT_EQ(chooser.requests().last().folder, c.folder);
    }
    chooser.choose(pdf);
    plan.setValue(field, "");
    ВыбратьИзображениеПоля(plan, field, true);
    // The full path is stored, as the file does not lie in the rasters folder.
    EXPECT_EQ(plan.value(field), pdf);
}

TEST_F(FieldFilePickers, APictureInTheRastersFolderItselfGoesByItsName) {
    // The same file name exists in three folders. Only the one directly in Растры may be stored
    // bare; for the others a bare name would point to the wrong picture.
    const struct {
        QString path;
        QString value;
    } cases[] = {
        {file("Растры/План.png"), "План.png"},
        {file("Растры/Старые/План.png"), program + "/Растры/Старые/План.png"},
        {file("Другая/План.png"), program + "/Другая/План.png"},
    };
    for (const auto& c : cases) {
        // A filled field would bring up the question about replacing the picture, for which no
        // answer is queued here.
        plan.setValue(field, "");
        chooser.choose(c.path);
        ВыбратьИзображениеПоля(plan, field, false);
        EXPECT_EQ(plan.value(field), c.value);
        EXPECT_EQ(status.currentStatus(), "Файл изображения успешно выбран.");
        EXPECT_EQ(chooser.requests().last().title, "Вставить изображение");
        EXPECT_EQ(chooser.requests().last().filterIndex, 2);
    }
    EXPECT_TRUE(plan.ПланИзменен());
    // The folder of the last choice is remembered even when it lies outside the rasters folder.
    EXPECT_EQ(папкиПользователя().ПапкаРастровПоследняя, program + "/Другая");
}

TEST_F(FieldFilePickers, ANewPictureAsksFirstAndNoChangesNothing) {
    plan.setValue(field, "План.png");
    prompter.answer(Answer::No);
    ВыбратьИзображениеПоля(plan, field, false);
    EXPECT_EQ(prompter.texts(), QStringList{ВопросЗаменыРастра});
    // The question comes before the dialog: after No the chooser is not opened and no status is
    // written.
    EXPECT_TRUE(chooser.requests().isEmpty());
    EXPECT_TRUE(status.texts().isEmpty());
    EXPECT_EQ(plan.value(field), "План.png");

    // Yes starts in the rasters folder for a bare name; the document image never asks.
    prompter.answer(Answer::Yes);
    chooser.cancel();
    ВыбратьИзображениеПоля(plan, field, false);
    EXPECT_EQ(chooser.requests().last().folder, program + "/Растры");
    chooser.cancel();
    ВыбратьИзображениеПоля(plan, field, true);
    // Two of the three calls passed false and asked; the third passed true and added no question.
    EXPECT_EQ(prompter.texts().size(), 2) << "the document image never asks";
    EXPECT_EQ(plan.value(field), "План.png");
}

TEST_F(FieldFilePickers, TheXmlPickerStartsByItsRules) {
    // The cases go down the order of preference: the folder of the field's text, even if missing;
    // the remembered folder, if it exists; the setting, absolute or relative to the program
    // folder, if it exists; and finally Экспорт.
    const struct {
        QString text, remembered, setting, start;
    } cases[] = {
        {"/где-то/Файл.xml", program + "/Другая", "", "/где-то"},
        {"", program + "/Другая", "Выгрузка", program + "/Другая"},
        {"", "/нет/такой", "Выгрузка", program + "/Выгрузка"},
        {"", "", program + "/Другая", program + "/Другая"},
        {"", "", "Нет такой", program + "/Экспорт"},
        {"", "", "", program + "/Экспорт"},
    };
    for (const auto& c : cases) {
        plan.setValue(field, c.text);
        // Assigned for each case, because the picker overwrites it with the starting folder even
        // when the dialog is cancelled.
        папкиПользователя().ПапкаXMLПоследняя = c.remembered;
        chooser.cancel();
        ВыбратьФайлXML(plan, field, c.setting);
        EXPECT_EQ(chooser.requests().last().folder, c.start) << c.setting.toStdString();
        EXPECT_EQ(папкиПользователя().ПапкаXMLПоследняя, c.start);
    }
}

TEST_F(FieldFilePickers, RefusedNamesKeepTheFieldAndSayWhy) {
    const QString chosen = program + "/Выгрузка/Нет.xml";
    // A name of spaces counts as no choice. A forbidden character is reported instead of the
    // missing file, although a?b.xml does not exist either, so the characters are checked first.
    const struct {
        QString name;
        QStringList boxes;
    } cases[] = {
        {"  ", {"Файл не выбран."}},
        {program + "/Выгрузка/a?b.xml", {"Обнаружен недопустимый символ в имени файла ?"}},
        {chosen, {"Файл не существует."}},
    };
    for (const auto& c : cases) {
        prompter.clear();
        // Cleared before each pick, so the folder found after the loop was put there by the last
        // refused choice.
        папкиПользователя().ПапкаXMLПоследняя.clear();
        chooser.choose(c.name);
        ВыбратьФайлXML(plan, field, {});
        EXPECT_EQ(plan.value(field), "было");
        EXPECT_EQ(prompter.texts(), c.boxes);
        EXPECT_EQ(status.currentStatus(), "Файл не выбран.");
    }
    EXPECT_EQ(папкиПользователя().ПапкаXMLПоследняя, program + "/Выгрузка") << "remembered before the checks";
    EXPECT_FALSE(plan.ПланИзменен());

    const QString good = file("Выгрузка/Да.xml");
    chooser.choose(good);
    ВыбратьФайлXML(plan, field, {});
    EXPECT_EQ(plan.value(field), good);
    EXPECT_EQ(status.currentStatus(), "XML-файл успешно выбран.");
}

TEST_F(FieldFilePickers, TheColourIsWrittenAsADecimalNumber) {
    ScriptedColourChooser colours;
    // 255 + 65536 * 16 = 255 + 1048576 = 1048831, the text expected in the field.
    colours.choose(255 + 65536 * 16);
    plan.setValue(field, "12");
    ВыбратьЦветПоля(plan, field);
    EXPECT_EQ(plan.value(field), "1048831");
    colours.cancel();
    ВыбратьЦветПоля(plan, field);
    // After a cancel the earlier colour stays; only the status changes.
    EXPECT_EQ(plan.value(field), "1048831");
    EXPECT_EQ(status.currentStatus(), "Цвет не был выбран.");
    EXPECT_EQ(colours.requests(), 2);
}

TEST_F(FieldFilePickers, TheZipPackageStartsInTheArchiveFolderAndSaysHowTheChoiceWent) {
    ASSERT_TRUE(QDir(program).mkpath("Пакеты"));
    plan.createValue(field, "");
    // A cancel: the status only, no box, the field unchanged.
    chooser.cancel();
    // The spaces around the folder name are dropped before it is looked up.
    ВыбратьZIPАрхив(plan, field, " Пакеты ");
    EXPECT_EQ(status.texts(), (QStringList{"Выберите ZIP-архив...", "ZIP-архив не выбран."}));
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_EQ(plan.value(field), "");
    ASSERT_EQ(chooser.requests().size(), 1);
    // A relative archive folder is taken under the program folder.
    EXPECT_EQ(chooser.requests()[0].folder, program + "/Пакеты");
    EXPECT_EQ(chooser.requests()[0].title, "Выберите ZIP-архив");
    EXPECT_EQ(chooser.requests()[0].filterIndex, 2);
    EXPECT_EQ(chooser.requests()[0].filter, "Все файлы (*.*);;ZIP-файл (*.zip)");
    // The starting folder is remembered although the dialog was cancelled.
    EXPECT_EQ(папкиПользователя().ПапкаZIPПоследняя, program + "/Пакеты");

    // Status and box are listed separately because they differ: a missing package has its own box
    // text but the general status, and a forbidden character gives the status about a file instead
    // of an archive.
    const struct {
        QString chosen;
        QStringList statuses;
        QString box;
    } refusals[] = {
        {"  ", {"ZIP-архив не выбран."}, "ZIP-архив не выбран."},
        {program + "/нет.zip", {"ZIP-архив не выбран."}, "ZIP-архив не существует."},
        {program + "/a?b.zip", {"Файл не выбран."}, "Обнаружен недопустимый символ в имени файла ?"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.chosen.toStdString());
        // The picker first writes its prompt status, as seen above, so mid(before + 1) skips that
        // one and leaves the statuses that tell the outcome.
        const qsizetype before = status.texts().size();
        prompter.clear();
        chooser.choose(r.chosen);
        ВыбратьZIPАрхив(plan, field, {});
        EXPECT_EQ(status.texts().mid(before + 1), r.statuses);
        ASSERT_EQ(prompter.shown().size(), 1);
        EXPECT_EQ(prompter.shown()[0].text, r.box);
        EXPECT_EQ(plan.value(field), "");
    }
    // A package that exists: the field, and the next choice starts in its folder.
    const QString zip = file("Другая/План.zip");
    chooser.choose(zip);
    ВыбратьZIPАрхив(plan, field, {});
    EXPECT_EQ(plan.value(field), zip);
    EXPECT_EQ(status.currentStatus(), "ZIP-архив успешно выбран.");
    EXPECT_EQ(папкиПользователя().ПапкаZIPПоследняя, program + "/Другая");
    chooser.cancel();
    // The folder Пакеты exists, yet the folder of the package already chosen goes first, and its
    // name is offered as the starting name.
    ВыбратьZIPАрхив(plan, field, "Пакеты");
    EXPECT_EQ(chooser.requests().last().folder, program + "/Другая");
    EXPECT_EQ(chooser.requests().last().startName, "План.zip");
}

TEST_F(FieldFilePickers, WithoutAnArchiveFolderTheZipChoiceStartsInTheLastOrTheArchive) {
    plan.createValue(field, "");
    // The folder passed in does not exist, so the remembered one is used as long as it exists
    // itself.
    папкиПользователя().ПапкаZIPПоследняя = program + "/Выгрузка";
    chooser.cancel();
    ВыбратьZIPАрхив(plan, field, "Нет такой");
    EXPECT_EQ(chooser.requests().last().folder, program + "/Выгрузка");
    // With the remembered folder gone as well, the start falls back to Архив below the program
    // folder, which SetUp does not create.
    папкиПользователя().ПапкаZIPПоследняя = "/нет/такой";
    chooser.cancel();
    ВыбратьZIPАрхив(plan, field, {});
    EXPECT_EQ(chooser.requests().last().folder, program + "/Архив");
}
