#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/MainWindow.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/Clipboard.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/StatusBarSink.h"
#include "support/ActiveWindow.h"
#include "support/CellEditorMenu.h"
#include "support/DialogDriver.h"
#include "support/EventLoopTurns.h"
#include "support/GridOnScreen.h"
#include "support/HeldService.h"
#include "support/ModalWindows.h"
#include "support/TableCopies.h"
#include "support/WriterTableCopy.h"

// The main window's point table pasted into as the user pastes: through the menu of a right click
// in a cell being edited, and a long table copied in Writer with Shift+Insert; the questions are
// the real message boxes, answered by a timer.
namespace {

const QString кБольшеВставляемой = QStringLiteral(
    "Выделенная Вами область меньше вставляемой. Расширить выделенную область? \"Да\" - расширить, \"Нет\" - "
    "вставить только в выделенную область, \"Отмена\" - не вставлять.");

class CellEditorMenu : public testing::Test {
protected:
    void SetUp() override {
        SettingsStore::setValue("User", "QNewPart", "0");
        window = std::make_unique<MainWindow>();
        window->resize(1300, 900);
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        active = QTest::qWaitForWindowActive(window.get(), modal::kAMomentMs);
        clipInstalled.install(clip);
    }
    void TearDown() override {
        clipInstalled.reset();
        window.reset();
        currentPlan().УстановитьПланИзменен(false);
    }
    // The formed plot's point table emptied to one row.
    GridView* emptyPointTable() {
        GridView* view = onscreen::showSectionGrid(*window, "ОбразуемыеУчастки", "ОУТочкиЗемУч");
        EXPECT_NE(view, nullptr);
        if (!view)
            return nullptr;
        TextGrid* grid = view->grid();
        grid->setRows(2);
        for (int col = 1; col < grid->cols(); ++col)
            grid->setText(1, col, QString());
        return view;
    }
    // The same table, its first cell current and the grid holding the focus (a paste of the
    // window's keys lays a block from there).
    GridView* emptyPointTableFromItsFirstCell() {
        GridView* view = emptyPointTable();
        if (!view)
            return nullptr;
        TextGrid* grid = view->grid();
        grid->row = grid->rowSel = 1;
        grid->col = grid->colSel = 1;
        view->setFocus();
        return view;
    }
    // The text box of the cell editor laid over the cell by the user's click, watched: the box
    // closes with its editor.
    static QPointer<QLineEdit> editCell(GridView* view, int row, int col) {
        return qobject_cast<QLineEdit*>(onscreen::typingTarget(onscreen::clickCell(view, row, col)));
    }
    // The data rows of the grid, columns 1 to 5 joined by «|».
    static QStringList rows(const TextGrid& grid) {
        QStringList list;
        for (int r = 1; r < grid.rows(); ++r) {
            QStringList cells;
            for (int c = 1; c <= 5; ++c)
                cells << grid.text(r, c);
            list << cells.join(u'|');
        }
        return list;
    }
    QString status() const { return window->statusPanel().currentStatus(); }

    std::unique_ptr<MainWindow> window;
    bool active = false;
    MemoryClipboard clip;
    HeldService<Service<Clipboard>> clipInstalled;
    RealDialogs dialogs;
};

}  // namespace

