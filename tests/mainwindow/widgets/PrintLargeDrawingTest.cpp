#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTimer>

#include "LargeDrawingInViewer.h"
#include "editor/widgets/CommandBar.h"
#include "planfile/PlanWriter.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/ScriptedShell.h"
#include "platform/StatusSink.h"
#include "support/DialogDriver.h"
#include "support/EventLoopTurns.h"
#include "support/ModalWindows.h"
#include "support/Screenshots.h"

namespace {

// The drawing of plots printed through Writer from its tab ("Печать текущего раздела в
// Writer"), its point table filled with many named points, the real question and progress
// windows answered as the engineer answers them.
class PrintLargeDrawing : public ViewerLargeDrawing {
protected:
    void SetUp() override {
        ViewerLargeDrawing::SetUp();
        QDir(папка()).removeRecursively();
    }
    static QString папка() { return Paths::join(ПапкаПрограммы(), "Документы"); }
    // The plan's file as the program would write it now.
    QByteArray байтыПлана() const {
        return CodePage::encode(ЗаписьПлана::ТекстПлана(window->planEnvironment())).value_or(QByteArray());
    }
    // The print of the tab shown, «Да» to its question (every box's text kept in `вопросы`);
    // `прогресс` answers the progress window each time it shows (its text kept in `ход`). Waits
    // until the print has ended.
    void напечатать(const std::function<void(QProgressDialog&)>& прогресс = {}) {
        modal::Driver driver(
            [&](QWidget* up) {
                if (auto* box = qobject_cast<QMessageBox*>(up)) {
                    вопросы << box->text();
                    // The question's «Да», the report's «ОК» (written in Cyrillic).
                    if (!modal::click(box, "Да"))
                        modal::click(box, "ОК");
                    return false;
                }
                if (auto* progress = qobject_cast<QProgressDialog*>(up)) {
                    ход << progress->windowTitle() + ": " + progress->labelText();
                    if (!screenshotFolder().isEmpty())
                        progress->grab().save(screenshotFolder() + QStringLiteral("/print-progress.png"));
                    if (прогресс)
                        прогресс(*progress);
                    return false;
                }
                up->close();
                return false;
            },
            modal::Progress::Answered);
        window->commandTable().item("PrintOneOO")->trigger();
        EXPECT_TRUE(modal::settle(driver, 600000));
    }

    RealDialogs dialogs;
    RecordingDocumentOpener opener;
    QStringList вопросы, ход;
};

}  // namespace

// A drawing of 3,000 named points printed: its picture is drawn off the window's thread while a
// progress window says so. The other threads spend more than twice the window's thread's
// processor time drawing it, the window's thread answers between turns of its events, and the
// document with its picture is written and opened; the report of its crowded labels names
// thirty a list and counts the rest (a box naming thousands took the window's thread a quarter
// of a second to lay out).
TEST_F(PrintLargeDrawing, ThePictureIsDrawnOffTheWindowsThreadWhileAProgressWindowSaysSo) {
    заполнитьЧертеж(300);
    auto turns = std::make_unique<EventLoopTurns>();
    напечатать();
    const qint64 stretch = turns->longestStretchMs(), others = turns->othersMs(), own = turns->ownMs();
    turns.reset();
    ASSERT_EQ(вопросы.value(0), "Печатать текущий раздел в Writer (LibreOffice)?");
    ASSERT_EQ(opener.opened().size(), 1) << вопросы.join("\n").toStdString();
    EXPECT_EQ(ход, QStringList{"Печать: Рисуется чертеж раздела «Чертеж земельных участков и их частей» для печати..."});
    // The picture is the print's largest work: drawn on the window's thread it would leave the
    // others next to nothing. What stays on the window's thread is the document's own text and
    // its package, written between turns of its events.
    EXPECT_GT(others, 2 * own) << "the print took the window's thread " << own
                               << " ms of its processor and the other threads " << others << " ms";
    EXPECT_LT(stretch, EventLoopTurns::kAnsweringMs)
        << "the print held the window's thread " << stretch << " ms of its processor between two turns of its events";
    // The report names the first thirty of a crowd of labels that do not read and counts the rest.
    ASSERT_EQ(вопросы.size(), 2);
    EXPECT_TRUE(вопросы[1].contains("При печати есть замечания:")) << вопросы[1].toStdString();
    EXPECT_TRUE(вопросы[1].contains(QRegularExpression("» и еще \\d+"))) << вопросы[1].toStdString();
    static const QRegularExpression crowd("(«[^«»]*»(, «[^«»]*»){30,})");
    EXPECT_FALSE(вопросы[1].contains(crowd)) << вопросы[1].toStdString();
}

// «Отмена» of the progress window, pressed by a timer while the picture is drawn: the print ends
// with nothing written or opened, the status line says so, and the plan is byte for byte the plan
// it was, its print flags and its changed mark too.
TEST_F(PrintLargeDrawing, CancelLeavesThePlanAsItWasAndWritesNothing) {
    заполнитьЧертеж(300);
    const QByteArray before = байтыПлана();
    ASSERT_FALSE(before.isEmpty());
    напечатать([](QProgressDialog& progress) {
        QTimer::singleShot(0, &progress, [&progress] { modal::click(modal::button(&progress, "Отмена")); });
    });
    EXPECT_EQ(ход.size(), 1);
    EXPECT_TRUE(opener.opened().isEmpty());
    EXPECT_TRUE(QDir(папка()).entryList(QDir::Files).isEmpty()) << QDir(папка()).entryList(QDir::Files).join(", ").toStdString();
    EXPECT_EQ(statusSink().currentStatus(), "Печать отменена.");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(currentPlan().ПланИзменен());
    EXPECT_EQ(байтыПлана(), before);
    // Printed again, the drawing prints.
    ход.clear();
    напечатать();
    EXPECT_EQ(ход.size(), 1);
    EXPECT_EQ(opener.opened().size(), 1);
}
