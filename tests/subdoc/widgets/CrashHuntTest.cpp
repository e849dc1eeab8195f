#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QFileDialog>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "support/QtPrinters.h"

#include "editor/SectionEditorEngine.h"
#include "mainwindow/widgets/EditCommand.h"
#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/MainWindow.h"
#include "mainwindow/widgets/PlanFileCommands.h"
#include "editor/widgets/SectionEditor.h"
#include "model/DescriptionTables.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "planfile/PlanCommands.h"
#include "platform/Paths.h"
#include "platform/ScriptedShell.h"
#include "platform/OfficeConverter.h"
#include "platform/SettingsStore.h"
#include "records/widgets/RecordEditorDialog.h"
#include "subdoc/widgets/PlanSubdocEditor.h"
#include "subdoc/widgets/SubdocEditorWindow.h"
#include "support/GridOnScreen.h"
#include "support/ModalWindows.h"

// The crash hunt: the main window over a filled plan, driven step by step with random keys,
// clicks and double clicks on the visible controls and cells of its tabs and of the
// sub-document and record editors it opens; every other modal window is answered with one of
// its buttons, chosen at random, a few ticks after it came up. The program must stay alive,
// and the plan file must stay as it was unless a save was pressed.
//
// Each step is written to the step list (TESSERA_HUNT_LOG, else "crashhunt-<seed>.log" in
// the temporary folder) before it is taken, so that the list of a hunt that ended the
// program shows its last step; the seed and the number of steps repeat the hunt
// (scripts/crashhunt). CI runs a few fixed seeds, a number of steps each; TESSERA_HUNT_SEED,
// TESSERA_HUNT_SECONDS and TESSERA_HUNT_STEPS run one hunt of the caller's.
//
// A seed's steps are the seed's alone, however fast or busy the machine: the hunter makes the
// window it acts on the active one itself (the platform activates a window after another closed
// when it comes to it, and the focus and a grid's current cell follow), and before a step waits
// for what an earlier one started on the program's own clock (the editor a grid lays once it has
// told a click from a double click).
namespace {

struct HuntFigures {
    int steps = 0;
    int windowsOpened = 0;
    int dialogsAnswered = 0;
    QString failure;  // empty: the hunt found nothing
};

class Hunter : public QObject {
public:
    Hunter(MainWindow& main, quint32 seed, qint64 milliseconds, int maxSteps, const QString& planPath, const QString& log)
        : m_main(main), m_random(seed), m_ms(milliseconds), m_maxSteps(maxSteps), m_plan(planPath), m_log(log) {
        m_planBytes = planBytes();
        m_logFile.setFileName(log);
        m_logFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
        write(QStringLiteral("seed %1").arg(seed));
        connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
        m_clock.start();
        m_timer.start(5);
    }

