// A text of one line pasted into the XML text editor over a one-line document already shown in
// display blocks (the paste of an extract copied from another program): 1, 4 and 20 MB without a
// line break, pasted by Ctrl+V. The paste lays the line out in display blocks as the opening lays
// out a long line, so that the first key after it is quick. Counters: "paste_ms" (the paste with the events it
// leaves, the window's own time), "paste_longest_wait_ms" (the longest wait of a timer of 20 ms
// while the paste goes on, less the window thread's waits for a processor: EventLoopGaps.h),
// "first_key_longest_wait_ms" (the same at the first key after the paste) and
// "undo_longest_wait_ms" (at the undo of the key and of the paste), beside "idle_longest_wait_ms",
// the same timer's longest wait while the window's thread has nothing to do but its events for as
// long, and "blocks" (the display blocks the paste made). Beside them, the same texts in lines of
// a parcel each (4 and 20 MB) pasted into a document of short lines.
//
// On an X display (QT_QPA_PLATFORM=xcb, e.g. under xvfb-run) the text is held by another program,
// as a text editor or a browser holds it after a copy (support/X11Display.h's owner, which hands
// a large one over in pieces of 256 KiB), and comes over the X server; on the offscreen platform
// it is the program's own clipboard.
//
// Run by hand: build/bench/bench_XmlEditorPaste, or on a display of its own:
//   QT_QPA_PLATFORM=xcb xvfb-run -a build/bench/bench_XmlEditorPaste
// Links: xmleditor_widgets
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QKeyEvent>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include <map>
#include <memory>
#include <string>

#include "WidgetBenchMain.h"

#include "EventLoopGaps.h"
#include "support/X11Display.h"
#include "xmleditor/widgets/XmlEditorWindow.h"
#include "xmleditor/widgets/XmlTextBox.h"

namespace {

QTemporaryDir* folder = nullptr;
QString documentPath;
QString shortLinesPath;

// A line of parcels as a registry extract writes them, of `characters`.
QString oneLine(qsizetype characters) {
    QString line;
    for (int n = 1; line.size() < characters; ++n)
        line += QStringLiteral("<Parcel CadastralNumber=\"77:01:0001001:%1\"><Name>Землепользование</Name>"
                               "<Ordinate X=\"%2\" Y=\"%3\" NumGeopoint=\"%1\"/></Parcel>")
                    .arg(n)
                    .arg(420000 + n * 0.37, 0, 'f', 2)
                    .arg(2245000 + n * 0.11, 0, 'f', 2);
    return line;
}

void prepare() {
    folder = new QTemporaryDir;
    documentPath = folder->filePath(QStringLiteral("KPT.xml"));
    QFile file(documentPath);
    if (file.open(QIODevice::WriteOnly))
        file.write(("<?xml version=\"1.0\" encoding=\"UTF-8\"?><KPT><Parcels>" + oneLine(20'000) + "</Parcels></KPT>")
                       .toUtf8());
    shortLinesPath = folder->filePath(QStringLiteral("short.xml"));
    QFile shortLines(shortLinesPath);
    if (shortLines.open(QIODevice::WriteOnly))
        shortLines.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KPT>\n<Parcels>\n</Parcels>\n</KPT>\n");
}

// The paste of `text` into the middle of the document at `path`, the figures in `state`'s counters.
void pasteInto(benchmark::State& state, const QString& path, const QString& text, bool inDisplayBlocks) {
    double paste = 0, pasteWait = 0, firstKey = 0, undoWait = 0, idle = 0, blocks = 0;
    const bool x11 = QGuiApplication::platformName() == u"xcb";
    // The program that holds the copy, for every paste of the run.
    std::unique_ptr<x11_test::ClipboardOwner> owner;
    if (x11) {
        owner = std::make_unique<x11_test::ClipboardOwner>(
            qgetenv("DISPLAY"), std::map<std::string, QByteArray>{{"UTF8_STRING", text.toUtf8()}}, 256 << 10);
        if (!owner->owns()) {
            state.SkipWithError("the clipboard's owner did not take it");
            return;
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        XmlEditorWindow window;
        window.show();
        if (!window.ОткрытьФайл(path) || window.textBox()->hasContinuations() != inDisplayBlocks)
            state.SkipWithError("the document was not opened as it is meant to be");
        QCoreApplication::processEvents();
        XmlTextBox* box = window.textBox();
        box->setFocus();
        QTextCursor middle(box->document()->findBlockByNumber(box->document()->blockCount() / 2));
        box->setTextCursor(middle);
        if (!x11)
            QApplication::clipboard()->setText(text);
        const int before = box->document()->blockCount();
        const QString original = box->текст();
        state.ResumeTiming();
        {
            const EventLoopGaps pasting;
            OwnClock clock;
            clock.start();
            // Ctrl+V, as the user pastes.
            QKeyEvent pressV(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
            QKeyEvent releaseV(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
            QApplication::sendEvent(box, &pressV);
            QApplication::sendEvent(box, &releaseV);
            QCoreApplication::processEvents();
            paste = std::max<double>(paste, clock.elapsed());
            pasteWait = std::max<double>(pasteWait, pasting.longest());
        }
        state.PauseTiming();
        blocks = box->document()->blockCount() - before;
        const EventLoopGaps gaps;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(box, &press);
        QCoreApplication::processEvents();
        firstKey = std::max<double>(firstKey, gaps.longest());
        idle = std::max<double>(idle, idleLongestWait(200));
        if (box->текст().size() < text.size())
            state.SkipWithError("the paste did not reach the text");
        {
            const EventLoopGaps undoing;
            box->undo();
            box->undo();
            QCoreApplication::processEvents();
            undoWait = std::max<double>(undoWait, undoing.longest());
        }
        if (box->текст() != original)
            state.SkipWithError("the undo did not take the paste back");
        state.ResumeTiming();
    }
    state.counters["paste_ms"] = paste;
    state.counters["paste_longest_wait_ms"] = pasteWait;
    state.counters["undo_longest_wait_ms"] = undoWait;
    state.counters["first_key_longest_wait_ms"] = firstKey;
    state.counters["idle_longest_wait_ms"] = idle;
    state.counters["blocks"] = blocks;
    state.counters["x11"] = x11 ? 1 : 0;
}

void PasteOneLine(benchmark::State& state) {
    pasteInto(state, documentPath, oneLine(state.range(0) * 1'000'000), true);
}
BENCHMARK(PasteOneLine)->Arg(1)->Arg(4)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// The same text in lines of a parcel each, pasted into a document of short lines.
void PasteManyLines(benchmark::State& state) {
    QString text = oneLine(state.range(0) * 1'000'000);
    text.replace(QStringLiteral("</Parcel>"), QStringLiteral("</Parcel>\n"));
    pasteInto(state, shortLinesPath, text, false);
}
BENCHMARK(PasteManyLines)->Arg(4)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv, prepare); }
