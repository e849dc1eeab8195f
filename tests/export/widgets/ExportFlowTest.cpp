// The export as a user meets it: the problem window lists what to put right and asks
// whether to write the file anyway (No by default, nothing written), Yes writes the file into
// "Экспорт"; a well-filled plan is written without a window. With TESSERA_SCREENSHOTS set to
// a folder the problem window is saved there as a picture.

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QObject>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

#include "export/ExportFixture.h"
#include "support/DialogDriver.h"
#include "support/HeldService.h"

#include "export/DocumentExport.h"
#include "export/widgets/ProblemListDialog.h"
#include "platform/Paths.h"
#include "platform/ScriptedPrompter.h"

namespace {

class ExportFlowTest : public ExportFixture {
protected:
    void SetUp() override {
        ExportFixture::SetUp();
        windowInstalled.install(window);
        exporter.setGuidSource([] { return QStringLiteral("0c4c3d2e-1111-4222-8333-944455556666"); });
    }
    void TearDown() override {
        windowInstalled.reset();
        ExportFixture::TearDown();
    }
    // Answers the problem window when it comes up: Yes or No, noting what it showed. An answer
    // that no window took goes with its case, never to the window of a later one.
    void answerWindow(bool yes, const QString& picture) {
        answers = std::make_unique<modal::Driver>();
        answers->on<ProblemListDialog>([this, yes, picture](ProblemListDialog& answered) {
            ProblemListDialog* dialog = &answered;
            shownProblems = dialog->problemCount();
            noIsDefault = dialog->noButton()->isDefault();
            const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS");
            if (!folder.isEmpty())
                dialog->grab().save(QDir(folder).filePath(picture));
            QTest::mouseClick(yes ? dialog->yesButton() : dialog->noButton(), Qt::LeftButton);
            return true;
        });
    }
    QStringList exported() const { return QDir(Paths::inDataRoot(ИменаПапок::Экспорт)).entryList(QDir::Files); }

    DialogProblemList window;
    HeldService<Service<ПоказЗамечаний>> windowInstalled;
    ScriptedPrompter prompter;
    RecordingStatusSink status;
    ВыгрузкаДокументов exporter{plan};
    int shownProblems = -1;
    bool noIsDefault = false;
    std::unique_ptr<modal::Driver> answers;
};

TEST_F(ExportFlowTest, NewPlanShowsTheListAndNoWritesNothing) {
    answerWindow(false, "export-problems-new-plan.png");
    экспортXMLvibor(0, exporter);
    EXPECT_GT(shownProblems, 5);
    EXPECT_TRUE(noIsDefault);
    EXPECT_TRUE(exported().isEmpty());
    EXPECT_TRUE(status.currentStatus().endsWith("не записан."));
}

TEST_F(ExportFlowTest, YesWritesTheFileIntoExport) {
    fillFormedPlots();
    set(1, "КИДата", "32.13.2024");
    answerWindow(true, "export-problems-one.png");
    экспортXMLvibor(0, exporter);
    EXPECT_EQ(shownProblems, 1);
    EXPECT_EQ(exported(), QStringList{"GKUZU.xml"});
    EXPECT_TRUE(status.currentStatus().contains(Paths::inDataRoot(ИменаПапок::Экспорт)));
}

TEST_F(ExportFlowTest, WellFilledPlanGoesStraightToTheFile) {
    fillFormedPlots();
    answerWindow(false, "unexpected.png");
    экспортXMLvibor(0, exporter);
    EXPECT_EQ(shownProblems, -1);
    EXPECT_EQ(exported(), QStringList{"GKUZU.xml"});
    EXPECT_TRUE(prompter.shown().isEmpty());
}

}  // namespace