    bool finished() const { return m_finished; }
    const HuntFigures& figures() const { return m_figures; }

private:
    // --- The step list -------------------------------------------------------------------------
    void write(const QString& line) {
        m_logFile.write(line.toUtf8() + '\n');
        m_logFile.flush();
    }
    void step(const QString& what) {
        ++m_figures.steps;
        write(QStringLiteral("%1 %2").arg(m_figures.steps).arg(what));
    }
    static QString describe(const QWidget* w) {
        if (!w)
            return QStringLiteral("(none)");
        QString text;
        if (auto* b = qobject_cast<const QAbstractButton*>(w))
            text = b->text().isEmpty() ? b->toolTip() : b->text();
        return QStringLiteral("%1 \"%2\" %3").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                                                  text.left(40));
    }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(m_random() % static_cast<quint32>(n)); }
    template <typename T>
    T* pick(const QList<T*>& list) {
        return list.isEmpty() ? nullptr : list.at(below(static_cast<int>(list.size())));
    }

    QByteArray planBytes() const {
        QFile f(m_plan);
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1) : QByteArray();
    }

    // --- One tick: one step on the window on top --------------------------------------------------
    // A timer is not fired again while its own handler runs: the step runs from a one-shot
    // call of its own, so that the ticks go on inside the modal window a step opens.
    void tick() {
        if (m_finished || m_pending)
            return;
        m_pending = true;
        QTimer::singleShot(0, this, [this] {
            m_pending = false;
            stepOnTop();
        });
    }
    // Whether a click is still working on its own clock: a view of items holds a timer of the
    // double-click interval or longer after a press (the editor it lays once it has told the
    // click from a double click, the scroll after a press).
    static bool clickWorking() {
        QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance();
        const int interval = QApplication::doubleClickInterval();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>())
                for (const QAbstractEventDispatcher::TimerInfo& timer : events->registeredTimers(view))
                    if (timer.interval >= interval)
                        return true;
        }
        return false;
    }

    void stepOnTop() {
        if (m_finished)
            return;
        checkPlanFile();
        if (!m_figures.failure.isEmpty())
            return finish();
        // What a step started on the program's own clock has happened before the next step (a
        // minute at most): the steps are the seed's, however fast the machine took the ones before.
        if (clickWorking()) {
            if (!m_settling.isValid())
                m_settling.start();
            if (m_settling.elapsed() < modal::kAMomentMs)
                return;
        }
        m_settling.invalidate();
        const bool over = m_clock.elapsed() > m_ms || m_figures.steps >= m_maxSteps;
        if (QWidget* popup = QApplication::activePopupWidget()) {
            if (over || below(3) == 0) {
                step(QStringLiteral("Escape on the popup ") + describe(popup));
                QTest::keyClick(popup, Qt::Key_Escape);
            } else {
                step(QStringLiteral("Down and Enter on the popup ") + describe(popup));
                for (int i = below(6); i >= 0; --i)
                    QTest::keyClick(popup, Qt::Key_Down);
                QTest::keyClick(popup, Qt::Key_Return);
            }
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        // The window a step acts on is the active one, as a user's click makes it: made so here, at
        // once, not left to the platform, whose activation after a window closed comes when it
        // comes (and with it the focus, and a grid's current cell).
        if (QWidget* top = modal ? modal : static_cast<QWidget*>(&m_main); top->isVisible() && QApplication::activeWindow() != top) {
            top->activateWindow();
            QApplication::setActiveWindow(top);
        }
        if (modal && !isEditor(modal))
            return answer(modal, over);
        if (modal && isEditor(modal))
            countWindow(modal);
        if (over) {
            // Unwinding: the editors close, every question is answered.
            if (!modal)
                return finish();
            step(QStringLiteral("Escape on the editor ") + describe(modal));
            QTest::keyClick(modal, Qt::Key_Escape);
            if (modal->isVisible())
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
            return;
        }
        QWidget* target = modal ? modal : static_cast<QWidget*>(&m_main);
        if (!m_main.isVisible()) {
            step(QStringLiteral("the main window shown again"));
            m_main.show();
        }
        act(target);
    }

    static bool isEditor(QWidget* w) {
        return qobject_cast<SubdocEditorWindow*>(w) || qobject_cast<RecordEditorDialog*>(w);
    }
    void countWindow(QWidget* w) {
        for (const QPointer<QWidget>& seen : std::as_const(m_editors))
            if (seen == w)
                return;
        m_editors.append(w);
        ++m_figures.windowsOpened;
        m_stepsIn = 0;
    }

    // A modal window that is no editor: one of its buttons a few ticks after it came up.
    void answer(QWidget* modal, bool over) {
        if (modal != m_waiting) {
            m_waiting = modal;
            m_waitTicks = 1 + below(6);
            m_tries = 0;
            ++m_figures.dialogsAnswered;
            return;
        }
        if (--m_waitTicks > 0)
            return;
        m_waitTicks = 1 + below(3);
        ++m_tries;
        // A window that stays up after many buttons (a file dialog with nothing chosen) goes
        // with Escape, and then as rejected.
        // Unwinding: a question whether to save is answered No (Escape is its Cancel, which
        // keeps the editor open).
        if (over) {
            if (QAbstractButton* no = modal::button(modal, QStringLiteral("Нет"))) {
                step(QStringLiteral("click Нет of ") + describe(modal));
                modal::click(no);
                return;
            }
        }
        if (over || m_tries > 8) {
            step(QStringLiteral("Escape on ") + describe(modal));
            QTest::keyClick(modal, Qt::Key_Escape);
            if (m_tries > 10 && modal->isVisible())
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
            return;
        }
        if (auto* input = qobject_cast<QInputDialog*>(modal); input && below(2) == 0) {
            static const QStringList typed{QStringLiteral("0.5"), QStringLiteral("2,5"), QStringLiteral(" "),
                                           QStringLiteral("абв"), QStringLiteral("-1"), QString()};
            const QString text = typed.at(below(static_cast<int>(typed.size())));
            step(QStringLiteral("input \"%1\" into ").arg(text) + describe(modal));
            input->setTextValue(text);
        }
        // A file dialog stays in the folder it opened in (the hunt's own home): its buttons that
        // climb out of it or make folders are left alone.
        static const QStringList outside{QStringLiteral("toParentButton"), QStringLiteral("backButton"),
                                         QStringLiteral("forwardButton"), QStringLiteral("newFolderButton")};
        QList<QAbstractButton*> buttons;
        for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->isEnabled() && b->window() == modal &&
                !(qobject_cast<QFileDialog*>(modal) && outside.contains(b->objectName())))
                buttons << b;
        QAbstractButton* chosen = pick(buttons);
        if (!chosen || below(8) == 0) {
            step(QStringLiteral("Escape on ") + describe(modal));
            QTest::keyClick(modal, Qt::Key_Escape);
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && chosen->text().remove(u'&') == u"Да" &&
                                                           box->text().contains(QStringLiteral("охран")))
            m_savePressed = true;
        step(QStringLiteral("click ") + describe(chosen) + QStringLiteral(" of ") + describe(modal));
        modal::click(chosen);
    }

    // --- Steps on an editor window ----------------------------------------------------------------
    void act(QWidget* window) {
        ++m_stepsIn;
        // An editor window is left after a while: Escape (its questions answered at random).
        if (window != &m_main && m_stepsIn > 80 && below(10) == 0) {
            step(QStringLiteral("Escape on the editor ") + describe(window));
            QTest::keyClick(window, Qt::Key_Escape);
            return;
        }
        QList<QWidget*> controls;
        QList<GridView*> grids;
        QList<QTabBar*> tabs;
        QList<QComboBox*> combos;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled() || w->window() != window)
                continue;
            if (auto* grid = qobject_cast<GridView*>(w))
                grids << grid;
            else if (auto* bar = qobject_cast<QTabBar*>(w))
                tabs << bar;
            else if (auto* combo = qobject_cast<QComboBox*>(w))
                combos << combo;
            if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                qobject_cast<QComboBox*>(w))
                controls << w;
        }
        const int kind = below(100);
        if (kind < 8 && !tabs.isEmpty()) {
            QTabBar* bar = pick(tabs);
            const int tab = below(bar->count());
            step(QStringLiteral("click tab %1 \"%2\"").arg(tab).arg(bar->tabText(tab)));
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
        } else if (kind < 30 && !grids.isEmpty()) {
            GridView* grid = pick(grids);
            const int rows = grid->model()->rowCount(), cols = grid->model()->columnCount();
            if (rows == 0 || cols == 0)
                return;
            const int row = 1 + below(rows), col = 1 + below(cols);
            const bool twice = below(4) == 0;
            step(QStringLiteral("%1 cell %2,%3 of %4")
                     .arg(twice ? QStringLiteral("double-click") : QStringLiteral("click"))
                     .arg(row)
                     .arg(col)
                     .arg(grid->objectName()));
            const QPoint at = onscreen::centreOf(grid, row, col);
            if (twice) {
                QWidget* editor = onscreen::editorAt(grid, row, col);
                QTest::mouseDClick(editor ? editor : grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                                   editor ? editor->rect().center() : at);
            } else {
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            }
        } else if (kind < 45 && !combos.isEmpty()) {
            QComboBox* box = pick(combos);
            if (box->count() == 0)
                return;
            const QString item = box->itemText(below(box->count()));
            step(QStringLiteral("choose \"%1\" in ").arg(item) + describe(box));
            onscreen::chooseItem(box, item);
        } else if (kind < 65 && !controls.isEmpty()) {
            QWidget* w = pick(controls);
            if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                if (b->text().contains(QStringLiteral("охран")) || b->toolTip().contains(QStringLiteral("охран")))
                    m_savePressed = true;
            }
            step(QStringLiteral("click ") + describe(w));
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        } else {
            key(window);
        }
    }

    void key(QWidget* window) {
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char16_t* text;
        };
        static const Key keys[] = {
            {Qt::Key_Return, {}, u"\r"},        {Qt::Key_Tab, {}, u"\t"},          {Qt::Key_Delete, {}, u""},
            {Qt::Key_Backspace, {}, u"\b"},     {Qt::Key_Left, {}, u""},           {Qt::Key_Right, {}, u""},
            {Qt::Key_Up, {}, u""},              {Qt::Key_Down, {}, u""},           {Qt::Key_Insert, {}, u""},
            {Qt::Key_Delete, Qt::ShiftModifier, u""}, {Qt::Key_F1, {}, u""},      {Qt::Key_F2, {}, u""},
            {Qt::Key_F3, {}, u""},              {Qt::Key_F4, {}, u""},             {Qt::Key_F5, {}, u""},
            {Qt::Key_F6, {}, u""},              {Qt::Key_F7, {}, u""},             {Qt::Key_F8, {}, u""},
            {Qt::Key_F9, {}, u""},              {Qt::Key_F11, {}, u""},            {Qt::Key_F12, {}, u""},
            {Qt::Key_C, Qt::ControlModifier, u""}, {Qt::Key_V, Qt::ControlModifier, u""},
            {Qt::Key_X, Qt::ControlModifier, u""}, {Qt::Key_Z, Qt::ControlModifier, u""},
            {Qt::Key_S, Qt::ControlModifier, u""}, {Qt::Key_A, {}, u"a"},         {Qt::Key_1, {}, u"1"},
            {Qt::Key_Comma, {}, u","},          {Qt::Key_Minus, {}, u"-"},         {Qt::Key_unknown, {}, u"ж"},
            {Qt::Key_unknown, {}, u"Н"},        {Qt::Key_Escape, {}, u""},         {Qt::Key_Space, {}, u" "},
        };
        const Key& k = keys[below(static_cast<int>(std::size(keys)))];
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != window)
            focus = window;
        // Escape on the main window does nothing of interest; on an editor window it closes it.
        if (k.key == Qt::Key_S || k.key == Qt::Key_F12)
            m_savePressed = true;
        const QString text = QString::fromUtf16(k.text);
        step(QStringLiteral("key %1%2 \"%3\" on ")
                 .arg(k.modifiers & Qt::ControlModifier ? QStringLiteral("Ctrl+") : QString())
                 .arg(k.modifiers & Qt::ShiftModifier ? QStringLiteral("Shift+") : QString())
                 .arg(text == u"\r" || text == u"\t" || text == u"\b" ? QString::number(k.key, 16) : text) +
             describe(focus));
        const QPointer<QWidget> alive(focus);
        QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, text);
        QApplication::sendEvent(focus, &press);
        if (!alive)
            return;
        QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers, text);
        QApplication::sendEvent(focus, &release);
    }

    // The plan file changes only by a save the hunt pressed.
    void checkPlanFile() {
        const QByteArray now = planBytes();
        if (now == m_planBytes)
            return;
        if (!m_savePressed)
            m_figures.failure = QStringLiteral("the plan file changed at step %1 without a save").arg(m_figures.steps);
        m_planBytes = now;
    }

    void finish() {
        m_timer.stop();
        m_finished = true;
        write(QStringLiteral("end: %1 steps, %2 windows opened, %3 dialogs answered%4")
                  .arg(m_figures.steps)
                  .arg(m_figures.windowsOpened)
                  .arg(m_figures.dialogsAnswered)
                  .arg(m_figures.failure.isEmpty() ? QString() : QStringLiteral(", ") + m_figures.failure));
    }

    MainWindow& m_main;
    std::mt19937 m_random;
    qint64 m_ms;
    int m_maxSteps;
    QString m_plan;
    QString m_log;
    QFile m_logFile;
    QByteArray m_planBytes;
    bool m_savePressed = false;
    QTimer m_timer;
    QElapsedTimer m_clock;
    QElapsedTimer m_settling;
    bool m_finished = false;
    bool m_pending = false;
    HuntFigures m_figures;
    QList<QPointer<QWidget>> m_editors;
    int m_stepsIn = 0;
    QPointer<QWidget> m_waiting;
    int m_waitTicks = 0;
    int m_tries = 0;
};

