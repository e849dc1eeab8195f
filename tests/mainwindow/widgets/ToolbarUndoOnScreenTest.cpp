// The main window as a new user meets it at 1366 x 768: the toolbar's pictures, undo from the
// toolbar and from Ctrl+Z in a field and in a grid's cell editor, PageDown in a field, the status
// bar's whole text and the captions of narrow grid columns.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>

#include "MainWindowFixture.h"
#include "app/widgets/ToolbarIcons.h"
#include "editor/CommandTables.h"
#include "editor/widgets/CommandBar.h"
#include "editor/widgets/ControlUndo.h"
#include "editor/widgets/FieldControls.h"
#include "platform/widgets/StatusBarSink.h"
#include "support/QtPrinters.h"

namespace {

class ToolbarUndoOnScreen : public MainWindowFixture {
protected:
    ToolbarUndoOnScreen() : MainWindowFixture(1366, 768) {}

    QString status() const { return window->statusPanel().currentStatus(); }
    // Clicks a toolbar button as the mouse does.
    void нажать(const QString& key) {
        QAction* action = window->commandTable().button(key);
        ASSERT_NE(action, nullptr) << key.toStdString();
        QWidget* button = window->commandBar()->widgetForAction(action);
        ASSERT_NE(button, nullptr) << key.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    static void ctrlZ() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
    }
    // The first text box of the page that takes typing, with the focus.
    QLineEdit* текстовоеПоле() {
        for (QLineEdit* box : window->sectionArea()->findChildren<QLineEdit*>()) {
            if (box->isReadOnly() || ЭлементНомер(box) < 0 || qobject_cast<QComboBox*>(box->parentWidget()))
                continue;
            встатьНаПоле(*window, box);
            if (box->isVisible() && QApplication::focusWidget() == box)
                return box;
        }
        return nullptr;
    }
};

QImage картинка(const QAction* action) { return action->icon().pixmap(24, 24).toImage(); }

}  // namespace

// Every shown button has a picture of its own, no caption, and the table's tooltip; before,
// two-letter faces stood in and "Открыть" and "Отменить" looked the same.
TEST_F(ToolbarUndoOnScreen, EveryButtonHasAPictureOfItsOwn) {
    QToolBar* bar = window->commandBar();
    EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QList<QPair<QString, QImage>> seen;
    for (const КнопкаПанели& b : КнопкиПанели()) {
        if (b.стиль == СтильКнопки::Разделитель || b.скрыта)
            continue;
        const QAction* action = window->commandTable().button(b.ключ);
        ASSERT_NE(action, nullptr) << b.ключ.toStdString();
        EXPECT_EQ(action->toolTip(), b.подсказка);
        const QImage image = картинка(action);
        ASSERT_FALSE(image.isNull()) << b.ключ.toStdString();
        if (b.ключ != u"keyChange") {
            EXPECT_EQ(image, КартинкаКнопки(b.значок).pixmap(24, 24).toImage()) << b.ключ.toStdString();
        }
        for (const auto& [key, other] : std::as_const(seen))
            EXPECT_NE(image, other) << b.ключ.toStdString() << " looks like " << key.toStdString();
        seen.append({b.ключ, image});
    }
    modal::screenshot(QStringLiteral("toolbar-pictures"), window.get());
}

// Without any icon theme the shipped copies stand in.
TEST_F(ToolbarUndoOnScreen, PicturesNeedNoIconTheme) {
    const QString theme = QIcon::themeName();
    QIcon::setThemeName(QStringLiteral("no-such-theme"));
    for (const КнопкаПанели& b : КнопкиПанели())
        if (!b.значок.isEmpty()) {
            EXPECT_FALSE(КартинкаКнопки(b.значок).pixmap(24, 24).isNull()) << b.значок.toStdString();
        }
    QIcon::setThemeName(theme);
}

TEST_F(ToolbarUndoOnScreen, UndoInAFieldFromTheKeyAndTheButton) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    QLineEdit* box = текстовоеПоле();
    ASSERT_NE(box, nullptr);
    const int n = ЭлементНомер(box);
    ASSERT_GE(n, 0);
    const QString before = box->text();
    QTest::keyClicks(box, "abc");
    ASSERT_EQ(box->text(), before + "abc");
    ASSERT_EQ(currentPlan().value(n), before + "abc");
    ctrlZ();
    // The field and the plan it stands for are back as they were.
    EXPECT_EQ(box->text(), before);
    EXPECT_EQ(currentPlan().value(n), before);

    QTest::keyClicks(box, "xy");
    нажать(QStringLiteral("Undo"));
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->text(), before);
    EXPECT_EQ(currentPlan().value(n), before);

    // Nothing left to undo: the status line says so, from the key and from the button.
    window->statusPanel().showStatus(QString());
    ctrlZ();
    EXPECT_EQ(status(), QString::fromUtf16(кНечегоОтменять));
    window->statusPanel().showStatus(QString());
    нажать(QStringLiteral("Undo"));
    EXPECT_EQ(status(), QString::fromUtf16(кНечегоОтменять));
}