namespace {

// "Перейти к полю": offered for a problem that names its place, it closes the window without
// writing and hands the place on; a problem without a place offers no jump, and without a way
// to the plan's places the button is not shown.
TEST_F(ExportFlowTest, GoToFieldHandsThePlaceOnAndWritesNothing) {
    std::vector<ExportOrigin> went;
    window.setJump([&went](const ExportOrigin& place) { went.push_back(place); });
    const int d = field("КИДата");
    const std::vector<ExportProblem> problems{{{}, "не заполнены сведения «Пакет информации»"},
                                              {{РазделТитульныйЛист, 1, d}, "не является датой"}};
    bool placeless = true, hidden = true;
    auto driver = std::make_unique<modal::Driver>();
    driver->on<ProblemListDialog>([&](ProblemListDialog& answered) {
        ProblemListDialog* dialog = &answered;
        hidden = !dialog->goButton()->isVisible();
        dialog->list()->setCurrentRow(0);
        placeless = !dialog->goButton()->isEnabled();
        dialog->list()->setCurrentRow(1);
        QTest::mouseClick(dialog->goButton(), Qt::LeftButton);
        return true;
    });
    EXPECT_FALSE(window.записатьНесмотряНаОшибки("Документ", problems));
    EXPECT_FALSE(hidden);
    EXPECT_TRUE(placeless);
    ASSERT_EQ(went.size(), 1u);
    EXPECT_EQ(went.front().field, d);
    EXPECT_EQ(went.front().section, РазделТитульныйЛист);

    // No: nothing handed on.
    answerWindow(false, "export-problems-no.png");
    EXPECT_FALSE(window.записатьНесмотряНаОшибки("Документ", problems));
    EXPECT_EQ(went.size(), 1u);

    // Without a way to the places.
    window.setJump({});
    driver = std::make_unique<modal::Driver>();
    driver->on<ProblemListDialog>([&](ProblemListDialog& answered) {
        ProblemListDialog* dialog = &answered;
        hidden = !dialog->goButton()->isVisible();
        QTest::mouseClick(dialog->noButton(), Qt::LeftButton);
        return true;
    });
    EXPECT_FALSE(window.записатьНесмотряНаОшибки("Документ", problems));
    EXPECT_TRUE(hidden);
}

}  // namespace

// A file the document names that is not on disk is no fault of the schema: in the window it
// stands after the schema's problems under a line of its own, which cannot be chosen; a list of
// such files alone says so in its heading; the text form keeps the same order and line.
TEST(ProblemListOfFiles, MissingFilesStandUnderTheirOwnHeading) {
    ExportProblem file{{}, QStringLiteral("приложенный файл «/x/Чертеж.pdf» не найден")};
    file.нетФайла = true;
    const ExportProblem schema{{}, QStringLiteral("не заполнено обязательное поле")};
    const std::vector<ExportProblem> mixed{file, schema};
    const QString title = QStringLiteral("Электронный документ межевого плана");
    ProblemListDialog dialog(заголовокЗамечаний(title, mixed), mixed);
    ASSERT_EQ(dialog.list()->count(), 3);
    EXPECT_EQ(dialog.problemCount(), 2);
    EXPECT_TRUE(dialog.list()->item(0)->text().endsWith(schema.text)) << dialog.list()->item(0)->text().toStdString();
    EXPECT_EQ(dialog.list()->item(1)->text(), "Приложенные файлы не найдены на диске:");
    EXPECT_FALSE(dialog.list()->item(1)->flags() & Qt::ItemIsSelectable);
    EXPECT_TRUE(dialog.list()->item(2)->text().endsWith(file.text)) << dialog.list()->item(2)->text().toStdString();
    dialog.list()->setCurrentRow(1);
    EXPECT_FALSE(dialog.goButton()->isEnabled());

    EXPECT_EQ(заголовокЗамечаний(title, mixed), title + " не соответствует схеме. Исправьте в плане:");
    EXPECT_EQ(заголовокЗамечаний(title, {file}), title + " называет файлы, которых нет на диске. Исправьте в плане:");
    // A value of the plan the file cannot take (the folder of the attachments) is the value's fault.
    ExportProblem value{{}, QStringLiteral("Недопустимое имя вложенной папки в ZIP-архиве \"../Сканы\"")};
    value.значение = true;
    EXPECT_EQ(заголовокЗамечаний(title, {value, file}),
              title + " не может быть записан: значения полей недопустимы. Исправьте в плане:");
    EXPECT_EQ(заголовокЗамечаний(title, {value, schema}),
              title + " не может быть записан: значения полей недопустимы, и он не соответствует схеме. Исправьте в "
                      "плане:");
    const QStringList lines = problemListText(mixed).split("\r\n");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(schema.text));
    EXPECT_EQ(lines[1], "Приложенные файлы не найдены на диске:");
    EXPECT_TRUE(lines[2].endsWith(file.text));
}