// A plan with something on every kind of control the hunt meets: texts, lists, points,
// lines, source documents with a document text, attached files.
void fillPlan(PlanDocument& plan) {
    const auto set = [&](const char* key, const QString& value) {
        if (const int d = НомерЗакладки(key); d >= 0)
            plan.setValue(НомерЭлемента(1, d), value);
    };
    const auto rows = [&](const char* table, const QList<QStringList>& cells) {
        const int d = НомерЗакладки(table);
        TextGrid* g = d < 0 ? nullptr : plan.grid(НомерЭлемента(1, d));
        if (!g)
            return;
        g->setRows(static_cast<int>(cells.size()) + 1);
        for (int r = 0; r < cells.size(); ++r)
            for (int c = 0; c < cells[r].size() && c + 1 < g->cols(); ++c)
                g->setText(r + 1, c + 1, cells[r][c]);
    };
    set("КИФИО", QStringLiteral("Иванов Иван Иванович"));
    set("КИНомерАттестата", QStringLiteral("77-11-123"));
    rows("ИДДокументы", {{QStringLiteral("Межевой план"), QStringLiteral("№ 1 от 01.02.2020"),
                          QStringLiteral("<Document08><Name>Межевой план</Name></Document08>")},
                         {QStringLiteral("Выписка"), QStringLiteral("№ 2"), QString()}});
    rows("ИДСистемыКоординат", {{QStringLiteral("МСК-50")}});
    rows("ЧУТочки", {{QStringLiteral(":ЗУ1"), QStringLiteral("н1"), QStringLiteral("512345.67"), QStringLiteral("1234567.89")},
                     {QStringLiteral(":ЗУ1"), QStringLiteral("н2"), QStringLiteral("512350.00"), QStringLiteral("1234570.00")},
                     {QStringLiteral(":ЗУ1"), QStringLiteral("н3"), QStringLiteral("512355.10"), QStringLiteral("1234561.30")}});
    rows("XMLДопФайлы", {{QStringLiteral("-")}});
}