// A table of three points copied in Writer, pasted with «Вставить» of the menu of a right click in
// the first cell being edited: the size question, then the points in their rows and columns from
// that cell, as the window's paste lays them (the cell editor's own paste put the whole table,
// its cells a line each, into the one cell). A multi-line text into a coordinate cell is refused
// cell for cell with the paste's words, the cells left as they were.
TEST_F(CellEditorMenu, PasteOfTheMenuLaysATableCellForCellOrSaysWhyNot) {
    NEED_ACTIVE();
    GridView* view = emptyPointTable();
    ASSERT_NE(view, nullptr);
    TextGrid& grid = *view->grid();

    // Two lines of words into X: the size question, then nothing written, and the status says why.
    QPointer<QLineEdit> line = editCell(view, 1, 2);
    ASSERT_TRUE(line);
    clip.setText("первая строка\r\nвторая строка");
    {
        modal::MessageBoxes refused("cell-editor-menu-refused");
        refused.planned = {QMessageBox::Yes};
        onscreen::chooseInEditorMenu(line, "Вставить");
        EXPECT_EQ(refused.texts(), QStringList{кБольшеВставляемой});
    }
    EXPECT_EQ(grid.text(1, 2), "");
    EXPECT_EQ(grid.text(2, 2), "");
    EXPECT_TRUE(status().startsWith("Вставка выполнена. Не вставлено, так как")) << status().toStdString();
    EXPECT_TRUE(status().contains("«первая строка»") && status().contains("«вторая строка»")) << status().toStdString();

    // The Writer table from the first cell.
    grid.setRows(2);
    line = editCell(view, 1, 1);
    ASSERT_TRUE(line);
    clip.setTextAndHtml(байтыКопии("writer-points-plain.txt"), байтыКопии("writer-points.html"));
    modal::MessageBoxes boxes("cell-editor-menu-paste");
    boxes.planned = {QMessageBox::Yes};
    const QStringList items = onscreen::chooseInEditorMenu(line, "Вставить", "cell-editor-menu");
    EXPECT_TRUE(items.contains("Вырезать") && items.contains("Копировать") && items.contains("Вставить"))
        << items.join(", ").toStdString();
    EXPECT_EQ(boxes.texts(), QStringList{кБольшеВставляемой});
    EXPECT_EQ(rows(grid), (QStringList{"н1|465123.45|1234567.89|0.10|Металлический штырь",
                                       "н2|465133.45|1234567.89|0.10|Металлический штырь",
                                       "н3|465133.45|1234577.89|0.10|Штырь"}));
    EXPECT_EQ(status(), "Вставка выполнена.");
    EXPECT_FALSE(view->floatingEditorOpen());
}

// «Копировать» and «Вырезать» of the menu are the window's copy of the text selected in the cell
// editor: the clipboard takes it and the status says so; the cut text leaves the cell. So too
// where the menu's window takes the window's activation once it has closed (a platform that
// hands a menu the keyboard does so late on a busy machine): the edit goes on, its box over the
// cell with its text and selection, and the item reaches it.
TEST_F(CellEditorMenu, CopyAndCutOfTheMenuGoThroughTheWindowsCopy) {
    NEED_ACTIVE();
    GridView* view = emptyPointTable();
    ASSERT_NE(view, nullptr);
    TextGrid& grid = *view->grid();
    for (const onscreen::MenuActivation activation :
         {onscreen::MenuActivation::None, onscreen::MenuActivation::LateAfterTheChoice}) {
        SCOPED_TRACE(activation == onscreen::MenuActivation::None ? "the menu kept off the keyboard"
                                                                  : "the menu's window activated late");
        clip.setText("прежний текст");
        grid.setText(1, 5, "Металлический штырь");
        QPointer<QLineEdit> line = editCell(view, 1, 5);
        ASSERT_TRUE(line);
        ASSERT_EQ(line->text(), "Металлический штырь");

        line->setSelection(0, 13);
        onscreen::chooseInEditorMenu(line, "Копировать", {}, activation);
        ASSERT_TRUE(line) << "the cell editor closed";
        EXPECT_TRUE(view->floatingEditorOpen());
        EXPECT_EQ(QApplication::activeWindow(), window.get());
        EXPECT_EQ(clip.text().value_or(QString()), "Металлический");
        EXPECT_EQ(status(), "Копирование в буфер обмена выполнено.");
        EXPECT_EQ(line->text(), "Металлический штырь");

        line->setSelection(13, 6);
        onscreen::chooseInEditorMenu(line, "Вырезать", {}, activation);
        ASSERT_TRUE(line) << "the cell editor closed";
        EXPECT_EQ(clip.text().value_or(QString()), " штырь");
        EXPECT_EQ(line->text(), "Металлический");
        EXPECT_EQ(grid.text(1, 5), "Металлический");
        // The edit ended as the user ends it.
        QTest::keyClick(line, Qt::Key_Escape);
        EXPECT_FALSE(view->floatingEditorOpen());
    }
}

