// The XML text editor over an electronic document of 20 MB: opening it into the window (read on
// a thread of its own, laid out a slice at a time, coloured) and saving it after a change, each
// in turn with its floor, reading the same bytes and decoding them from UTF-8; the same opening of
// a registry extract of 4 MB written as one line (shown in display blocks of bounded length); the
// first key typed and a search after opening 20 MB, the search in turn with its floor (the same
// search in the text held in memory); the first key typed into the one-line extract; a save of
// 20 MB whose encoding question makes the declaration name another encoding. Counters: the figures and their ratios (FloorPairs.h), and
// "longest_wait_ms", the longest time the window's thread left a timer of 20 ms waiting during
// the opening, the save, the key or the search, beside "idle_longest_wait_ms", the floor of a
// wait: the same timer's longest wait while the window's thread has nothing to do but its events
// for as long (what the machine's load alone costs). The save, the key and the search report each
// wait twice: by the clock, and less the time the window's thread stood ready to run without a
// processor ("own_..._wait_ms", EventLoopGaps.h): what the window itself made the timer
// wait, however busy the machine. Each opening also reports the process's first opening apart
// and the jump to the text's end after it; the one-line opening, the toolkit's own least opening
// of the same text beside it (a plain QPlainTextEdit given it). The goals: 5x its floor for the
// one-line opening, no wait over 100 ms from a save, the first key or a search.
// Links: xmleditor_widgets
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <functional>

#include "FloorPairs.h"
#include "WidgetBenchMain.h"

#include "platform/ScriptedPrompter.h"
#include "EventLoopGaps.h"
#include "xmleditor/EditorText.h"
#include "xmleditor/widgets/TextLoading.h"
#include "xmleditor/widgets/XmlEditorWindow.h"

namespace {

QString documentPath;
QString oneLinePath;

// A timer of the window's thread, ticking every 20 ms while it lives: the longest it waited.
class Ticks {
public:
    Ticks() {
        m_clock.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] { m_longest = std::max(m_longest, m_clock.restart()); });
        m_timer.start(20);
    }
    qint64 longest() const { return std::max(m_longest, m_clock.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

// The longest waits of a timer of the window's thread ticking every 20 ms: by the clock, and less
// the thread's waits for a processor.
struct Waits {
    qint64 clock = 0;
    qint64 own = 0;
    void add(const EventLoopGaps& gaps) {
        clock = std::max(clock, gaps.longestByTheClock());
        own = std::max(own, gaps.longest());
    }
    void add(const Waits& other) {
        clock = std::max(clock, other.clock);
        own = std::max(own, other.own);
    }
    void report(benchmark::State& state, const std::string& name) const {
        state.counters[name + "longest_wait_ms"] = double(clock);
        state.counters["own_" + name + "longest_wait_ms"] = double(own);
    }
};

// The same timer idling for `ms`: the floor of both waits.
Waits idleWaits(qint64 ms) {
    const EventLoopGaps gaps;
    QEventLoop loop;
    QTimer::singleShot(std::max<qint64>(ms, 100), &loop, &QEventLoop::quit);
    loop.exec();
    Waits waits;
    waits.add(gaps);
    return waits;
}

// A key typed into the text box, pressed and released, and what it makes the window do.
void typeKey(XmlEditorWindow& window, Waits& waits) {
    const EventLoopGaps gaps;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(window.textBox(), &press);
    QApplication::sendEvent(window.textBox(), &release);
    QCoreApplication::processEvents();
    waits.add(gaps);
}

// Points of a plan's boundary, one element a line, until the document holds 20 MB; and a
// registry extract of 4 MB in one line, as the registry writes them.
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
    QByteArray line = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><KPT><Parcels>";
    for (int n = 1; line.size() < 4'000'000; ++n)
        line += "<Parcel CadastralNumber=\"77:01:0001001:" + QByteArray::number(n) +
                "\"><Name>Землепользование</Name><Location><Address>г. Москва, ул. Тверская, д. " +
                QByteArray::number(n % 300) + "</Address></Location><Ordinate X=\"" +
                QByteArray::number(420000 + n * 0.37, 'f', 2) + "\" Y=\"" + QByteArray::number(2245000 + n * 0.11, 'f', 2) +
                "\" NumGeopoint=\"" + QByteArray::number(n) + "\"/></Parcel>";
    line += "</Parcels></KPT>";
    oneLinePath = dir.filePath(QStringLiteral("KPT.xml"));
    QFile one(oneLinePath);
    if (one.open(QIODevice::WriteOnly))
        one.write(line);
}

// The floor: the file's bytes read and decoded.
void readAndDecodeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QStringDecoder decoder(QStringConverter::Utf8);
    const QString text = decoder.decode(file.readAll());
    benchmark::DoNotOptimize(text.size());
}
void readAndDecode() { readAndDecodeFile(documentPath); }