// The office suite is not run by the hunt: a print or a table import converting through it would
// hold the hunt for half a minute; the program's refusal to run without it is what the hunt meets.
struct БезОфиса {
    БезОфиса() { OfficeConverter::setProgram(QStringLiteral("/nonexistent/soffice")); }
    ~БезОфиса() { OfficeConverter::setProgram({}); }
};

HuntFigures hunt(quint32 seed, qint64 milliseconds, int maxSteps) {
    БезОфиса безОфиса;
    TemporarySettings settings;
    RealDialogs dialogs;
    RecordingDocumentOpener opener;
    SettingsStore::setValue("User", "QNewPart", "0");
    MainWindow window;
    РедакторПоддокументовПлана editor(&window);
    window.editCommand().setSubDocumentEditor(&editor);
    window.resize(1300, 900);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    (void)QTest::qWaitForWindowActive(&window, modal::kAMomentMs);  // the hunt goes on either way
    fillPlan(currentPlan());
    const QString folder = Paths::dataRoot() + QStringLiteral("/Планы");
    QDir().mkpath(folder);
    const QString plan = folder + QStringLiteral("/Охота.vmr");
    EXPECT_TRUE(КомандыПлана::Сохранить(window.planCommands().environment(), plan, true));
    EXPECT_TRUE(QFile::exists(plan));
    QString log = qEnvironmentVariable("TESSERA_HUNT_LOG");
    if (log.isEmpty())
        log = QDir::tempPath() + QStringLiteral("/crashhunt-%1.log").arg(seed);
    HuntFigures figures;
    {
        Hunter hunter(window, seed, milliseconds, maxSteps, plan, log);
        // The hunter's timer drives everything, inside the modal windows' own loops too.
        while (!hunter.finished())
            QTest::qWait(20);
        figures = hunter.figures();
    }
    EXPECT_TRUE(window.isVisible() || !window.isHidden());
    window.editCommand().setSubDocumentEditor(nullptr);
    currentPlan().УстановитьПланИзменен(false);
    return figures;
}