// A table of 2,000 points copied in Writer (2.7 MB of HTML) pasted with Shift+Insert into one cell:
// the window answers its events all the way to the size question and after it while the rows are
// written: its thread never works long without them, on its own clock (EventLoopTurns).
TEST_F(CellEditorMenu, ALongWriterTableKeepsTheWindowAnswering) {
    NEED_ACTIVE();
    GridView* view = emptyPointTable();
    ASSERT_NE(view, nullptr);
    TextGrid& grid = *view->grid();
    const КопияТаблицыWriter copy = копияТаблицыWriter(2000);
    ASSERT_GT(copy.html.toUtf8().size(), 2'500'000);

    grid.row = grid.rowSel = 1;
    grid.col = grid.colSel = 1;
    view->setFocus();
    clip.setTextAndHtml(copy.текст, copy.html);
    qint64 beforeQuestion = -1;
    const EventLoopTurns turns;
    modal::MessageBoxes boxes("long-writer-table");
    boxes.planned = {QMessageBox::Yes};
    boxes.onShown = [&](QMessageBox*) { beforeQuestion = turns.longestStretchMs(); };
    QTest::keyClick(view, Qt::Key_Insert, Qt::ShiftModifier);
    const qint64 longest = turns.longestStretchMs();
    EXPECT_EQ(boxes.texts(), QStringList{кБольшеВставляемой});
    ASSERT_EQ(grid.rows(), 2001);
    EXPECT_EQ(grid.text(2000, 1), "н2000");
    EXPECT_EQ(grid.text(2000, 5), "Штырь");
    EXPECT_EQ(status(), "Вставка выполнена.");
    EXPECT_GE(beforeQuestion, 0);
    EXPECT_LT(beforeQuestion, EventLoopTurns::kAnsweringMs) << "the reading before the question held the window";
    EXPECT_LT(longest, EventLoopTurns::kAnsweringMs) << "the paste held the window";
}

// A table of 20,000 points copied in Writer (27 MB of HTML) pasted by Ctrl+V into the first cell,
// the size question answered «Да» by a timer: the rows are written a slice at a time, the window's
// events running between the slices while the grid is half-written (its redraw off; a close of the
// window asked meanwhile refused), and from the answer to the paste's end the window's thread never
// works long without its events, on its own clock (EventLoopTurns); the table then holds every
// point of the copy, cell for cell.
TEST_F(CellEditorMenu, AWriterTableOfTwentyThousandRowsIsWrittenBetweenTheWindowsEvents) {
    NEED_ACTIVE();
    GridView* view = emptyPointTableFromItsFirstCell();
    ASSERT_NE(view, nullptr);
    TextGrid& grid = *view->grid();
    constexpr int kRows = 20000;
    const КопияТаблицыWriter copy = копияТаблицыWriter(kRows);
    clip.setTextAndHtml(copy.текст, copy.html);
    // Each time the window's thread turns to its events while the block is half-written; at the
    // first, the window is asked to close (its title bar's button): it stays for the paste's end.
    int turnsWhileWriting = 0;
    QObject watch;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, &watch, [&] {
        if (grid.rows() <= 2 || grid.redraw())
            return;
        if (turnsWhileWriting++ == 0)
            QCoreApplication::postEvent(window.get(), new QCloseEvent);
    });
    std::optional<EventLoopTurns> afterAnswer;
    modal::MessageBoxes boxes("writer-table-20000");
    boxes.planned = {QMessageBox::Yes};
    boxes.onShown = [&](QMessageBox*) { afterAnswer.emplace(); };
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(afterAnswer);
    const qint64 longest = afterAnswer->longestStretchMs();
    afterAnswer.reset();
    QObject::disconnect(QAbstractEventDispatcher::instance(), nullptr, &watch, nullptr);

    EXPECT_EQ(boxes.texts(), QStringList{кБольшеВставляемой});
    EXPECT_GE(turnsWhileWriting, 3) << "the rows were written without the window's events between them";
    EXPECT_TRUE(window->isVisible()) << "the window closed under the paste";
    EXPECT_LT(longest, EventLoopTurns::kAnsweringMs) << "the paste held the window after the answer";
    ASSERT_EQ(grid.rows(), kRows + 1);
    QStringList expected{QStringLiteral("н1|465123.45|1234567.89|0.10|Металлический штырь")};
    for (int r = 2; r <= kRows; ++r)
        expected << QStringLiteral("н%1|%2.45|1234577.89|0.10|Штырь").arg(r).arg(465000 + r);
    const QStringList pasted = rows(grid);
    int wrong = 0;
    for (int r = 0; r < kRows; ++r)
        if (pasted[r] != expected[r] && wrong++ < 3)
            ADD_FAILURE() << "row " << r + 1 << ": " << pasted[r].toStdString();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(grid.text(kRows, 0), QString::number(kRows));
    EXPECT_EQ(view->model()->rowCount(), kRows);
    EXPECT_EQ(status(), "Вставка выполнена.");
}