// Opens the file into a window shown, against its floor: the ratio and the longest wait. The
// process's first opening is reported on its own ("first_open_ms", its longest wait in
// "first_longest_wait_ms"): it touches most of its memory for the first time, which on a virtual
// machine costs more than the opening's own work; the medians are of the openings after it.
// `besides` runs after each pair, in turn with them.
void openAgainstFloor(benchmark::State& state, const QString& path, const std::function<void()>& besides = {}) {
    using namespace floor_pairs;
    Pairs pairs;
    qint64 longest = 0;
    // Blocks are coloured as they are shown: the jump to the text's end after the opening (the
    // blocks there coloured, laid out and painted) is timed too, "far_view_ms" the longest.
    double farView = 0;
    const auto open = [&](qint64& wait) {
        XmlEditorWindow window;
        window.show();
        QCoreApplication::processEvents();
        const Took took = timed([&] {
            const Ticks ticks;
            if (!window.ОткрытьФайл(path))
                state.SkipWithError("the document was not opened");
            // What the window lays out and paints after the opening counts too.
            QCoreApplication::processEvents();
            wait = std::max(wait, ticks.longest());
        });
        farView = std::max(farView, timed([&] {
                                        window.textBox()->moveCursor(QTextCursor::End);
                                        QCoreApplication::processEvents();
                                    }).wall);
        return took;
    };
    qint64 firstWait = 0;
    state.counters["first_open_ms"] = open(firstWait).wall;
    state.counters["first_longest_wait_ms"] = double(firstWait);
    for (auto _ : state) {
        const Took opened = open(longest);
        pairs.add(opened, timed([&] { readAndDecodeFile(path); }));
        if (besides)
            besides();
    }
    pairs.report(state, "open");
    state.counters["longest_wait_ms"] = double(longest);
    state.counters["far_view_ms"] = farView;
    state.counters["MB"] = double(QFile(path).size()) / 1e6;
}

void Open(benchmark::State& state) { openAgainstFloor(state, documentPath); }
BENCHMARK(Open)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The least a text box of the toolkit pays for the same opening, whatever the editor does: the
// bytes read and decoded, and the text given to a plain QPlainTextEdit of the editor's font and
// size, shown and empty as the editor's window is (its setPlainText, one insertion into its
// document), cut where the editor cuts the line into display blocks (the cutting itself not
// timed), and painted; no colours, no kind recognised, nothing off the thread.
floor_pairs::Took toolkitOpening(const QString& path, const QFont& font, QSize size) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder decoder(QStringConverter::Utf8);
    QString cut = decoder.decode(file.readAll());
    file.close();
    const std::vector<qsizetype> breaks = загрузка_текста::разрывыПоказа(cut);
    for (auto at = breaks.rbegin(); at != breaks.rend(); ++at)
        cut.insert(*at, u'\n');
    QPlainTextEdit box;
    box.setFont(font);
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    box.resize(size);
    box.show();
    QCoreApplication::processEvents();
    return floor_pairs::timed([&] {
        readAndDecodeFile(path);
        box.setPlainText(cut);
        QCoreApplication::processEvents();
    });
}