class CrashHunt : public testing::TestWithParam<quint32> {};

// The steps of a fixed seed's hunt: about a quarter of a minute on an idle machine, and the same
// steps, taken as slowly as the machine takes them, on a busy one.
constexpr int kFixedSteps = 800;

// A few fixed seeds, a number of steps each (never as many as fit in a time: a seed's hunt is
// the same on any machine).
TEST_P(CrashHunt, TheProgramStaysAliveAndThePlanFileUnsaved) {
    const HuntFigures f = hunt(GetParam(), std::numeric_limits<qint64>::max(), kFixedSteps);
    EXPECT_TRUE(f.failure.isEmpty()) << f.failure.toStdString();
    EXPECT_GE(f.steps, kFixedSteps);
    std::printf("seed %u: %d steps, %d windows opened, %d dialogs answered\n", GetParam(), f.steps, f.windowsOpened,
                f.dialogsAnswered);
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, CrashHunt, testing::Values(1u, 2u, 3u, 4u));

// A seed's hunt takes the same steps in every run: run twice side by side, each in a process of
// its own as scripts/crashhunt runs it (the two slow each other down at different moments), its
// step lists are one. Seed 3 was the one whose steps once went two ways (a grid's editor laid by
// the view's clock, the window activated by the platform's).
TEST(CrashHuntReplay, ASeedTakesTheSameStepsInEveryRun) {
    constexpr int kSteps = 400;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int run = 0; run < 2; ++run) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TESSERA_HUNT_SEED"), QStringLiteral("3"));
        environment.insert(QStringLiteral("TESSERA_HUNT_STEPS"), QString::number(kSteps));
        environment.insert(QStringLiteral("TESSERA_HUNT_SECONDS"), QStringLiteral("1000000"));
        environment.insert(QStringLiteral("TESSERA_HUNT_LOG"), folder.filePath(QStringLiteral("run%1.log").arg(run)));
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_filter=CrashHuntOfTheCaller.FromTheEnvironment")});
        ASSERT_TRUE(process->waitForStarted(modal::kAMomentMs));
        runs.push_back(std::move(process));
    }
    QStringList steps[2];
    for (int run = 0; run < 2; ++run) {
        // A hunt of a few hundred steps: seconds on an idle machine, minutes on a busy one.
        ASSERT_TRUE(runs[run]->waitForFinished(modal::kAnOfficeRunMs)) << "run " << run << " did not end";
        EXPECT_EQ(runs[run]->exitCode(), 0) << runs[run]->readAll().right(2000).toStdString();
        QFile log(folder.filePath(QStringLiteral("run%1.log").arg(run)));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly | QIODevice::Text));
        // A text a step names may hold the run's own temporary home.
        steps[run] = QString::fromUtf8(log.readAll())
                         .replace(QRegularExpression(QStringLiteral("tessera-test-\\w+")), QStringLiteral("tessera-test-*"))
                         .split(u'\n');
    }
    ASSERT_GE(steps[0].size(), kSteps);
    // Where they part, the first step that differs and the ten before it.
    qsizetype same = 0;
    while (same < std::min(steps[0].size(), steps[1].size()) && steps[0][same] == steps[1][same])
        ++same;
    EXPECT_EQ(steps[0], steps[1]) << "the runs part at line " << same << ":\n"
                                  << steps[0].mid(std::max<qsizetype>(0, same - 10), 11).join(u'\n').toStdString()
                                  << "\n---\n"
                                  << steps[1].mid(std::max<qsizetype>(0, same - 10), 11).join(u'\n').toStdString();
}