TEST_F(ToolbarUndoOnScreen, UndoInAGridUndoesTheOpenCellEditor) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    GridView* grid = встатьВТаблицу(*window, QStringLiteral("УточняемыеУчастки"), QStringLiteral("УУТочки"));
    ASSERT_NE(grid, nullptr);
    TextGrid* cells = currentPlan().grid(НомерЗакладки(QStringLiteral("УУТочки")));
    ASSERT_NE(cells, nullptr);
    for (const bool button : {false, true}) {
        SCOPED_TRACE(button ? "the toolbar's button" : "Ctrl+Z");
        grid->setFocus();
        QWidget* editor = открытьРедакторЯчейки(*grid);
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor, grid);
        const QString before = cells->text(1, 1);
        QTest::keyClicks(editor, "15a");
        ASSERT_NE(cells->text(1, 1), before);
        if (button)
            нажать(QStringLiteral("Undo"));
        else
            ctrlZ();
        EXPECT_EQ(QApplication::focusWidget(), editor);
        // The editor's text and the cell under it are back as they were.
        EXPECT_EQ(cells->text(1, 1), before);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            EXPECT_EQ(line->text(), before);
        }
        grid->closeFloatingEditor();
    }
    // The grid itself keeps no edits: the status line says there is nothing to undo.
    grid->setFocus();
    QApplication::processEvents();
    window->statusPanel().showStatus(QString());
    ctrlZ();
    EXPECT_EQ(status(), QString::fromUtf16(кНечегоОтменять));
}

// A long message is cut at the right edge of a 1366-pixel window: the panel's tooltip holds it whole.
TEST_F(ToolbarUndoOnScreen, TheStatusPanelsTooltipHoldsTheWholeMessage) {
    const QString text = QString("Файл поврежден частично. ").repeated(12) + "Резервная копия сохранена.";
    window->statusPanel().showStatus(text);
    QApplication::processEvents();
    EXPECT_EQ(window->statusPanel().panel()->toolTip(), text);
}

TEST_F(ToolbarUndoOnScreen, PageDownInAFieldScrollsThePage) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    ASSERT_TRUE(показатьПервыйЭкземпляр(*window, QStringLiteral("УточняемыеУчастки")));
    QScrollBar* page = window->sectionEditor()->pageScrollBar();
    ASSERT_GT(page->maximum(), 0);
    ASSERT_EQ(page->value(), 0);
    QLineEdit* box = текстовоеПоле();
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_PageDown);
    QApplication::processEvents();
    EXPECT_GT(page->value(), 0);
}

// Regression: narrow captions of the drawing's tables broke inside words ("Курс ив"); every
// word of a caption now fits its column at the smallest caption font.
TEST_F(ToolbarUndoOnScreen, NarrowCaptionsBreakOnlyBetweenWords) {
    ASSERT_TRUE(показатьПервыйЭкземпляр(*window, QStringLiteral("ЧертежУчастков")));
    QScrollBar* page = window->sectionEditor()->pageScrollBar();
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    int checked = 0;
    for (int value = 0; value <= page->maximum(); ++value) {
        page->setValue(value);
        QApplication::processEvents();
        for (GridView* grid : window->sectionArea()->findChildren<GridView*>()) {
            if (!grid->isVisible())
                continue;
            QHeaderView* header = grid->horizontalHeader();
            QFont smallest = header->font();
            smallest.setPointSizeF(std::max<qreal>(smallest.pointSizeF() * 0.75, 6));
            const QFontMetricsF metrics(smallest);
            for (int c = 0; c < header->count(); ++c) {
                if (header->isSectionHidden(c))
                    continue;
                const QString caption = grid->model()->headerData(c, Qt::Horizontal).toString();
                for (const QString& word : caption.split(blanks, Qt::SkipEmptyParts)) {
                    EXPECT_LE(metrics.horizontalAdvance(word), header->sectionSize(c) - 6)
                        << caption.toStdString() << ": " << word.toStdString();
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 0);
    page->setValue(0);
    modal::screenshot(QStringLiteral("drawing-captions"), window.get());
}

// A formula's tags show as their characters in the cell; the stored text, which the cell's
// editor takes, keeps the tags, and a "<" of no tag stays as typed.
TEST_F(ToolbarUndoOnScreen, ACellShowsTheCharactersOfItsSymbolTags) {
    GridView* grid = встатьВТаблицу(*window, QStringLiteral("УточняемыеУчастки"), QStringLiteral("УУТочки"));
    ASSERT_NE(grid, nullptr);
    TextGrid* cells = currentPlan().grid(НомерЗакладки(QStringLiteral("УУТочки")));
    ASSERT_NE(cells, nullptr);
    const QString stored = QStringLiteral("Mt=<sqrt>(m0<2> + m1<2>) <b> <DELTA>");
    cells->setText(1, 2, stored);
    QApplication::processEvents();
    const QModelIndex cell = grid->model()->index(0, 1);
    EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), QStringLiteral("Mt=√(m0² + m1²) <b> ∆"));
    EXPECT_EQ(cell.data(Qt::EditRole).toString(), stored);
    EXPECT_EQ(cells->text(1, 2), stored);
}
