// A table of 2,000 and of 20,000 points copied in LibreOffice Writer (support/WriterTableCopy.h:
// 2.7 and 27 MB of HTML beside Writer's text of one cell a line), pasted by Ctrl+V into the formed
// plot's point table of the main window, one cell selected, as the user pastes: the size question
// (a real message box) answered «Да». Counters, each the window thread's own time (less its waits
// for a processor: EventLoopGaps.h): "to_window_ms" from the key to the first window the
// paste shows (the progress window «Чтение буфера обмена...», or the question where the reading
// ended before it was due), "to_question_ms" to the size question, "question_wait_ms" the longest
// wait of the window's events from the key to the question, "answer_wait_ms" the longest from the
// answer «Да» to the end of the paste (the events it leaves behind handled), "longest_wait_ms" the
// longest of the two, "progress" 1 where the progress window came, and "paste_ms" from the key to
// the end of the paste.
//
// On an X display (QT_QPA_PLATFORM=xcb, e.g. under xvfb-run) the copy is held by another program,
// as the office suite holds it after a copy (support/X11Display.h's owner, which hands a large one
// over in pieces of 256 KiB), and comes over the X server to the window system's clipboard; on the
// offscreen platform it is a clipboard kept in memory.
//
// Run by hand: build/bench/bench_TablePasteWindow, or on a display of its own:
//   QT_QPA_PLATFORM=xcb xvfb-run -a build/bench/bench_TablePasteWindow
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProgressDialog>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "WidgetBenchMain.h"

#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/MainWindow.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/Clipboard.h"
#include "platform/Service.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/DialogPrompter.h"
#include "platform/widgets/StatusBarSink.h"
#include "EventLoopGaps.h"
#include "support/SectionGrid.h"
#include "support/WriterTableCopy.h"
#include "support/X11Display.h"

namespace {

void PasteWriterTableInWindow(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const КопияТаблицыWriter copy = копияТаблицыWriter(rows);
    const bool x11 = QGuiApplication::platformName() == u"xcb";
    // A new plot's tab asks nothing (as the tests of the window set it).
    SettingsStore::setValue("User", "QNewPart", "0");
    DialogPrompter questions(QStringLiteral("Тессера: Межевой план"));
    const Service<Prompter>::Scope questionsInstalled(questions);
    // The program that holds the copy, for every paste of the run.
    std::unique_ptr<x11_test::ClipboardOwner> owner;
    if (x11) {
        owner = std::make_unique<x11_test::ClipboardOwner>(
            qgetenv("DISPLAY"),
            std::map<std::string, QByteArray>{{"UTF8_STRING", copy.текст.toUtf8()}, {"text/html", copy.html.toUtf8()}},
            256 << 10);
        if (!owner->owns()) {
            state.SkipWithError("the clipboard's owner did not take it");
            return;
        }
    }
    double toWindow = 0, toQuestion = 0, questionWait = 0, answerWait = 0, longest = 0, progress = 0, paste = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MainWindow window;
        window.resize(1300, 900);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        GridView* view =
            onscreen::showSectionGrid(window, QStringLiteral("ОбразуемыеУчастки"), QStringLiteral("ОУТочкиЗемУч"));
        if (!view) {
            state.SkipWithError("no point table");
            break;
        }
        TextGrid* grid = view->grid();
        grid->setRows(2);
        grid->row = grid->rowSel = 1;
        grid->col = grid->colSel = 1;
        view->setFocus();
        QApplication::processEvents();
        MemoryClipboard memory;
        std::optional<Service<Clipboard>::Scope> memoryInstalled;
        if (!x11)
            memoryInstalled.emplace(memory), memory.setTextAndHtml(copy.текст, copy.html);
        QApplication::processEvents();
        OwnClock clock;
        std::optional<qint64> windowAt, questionAt, longestAt;
        // The waits from the answer on, measured from the moment it was given.
        std::optional<EventLoopGaps> answered;
        bool progressShown = false;
        EventLoopGaps gaps([&] {
            QWidget* up = QApplication::activeModalWidget();
            if (!up)
                return;
            if (!windowAt)
                windowAt = clock.elapsed();
            if (qobject_cast<QProgressDialog*>(up))
                progressShown = true;
            if (auto* box = qobject_cast<QMessageBox*>(up); box && !questionAt) {
                questionAt = clock.elapsed();
                longestAt = gaps.longest();
                answered.emplace();
                box->button(QMessageBox::Yes)->click();
            }
        });
        state.ResumeTiming();
        clock.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        QApplication::sendEvent(view, &press);
        QApplication::sendEvent(view, &release);
        const qint64 done = clock.elapsed();
        // The events the paste left behind (the grid's layout and painting of its rows).
        QApplication::processEvents();
        const qint64 afterAnswer = answered ? answered->longest() : 0;
        state.PauseTiming();
        if (!questionAt || grid->rows() != rows + 1) {
            state.SkipWithError(("the table was not pasted after its question: " +
                                 std::to_string(grid->rows() - 1) + " rows, " +
                                 window.statusPanel().currentStatus().toStdString())
                                    .c_str());
            break;
        }
        toWindow += windowAt.value_or(0);
        toQuestion += questionAt.value_or(0);
        questionWait += longestAt.value_or(0);
        answerWait += afterAnswer;
        longest += std::max(longestAt.value_or(0), afterAnswer);
        progress += progressShown ? 1 : 0;
        paste += done;
        currentPlan().УстановитьПланИзменен(false);
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["to_window_ms"] = toWindow / n;
    state.counters["to_question_ms"] = toQuestion / n;
    state.counters["question_wait_ms"] = questionWait / n;
    state.counters["answer_wait_ms"] = answerWait / n;
    state.counters["longest_wait_ms"] = longest / n;
    state.counters["progress"] = progress / n;
    state.counters["paste_ms"] = paste / n;
    state.counters["x11"] = x11 ? 1 : 0;
}
BENCHMARK(PasteWriterTableInWindow)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