// The caller's hunt: TESSERA_HUNT_SEED, TESSERA_HUNT_SECONDS (default 60), TESSERA_HUNT_STEPS
// (default no limit); skipped without a seed.
TEST(CrashHuntOfTheCaller, FromTheEnvironment) {
    if (qEnvironmentVariableIsEmpty("TESSERA_HUNT_SEED"))
        GTEST_SKIP() << "TESSERA_HUNT_SEED is not set (scripts/crashhunt sets it)";
    const auto seed = static_cast<quint32>(qEnvironmentVariableIntValue("TESSERA_HUNT_SEED"));
    const int seconds = qEnvironmentVariableIsEmpty("TESSERA_HUNT_SECONDS") ? 60 : qEnvironmentVariableIntValue("TESSERA_HUNT_SECONDS");
    const int steps = qEnvironmentVariableIsEmpty("TESSERA_HUNT_STEPS") ? 100000000 : qEnvironmentVariableIntValue("TESSERA_HUNT_STEPS");
    const HuntFigures f = hunt(seed, seconds * 1000LL, steps);
    EXPECT_TRUE(f.failure.isEmpty()) << f.failure.toStdString();
    std::printf("seed %u: %d steps, %d windows opened, %d dialogs answered\n", seed, f.steps, f.windowsOpened,
                f.dialogsAnswered);
}

}  // namespace
