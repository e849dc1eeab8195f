// The export as the main window runs it: a long run shows a progress window whose "Отмена"
// stops it without writing; a document that cannot be written is only listed (no "Да"); the
// problem list of an incomplete plan is Russian throughout. Each test installs the commands'
// problem window as the main window does. With TESSERA_SCREENSHOTS set to a folder the windows
// are saved there as pictures.

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <memory>

#include "export/ExportFixture.h"

#include "export/widgets/ExportCommands.h"
#include "export/widgets/ProblemListDialog.h"
#include "platform/Paths.h"
#include "platform/ScriptedPrompter.h"
#include "support/DialogDriver.h"

namespace {

class ExportProgressTest : public ExportFixture {
protected:
    QStringList exported() const { return QDir(Paths::inDataRoot(ИменаПапок::Экспорт)).entryList(QDir::Files); }
    // Runs `answer` on the problem window once it is up (the run before it may take a while).
    void whenProblemWindowShows(std::function<void(ProblemListDialog*)> answer) {
        problemAnswer = std::make_unique<modal::Driver>();
        problemAnswer->on<ProblemListDialog>([answer = std::move(answer)](ProblemListDialog& dialog) {
            answer(&dialog);
            return true;
        });
    }
    static void save(QWidget* window, const QString& picture) {
        const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS");
        if (!folder.isEmpty())
            window->grab().save(QDir(folder).filePath(picture));
    }
    ScriptedPrompter prompter;
    RecordingStatusSink status;
    std::unique_ptr<modal::Driver> problemAnswer;
};

TEST_F(ExportProgressTest, ALongRunShowsItsProgressAndCancelStopsIt) {
    // A plan large enough to take more than a second: 200 plots of 500 points each.
    fillFormedPlots(1, false);
    for (int j = 1; j <= 200; ++j) {
        instance(РазделОбразуемыеУчастки, j);
        set(j, "ОУНомКадКвар", "50:20:0010101");
        set(j, "ОУНомерЗемУч", QStringLiteral(":ЗУ%1").arg(j));
        set(j, "ОУКодСК", "50.1");
        set(j, "ОУСистемаКоординат", "МСК-50, зона 1");
        set(j, "ОУКатегорияЗемель", "Земли населенных пунктов");
        set(j, "ОУПлощадьЗемУч", "1500");
        QList<QStringList> rows;
        for (int i = 0; i <= 500; ++i) {
            const double a = 2 * 3.14159265358979 * (i % 500) / 500;
            rows << QStringList{QStringLiteral("н%1").arg(i % 500 + 1),
                                QString::number(10000 + j * 500 + 100 * std::cos(a), 'f', 2),
                                QString::number(20000 + 100 * std::sin(a), 'f', 2), "0.10"};
        }
        table(j, "ОУТочкиЗемУч", rows);
    }
    ExportCommands commands(plan);
    const Service<ПоказЗамечаний>::Scope problemsShown(commands.problemWindow());
    // However fast the machine, the window shows at the first step of the run.
    commands.setProgressDelay(0);
    bool shown = false;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // A run that ended without its progress window offers its problems: close them, so the
        // test fails instead of waiting.
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            modal && !qobject_cast<QProgressDialog*>(modal))
            modal->reject();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(w); progress && progress->isVisible()) {
                shown = true;
                EXPECT_EQ(progress->windowTitle(), "Выгрузка в XML");
                save(progress, "export-progress.png");
                progress->cancel();
                poll.stop();
            }
    });
    poll.start();
    commands.выгрузить(0);
    poll.stop();
    EXPECT_TRUE(shown) << "no progress window was shown";
    EXPECT_TRUE(exported().isEmpty());
    EXPECT_TRUE(status.currentStatus().contains("выгрузка прервана")) << status.currentStatus().toStdString();
}

// A run whose progress window shows (as on a slow machine: at once here, whatever the machine)
// under a test's dialog driver that answers only the problem window: the driver lets the progress
// window run, and the document is written after «Да».
TEST_F(ExportProgressTest, ADriverOfTheProblemWindowLetsTheProgressWindowRun) {
    fillFormedPlots();
    set(1, "КИДата", "32.13.2024");
    ExportCommands commands(plan);
    const Service<ПоказЗамечаний>::Scope problemsShown(commands.problemWindow());
    commands.setProgressDelay(0);
    bool progressShown = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            progressShown = progressShown || (qobject_cast<QProgressDialog*>(w) && w->isVisible());
    });
    look.start(0);
    bool answered = false;
    modal::Driver driver;
    driver.on<ProblemListDialog>([&](ProblemListDialog& dialog) {
        answered = true;
        QTest::mouseClick(dialog.yesButton(), Qt::LeftButton);
        return true;
    });
    commands.выгрузить(0);
    look.stop();
    EXPECT_TRUE(progressShown) << "no progress window was shown";
    EXPECT_TRUE(answered);
    EXPECT_EQ(driver.kinds().join('|').toStdString(), "ProblemListDialog");
    EXPECT_EQ(exported().join('|').toStdString(), "GKUZU.xml") << status.currentStatus().toStdString();
}

TEST_F(ExportProgressTest, ADocumentThatCannotBeWrittenIsOnlyListed) {
    fillFormedPlots();
    set(1, "МПXMLКодировка", "KOI8-R");
    set(1, "КРЦель", "Цель №5");
    ExportCommands commands(plan);
    const Service<ПоказЗамечаний>::Scope problemsShown(commands.problemWindow());
    bool yesHidden = false;
    QString closeText;
    whenProblemWindowShows([&](ProblemListDialog* dialog) {
        yesHidden = !dialog->yesButton()->isVisible();
        closeText = dialog->noButton()->text();
        save(dialog, "export-problems-not-writable.png");
        QTest::mouseClick(dialog->noButton(), Qt::LeftButton);
    });
    commands.выгрузить(0);
    EXPECT_TRUE(yesHidden);
    EXPECT_EQ(closeText, "Закрыть");
    EXPECT_TRUE(exported().isEmpty());
}

TEST_F(ExportProgressTest, TheProblemsOfAnIncompletePlanAreRussian) {
    fillIncompletePlan();
    ExportCommands commands(plan);
    const Service<ПоказЗамечаний>::Scope problemsShown(commands.problemWindow());
    QStringList lines;
    whenProblemWindowShows([&](ProblemListDialog* dialog) {
        dialog->resize(900, 520);
        QApplication::processEvents();
        for (int i = 0; i < dialog->list()->count(); ++i)
            lines << dialog->list()->item(i)->text();
        save(dialog, "export-problems-incomplete-plan.png");
        QTest::mouseClick(dialog->noButton(), Qt::LeftButton);
    });
    commands.выгрузить(0);
    ASSERT_GE(lines.size(), 5);
    // Words of libxml2's English never reach the user.
    static const QRegularExpression english(
        "\\b(Element|element|expected|Expected|attribute|value|type|facet|not|is|valid|Missing|content)\\b");
    for (const QString& line : lines)
        EXPECT_FALSE(english.match(line).hasMatch()) << line.toStdString();
    EXPECT_TRUE(exported().isEmpty());
}

}  // namespace
