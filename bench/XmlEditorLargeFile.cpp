// The XML text editor over an electronic document of 20 MB: opening it into the window (read on
// a thread of its own, laid out a slice at a time, coloured) and saving it after a change, each
// in turn with its floor, reading the same bytes and decoding them from UTF-8. Counters: the
// figures and their ratios (FloorPairs.h), and "longest_wait_ms", the longest time the window's
// thread left a timer of 20 ms waiting during an opening (the goal: under 500).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>

#include "FloorPairs.h"
#include "WidgetBenchMain.h"

#include "xmleditor/widgets/XmlEditorWindow.h"

namespace {

QString documentPath;

// Points of a plan's boundary, one element a line, until the document holds 20 MB.
void writeDocument() {
    static QTemporaryDir dir;
    QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<MP Version=\"08\">\r\n";
    for (int n = 1; bytes.size() < 20'000'000; ++n)
        bytes += "\t\t<SpelementUnit TypeUnit=\"Точка\" SuNmb=\"" + QByteArray::number(n) + "\"><Ordinate X=\"" +
                 QByteArray::number(420000 + n * 0.37, 'f', 2) + "\" Y=\"" + QByteArray::number(2245000 + n * 0.11, 'f', 2) +
                 "\" NumGeopoint=\"" + QByteArray::number(n) + "\" DeltaGeopoint=\"0.10\" /></SpelementUnit>\r\n";
    bytes += "</MP>\r\n";
    documentPath = dir.filePath(QStringLiteral("MP.xml"));
    QFile file(documentPath);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// The floor: the file's bytes read and decoded.
void readAndDecode() {
    QFile file(documentPath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QStringDecoder decoder(QStringConverter::Utf8);
    const QString text = decoder.decode(file.readAll());
    benchmark::DoNotOptimize(text.size());
}

void Open(benchmark::State& state) {
    using namespace floor_pairs;
    Pairs pairs;
    qint64 longest = 0;
    for (auto _ : state) {
        XmlEditorWindow window;
        QElapsedTimer gap;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] { longest = std::max(longest, gap.restart()); });
        const Took open = timed([&] {
            gap.start();
            tick.start(20);
            if (!window.ОткрытьФайл(documentPath))
                state.SkipWithError("the document was not opened");
            longest = std::max(longest, gap.elapsed());
            tick.stop();
        });
        pairs.add(open, timed(readAndDecode));
    }
    pairs.report(state, "open");
    state.counters["longest_wait_ms"] = double(longest);
    state.counters["MB"] = double(QFile(documentPath).size()) / 1e6;
}
BENCHMARK(Open)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void Save(benchmark::State& state) {
    using namespace floor_pairs;
    Pairs pairs;
    XmlEditorWindow window;
    window.ОткрытьФайл(documentPath);
    for (auto _ : state) {
        window.textBox()->moveCursor(QTextCursor::End);
        window.textBox()->insertPlainText(QStringLiteral("<!-- правка -->"));
        const Took save = timed([&] {
            if (!window.СохранитьФайл(window.путь()))
                state.SkipWithError("the document was not saved");
        });
        pairs.add(save, timed(readAndDecode));
    }
    pairs.report(state, "save");
}
BENCHMARK(Save)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv, writeDocument); }