namespace {

// The clipboard of another program whose copy comes over only when the test lets it go (a table of
// thousands of rows that the office suite takes seconds to hand over): its taking waits on the
// reading's thread until let go or told to stop, and notes the thread it ran on and whether it
// was stopped.
class HeldClipboard final : public Clipboard {
public:
    struct Held {
        std::mutex mutex;
        bool released = false;
        bool stopped = false;
        std::optional<std::thread::id> thread;
        ClipboardContents contents;
    };

    explicit HeldClipboard(ClipboardContents contents) { m_held->contents = std::move(contents); }
    std::optional<QString> text() const override { return std::nullopt; }
    void setText(const QString&) override {}
    void clear() override {}
    ClipboardTaking taking(bool) const override {
        ClipboardTaking taking;
        taking.inHand = false;
        taking.take = [held = m_held](const std::atomic<bool>& stop) {
            {
                const std::lock_guard lock(held->mutex);
                held->thread = std::this_thread::get_id();
            }
            for (;;) {
                {
                    const std::lock_guard lock(held->mutex);
                    if (held->released)
                        return held->contents;
                    if (stop.load()) {
                        held->stopped = true;
                        return ClipboardContents{};
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        };
        return taking;
    }
    void release() {
        const std::lock_guard lock(m_held->mutex);
        m_held->released = true;
    }
    // Whether the taking has started, and on a thread other than the window's.
    bool takenOffTheWindowsThread() const {
        const std::lock_guard lock(m_held->mutex);
        return m_held->thread && *m_held->thread != std::this_thread::get_id();
    }
    bool stopped() const {
        const std::lock_guard lock(m_held->mutex);
        return m_held->stopped;
    }

private:
    std::shared_ptr<Held> m_held = std::make_shared<Held>();
};

}  // namespace

// Ctrl+V in the point table while another program's copy is still coming over: the window's
// thread does not take it (the taking runs on a thread of its own), the progress window «Чтение
// буфера обмена...» comes up over the main window, and its «Отмена» stops the taking and ends the
// paste with «Вставка не выполнена.», no question asked and the table as it was.
TEST_F(CellEditorMenu, AClipboardStillComingOverCanBeCancelled) {
    NEED_ACTIVE();
    GridView* view = emptyPointTableFromItsFirstCell();
    ASSERT_NE(view, nullptr);
    TextGrid& grid = *view->grid();
    grid.setText(1, 1, "н1");
    const КопияТаблицыWriter copy = копияТаблицыWriter(3);
    HeldClipboard held({copy.текст, copy.html.toUtf8(), {}});
    const Service<Clipboard>::Scope heldInstalled(held);
    QStringList shown;
    bool offThread = false;
    modal::Driver driver(
        [&](QWidget* up) {
            shown << QString::fromLatin1(up->metaObject()->className()) + u' ' + up->windowTitle();
            auto* progress = qobject_cast<QProgressDialog*>(up);
            if (!progress)
                return modal::click(up, "Отмена");
            EXPECT_EQ(progress->labelText(), "Чтение буфера обмена...");
            EXPECT_EQ(progress->parentWidget(), window.get());
            offThread = modal::waitFor([&] { return held.takenOffTheWindowsThread(); });
            modal::screenshot("clipboard-reading", progress);
            return modal::click(progress, "Отмена");
        },
        modal::Progress::Answered);
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(modal::settle(driver));
    EXPECT_EQ(shown, QStringList{"QProgressDialog Тессера: Межевой план"});
    EXPECT_TRUE(offThread) << "the clipboard was taken on the window's thread";
    EXPECT_TRUE(held.stopped()) << "the taking was not told to stop";
    EXPECT_EQ(status(), "Вставка не выполнена.");
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(rows(grid), QStringList{"н1||||"});
}

// A copy of 2,000 points let go while its progress window is up: the size question comes once it
// is taken, asked of the table's size before the table is read (a progress window of that reading
// may follow the answer on a slow machine, none comes before the question). «Да» lays the table
// from the first cell; «Отмена» leaves the table as it was, with «Вставка не выполнена.».
TEST_F(CellEditorMenu, AClipboardThatCameOverIsAskedAboutAndPasted) {
    NEED_ACTIVE();
    for (const char* answer : {"Да", "Отмена"}) {
        SCOPED_TRACE(answer);
        GridView* view = emptyPointTableFromItsFirstCell();
        ASSERT_NE(view, nullptr);
        TextGrid& grid = *view->grid();
        grid.setText(1, 1, "с1");
        const КопияТаблицыWriter copy = копияТаблицыWriter(2000);
        HeldClipboard held({copy.текст, copy.html.toUtf8(), {}});
        const Service<Clipboard>::Scope heldInstalled(held);
        QStringList shown;
        QStringList rowsAtQuestion;
        modal::Driver driver(
            [&](QWidget* up) {
                if (qobject_cast<QProgressDialog*>(up)) {
                    // The taking's progress window; the reading's after the answer is let run.
                    if (shown.isEmpty())
                        shown << QStringLiteral("QProgressDialog");
                    held.release();
                    return false;
                }
                if (auto* box = qobject_cast<QMessageBox*>(up)) {
                    shown << box->text();
                    rowsAtQuestion = rows(grid);
                    return modal::click(box, QString::fromUtf8(answer));
                }
                shown << QString::fromLatin1(up->metaObject()->className());
                return modal::click(up, "Отмена");
            },
            modal::Progress::Answered);
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(modal::settle(driver, 60000));
        EXPECT_EQ(shown, (QStringList{"QProgressDialog", кБольшеВставляемой}));
        EXPECT_EQ(rowsAtQuestion, QStringList{"с1||||"});
        if (QString::fromUtf8(answer) == u"Да") {
            ASSERT_EQ(grid.rows(), 2001);
            EXPECT_EQ(rows(grid).first(), "н1|465123.45|1234567.89|0.10|Металлический штырь");
            EXPECT_EQ(rows(grid).last(), "н2000|467000.45|1234577.89|0.10|Штырь");
            EXPECT_EQ(status(), "Вставка выполнена.");
        } else {
            EXPECT_EQ(rows(grid), QStringList{"с1||||"});
            EXPECT_EQ(status(), "Вставка не выполнена.");
        }
    }
}

// A points table copied in Writer whose Mt of н1 and н2 is one cell merged over their rows (the
// two «0,10» of the merged cells one after the other), pasted over three older points by Ctrl+V
// on the grid and by «Вставить» of the cell editor's menu: every row holds its new point's
// designation, X, Y and fixing; the merged cell, which Mt does not take, leaves н1's Mt empty and
// н2's row, which it covers, Mt empty too; н3 has its own. No older Mt stays beside a new point,
// and the status names the rows.
TEST_F(CellEditorMenu, AMergedMtOverTwoRowsLeavesNoOlderValueUnderANewPoint) {
    NEED_ACTIVE();
    for (const bool menu : {false, true}) {
        SCOPED_TRACE(menu ? "the menu «Вставить»" : "Ctrl+V");
        GridView* view = emptyPointTableFromItsFirstCell();
        ASSERT_NE(view, nullptr);
        TextGrid& grid = *view->grid();
        grid.setRows(4);
        for (int r = 1; r <= 3; ++r) {
            grid.setText(r, 1, QStringLiteral("с%1").arg(r));
            grid.setText(r, 2, QStringLiteral("10%1.00").arg(r));
            grid.setText(r, 3, QStringLiteral("20%1.00").arg(r));
            grid.setText(r, 4, "0.50");
            grid.setText(r, 5, "Старый столб");
        }
        clip.setTextAndHtml(байтыКопии("writer-points-mt-merged-plain.txt"), байтыКопии("writer-points-mt-merged.html"));
        modal::MessageBoxes boxes(menu ? "mt-merged-menu" : "mt-merged-ctrl-v");
        boxes.planned = {QMessageBox::Yes};
        if (menu) {
            QLineEdit* line = editCell(view, 1, 1);
            ASSERT_NE(line, nullptr);
            onscreen::chooseInEditorMenu(line, "Вставить");
        } else {
            QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        }
        EXPECT_EQ(boxes.texts(), QStringList{кБольшеВставляемой});
        EXPECT_EQ(rows(grid), (QStringList{"н1|465123.45|1234567.89||Металлический штырь",
                                           "н2|465133.45|1234567.89||Металлический штырь",
                                           "н3|465133.45|1234577.89|0.10|Штырь"}));
        const QString mt = grid.text(0, 4).simplified();
        EXPECT_EQ(status(), QStringLiteral("Вставка выполнена. Не вставлено, так как не является числом: строка 1, графа "
                                           "«%1»: «0,10 0,10» (ячейка оставлена пустой). Ячейка, объединенная в "
                                           "нескольких строках, вставлена в первую из них, в остальных ее графа "
                                           "оставлена пустой: графа «%1», строки 1–2.")
                                .arg(mt));
        if (!menu)
            modal::screenshot("paste-mt-merged", window.get());
    }
}