// The one-line extract's opening, also against the toolkit's own floor of it, in turn with it:
// "toolkit_ms" and "toolkit_ratio", the opening's median against that floor's;
// "toolkit_floor_ratio", how many times its read-and-decode floor that least opening itself is.
void OpenOneLine(benchmark::State& state) {
    QFont font;
    QSize size;
    {
        XmlEditorWindow window;
        window.show();
        QCoreApplication::processEvents();
        font = window.textBox()->font();
        size = window.textBox()->size();
    }
    std::vector<double> toolkit;
    toolkitOpening(oneLinePath, font, size);
    openAgainstFloor(state, oneLinePath, [&] { toolkit.push_back(toolkitOpening(oneLinePath, font, size).wall); });
    const double least = floor_pairs::median(toolkit);
    state.counters["toolkit_ms"] = least;
    state.counters["toolkit_ratio"] = state.counters["open_ms"] / std::max(least, 1e-9);
    state.counters["toolkit_floor_ratio"] = least / std::max(double(state.counters["floor_ms"]), 1e-9);
}
BENCHMARK(OpenOneLine)->Unit(benchmark::kMillisecond)->Iterations(15)->UseRealTime();

// The first key typed after opening 20 MB, and a search (F3 after the text asked) for a text near
// its end, against its floor (the same search in the text in memory): the longest waits of each.
void FirstKeyAndSearch(benchmark::State& state) {
    using namespace floor_pairs;
    Pairs pairs;
    Waits key, search, idle;
    auto* scripted = dynamic_cast<ScriptedPrompter*>(&prompter());
    for (auto _ : state) {
        XmlEditorWindow window;
        window.show();
        if (!window.ОткрытьФайл(documentPath))
            state.SkipWithError("the document was not opened");
        QCoreApplication::processEvents();
        window.textBox()->setFocus();
        typeKey(window, key);
        if (!window.изменен())
            state.SkipWithError("the key did not change the document");
        if (scripted)
            scripted->type(QStringLiteral("</MP>"));
        const qsizetype from = window.textBox()->textCursor().selectionStart();
        const Took took = timed([&] {
            const EventLoopGaps gaps;
            window.НайтиТекст(false);
            QCoreApplication::processEvents();
            search.add(gaps);
        });
        if (!window.textBox()->textCursor().hasSelection())
            state.SkipWithError("the search found nothing");
        const QString text = window.textBox()->текст();
        pairs.add(took, timed([&] { benchmark::DoNotOptimize(ТекстРедактора::НайтиДалее(text, QStringLiteral("</mp>"), from)); }));
        idle.add(idleWaits(qint64(took.wall)));
    }
    pairs.report(state, "search");
    key.report(state, "first_key_");
    search.report(state, "search_");
    idle.report(state, "idle_");
}
BENCHMARK(FirstKeyAndSearch)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The first key typed after opening the 4 MB extract of one line (shown in display blocks), at the
// text's start and at its end, and a first Delete of the edge between two display blocks in its
// middle alone (no change of the text, judged by its length): the longest waits of each.
void FirstKeyOneLine(benchmark::State& state) {
    Waits start, end, edge;
    for (auto _ : state) {
        for (Waits* waits : {&start, &end, &edge}) {
            XmlEditorWindow window;
            window.show();
            if (!window.ОткрытьФайл(oneLinePath))
                state.SkipWithError("the document was not opened");
            QCoreApplication::processEvents();
            window.textBox()->setFocus();
            if (waits == &end)
                window.textBox()->moveCursor(QTextCursor::End);
            if (waits == &edge) {
                const QTextDocument* document = window.textBox()->document();
                QTextCursor cursor(document->findBlockByNumber(document->blockCount() / 2));
                cursor.setPosition(cursor.position() - 1, QTextCursor::KeepAnchor);
                window.textBox()->setTextCursor(cursor);
            }
            QCoreApplication::processEvents();
            if (waits == &edge) {
                const EventLoopGaps gaps;
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
                QApplication::sendEvent(window.textBox(), &press);
                QCoreApplication::processEvents();
                waits->add(gaps);
                if (window.изменен())
                    state.SkipWithError("the edge's deletion marked the document");
                continue;
            }
            typeKey(window, *waits);
            if (!window.изменен())
                state.SkipWithError("the key did not change the document");
        }
    }
    start.report(state, "first_key_");
    end.report(state, "first_key_at_end_");
    edge.report(state, "edge_delete_");
}
BENCHMARK(FirstKeyOneLine)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// A save after a change, against its floor (the file read and decoded): its longest wait beside the
// floor of a wait.
void Save(benchmark::State& state) {
    using namespace floor_pairs;
    Pairs pairs;
    Waits longest, idle;
    XmlEditorWindow window;
    window.show();
    window.ОткрытьФайл(documentPath);
    for (auto _ : state) {
        window.textBox()->moveCursor(QTextCursor::End);
        window.textBox()->insertPlainText(QStringLiteral("<!-- правка -->"));
        // The edit shown, as the engineer sees it before the save.
        QCoreApplication::processEvents();
        const Took save = timed([&] {
            const EventLoopGaps gaps;
            if (!window.СохранитьФайл(window.путь()))
                state.SkipWithError("the document was not saved");
            longest.add(gaps);
        });
        pairs.add(save, timed(readAndDecode));
        idle.add(idleWaits(qint64(save.wall)));
    }
    pairs.report(state, "save");
    longest.report(state, "");
    idle.report(state, "idle_");
}
BENCHMARK(Save)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// A save whose question rewrites the declaration: 20 MB declared KOI8-R gained «№», which KOI8-R
// has no place for; answered «Записать в UTF-8», the file is written in UTF-8 and the text box
// shows the declaration naming it. The longest waits of the save, the answer and what the box
// shows after it.
void SaveRewritingTheDeclaration(benchmark::State& state) {
    using namespace floor_pairs;
    static const QByteArray koi8 = [] {
        QFile file(documentPath);
        const QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        QStringEncoder encoder("KOI8-R");
        return QByteArray(encoder.encode(QString(text).replace(QStringLiteral("encoding=\"UTF-8\""),
                                                                QStringLiteral("encoding=\"KOI8-R\""))));
    }();
    auto* scripted = dynamic_cast<ScriptedPrompter*>(&prompter());
    const QString path = QFileInfo(documentPath).dir().filePath(QStringLiteral("KOI8.xml"));
    Waits waits;
    double took = 0;
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(koi8) != koi8.size())
            state.SkipWithError("the document was not written");
        file.close();
        XmlEditorWindow window;
        window.show();
        if (!window.ОткрытьФайл(path))
            state.SkipWithError("the document was not opened");
        window.textBox()->moveCursor(QTextCursor::End);
        window.textBox()->insertPlainText(QStringLiteral("<!-- № -->"));
        QCoreApplication::processEvents();
        if (scripted)
            scripted->press(QStringLiteral("Записать в UTF-8"));
        took = std::max(took, timed([&] {
                                  const EventLoopGaps gaps;
                                  if (!window.СохранитьФайл(path))
                                      state.SkipWithError("the document was not saved");
                                  QCoreApplication::processEvents();
                                  waits.add(gaps);
                              }).wall);
        if (!window.textBox()->document()->firstBlock().text().contains(QStringLiteral("UTF-8")))
            state.SkipWithError("the declaration was not rewritten");
    }
    state.counters["save_ms"] = took;
    waits.report(state, "");
}
BENCHMARK(SaveRewritingTheDeclaration)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv, writeDocument); }
