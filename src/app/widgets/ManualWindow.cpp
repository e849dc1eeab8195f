/*
 * Shows the manual compiled into the program as a list of chapters beside a Markdown view, in one
 * window kept through a guarded pointer. A request enters through показать, which reuses or
 * creates the window, ties it to the active modal dialog and opens the chapter; a row picked in
 * the list or a link to a chapter leads to the same открытьГлаву. While tied to a dialog the
 * window is its child and watches it, so that it can move on when the dialog hides. m_current
 * keeps the list and the text in step.
 */
#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QUrl>

#include <algorithm>

#include "app/widgets/ManualWindow.h"

#include "app/Globals.h"

namespace {

QString chapterText(const QString& chapter) {
    QFile file(QStringLiteral(":/manual/") + chapter + QStringLiteral(".md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QPointer<ManualWindow>& theWindow() {
    static QPointer<ManualWindow> window;
    return window;
}

}  // namespace

QStringList ManualWindow::главы() {
    QStringList chapters;
    QFile list(QStringLiteral(":/manual/chapters.txt"));
    if (!list.open(QIODevice::ReadOnly))
        return chapters;
    // A line "Import.md" gives "Import". Trimming also drops a carriage return, which would
    // otherwise hide the ".md" ending.
    for (const QString& line : QString::fromUtf8(list.readAll()).split(u'\n')) {
        const QString name = line.trimmed();
        if (name.isEmpty() || name.startsWith(u'#'))
            continue;
        chapters << (name.endsWith(QStringLiteral(".md")) ? name.chopped(3) : name);
    }
    return chapters;
}

QString ManualWindow::заголовокГлавы(const QString& глава) {
    // The first line starting with "# " is the title; "## ..." does not match, as its second
    // character is "#". Without a title the chapter's name stands in.
    for (const QString& line : chapterText(глава).split(u'\n'))
        if (line.startsWith(QStringLiteral("# ")))
            return line.mid(2).trimmed();
    return глава;
}

ManualWindow::ManualWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), m_list(new QListWidget), m_browser(new QTextBrowser), m_chapters(главы()) {
    setObjectName(QStringLiteral("frmManual"));
    setWindowTitle(QStringLiteral("Руководство пользователя - ") + НазваниеПрограммы);
    m_list->setObjectName(QStringLiteral("lstChapters"));
    m_browser->setObjectName(QStringLiteral("txtChapter"));
    // Links are followed here: another chapter in this window, an address in the browser.
    m_browser->setOpenLinks(false);
    // Rows follow m_chapters one to one and serve as indexes into it, so the list must not be
    // reordered by itself.
    for (const QString& chapter : m_chapters)
        m_list->addItem(заголовокГлавы(chapter));
    // The list as wide as its longest title; in a narrow window its titles wrap (placeBeside).
    m_listWidth = m_list->sizeHintForColumn(0) + 2 * m_list->frameWidth() + 8;
    m_list->setWordWrap(true);
    m_list->setSpacing(2);
    auto* splitter = m_splitter = new QSplitter(this);
    splitter->addWidget(m_list);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    splitter->setSizes({m_listWidth, 1000 - m_listWidth});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);
    resize(1000, 680);
    // Row -1 means no current row. The comparison with m_current keeps a row set by открытьГлаву
    // from opening the chapter a second time.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < m_chapters.size() && m_chapters[row] != m_current)
            открытьГлаву(m_chapters[row]);
    });
    connect(m_browser, &QTextBrowser::anchorClicked, this, &ManualWindow::linkClicked);
}

ManualWindow* ManualWindow::открытое() { return theWindow(); }

ManualWindow* ManualWindow::показать(const QString& глава, const QString& заголовок) {
    if (!главы().contains(глава))
        return nullptr;
    QPointer<ManualWindow>& window = theWindow();
    // WA_DeleteOnClose destroys the window when it closes, which clears the QPointer, so the next
    // call builds a new one.
    if (!window) {
        window = new ManualWindow;
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->followModalDialog(QApplication::activeModalWidget());
    window->show();
    window->raise();
    window->activateWindow();
    window->открытьГлаву(глава, заголовок);
    return window;
}

void ManualWindow::followModalDialog(QWidget* dialog) {
    if (dialog == this || (dialog && dialog->window() == this))
        return;
    if (dialog == m_dialog && parentWidget() == dialog)
        return;
    if (m_dialog)
        m_dialog->removeEventFilter(this);
    m_dialog = dialog;
    // setParent hides the widget and resets its position, so visibility and geometry are noted
    // before it and restored after it.
    const bool visible = isVisible();
    const QRect frame = geometry();
    setParent(dialog, Qt::Window);
    setGeometry(frame);
    if (dialog) {
        dialog->installEventFilter(this);
        placeBeside(*dialog);
    }
    if (visible)
        show();
}

void ManualWindow::placeBeside(const QWidget& dialog) {
    const QScreen* screen = dialog.screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QRect taken = dialog.frameGeometry();
    const QMargins frame = frameGeometry().isValid() && isVisible()
                               ? QMargins(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                                          frameGeometry().right() - geometry().right(),
                                          frameGeometry().bottom() - geometry().bottom())
                               : QMargins();
    // A chapter reads in a window this wide and high at the least (a title of a few words a line).
    constexpr int kReadableWidth = 600, kReadableHeight = 360;
    const int height = std::min(free.height() - frame.top() - frame.bottom(), 680);
    const int top = free.top() + frame.top();
    // The top lines up with the dialog's unless the window would leave the screen. With no
    // margins, a screen bottom of 1039 and a height of 680, a dialog top of 500 becomes 359. The
    // inner max keeps the upper bound from falling below the lower one, which std::clamp requires.
    const int y = std::clamp(taken.top() + frame.top(), top, std::max(top, free.bottom() - frame.bottom() - height));
    // The wider side of the screen beside the dialog, when there is room enough to read in.
    const int right = free.right() - taken.right(), left = taken.left() - free.left();
    // On a screen 1920 wide a dialog from x 100 to 699 leaves 1220 on the right and 100 on the
    // left, so room is 1212. Without margins the window is then 1000 wide and starts at 699 + 8 =
    // 707.
    const int room = std::max(left, right) - 8;
    const int roomInside = room - frame.left() - frame.right();
    // A window of the width on the wider side, beside the dialog.
    const auto beside = [&](int width) {
        const int x = right >= left ? taken.right() + 8 + frame.left() : taken.left() - 8 - frame.right() - width;
        return QRect(x, y, width, height);
    };
    QRect placed;
    if (roomInside >= kReadableWidth) {
        placed = beside(std::min(roomInside, 1000));
    } else {
        // Too narrow beside it: a window of a readable size where it covers the least of the
        // dialog, against the screen's edge on one of its four sides.
        const int width = std::min(free.width() - frame.left() - frame.right(), kReadableWidth);
        const int wide = std::min(free.width() - frame.left() - frame.right(), 1000);
        // The window takes the height free on that side, but at least kReadableHeight, even if it
        // then overlaps the dialog, and at most height: 300 left after the gap gives 360, 500
        // gives 500.
        const int below = std::min(std::max(free.bottom() - taken.bottom() - 8 - frame.top() - frame.bottom(),
                                            kReadableHeight), height);
        const int above = std::min(std::max(taken.top() - free.top() - 8 - frame.top() - frame.bottom(),
                                            kReadableHeight), height);
        const int x = std::clamp(taken.left() + frame.left(), free.left() + frame.left(),
                                 std::max(free.left() + frame.left(), free.right() - frame.right() - wide + 1));
        const QRect candidates[] = {
            QRect(free.right() - frame.right() - width + 1, y, width, height),
            QRect(free.left() + frame.left(), y, width, height),
            QRect(x, free.bottom() - frame.bottom() - below + 1, wide, below),
            QRect(x, top, wide, above),
        };
        const auto covered = [&](const QRect& r) {
            const QRect both = r.marginsAdded(frame).intersected(taken);
            return both.isEmpty() ? 0LL : qint64(both.width()) * both.height();
        };
        placed = candidates[0];
        // The strict comparison keeps the earlier candidate on a tie: right, left, below, then
        // above.
        for (const QRect& candidate : candidates)
            if (covered(candidate) < covered(placed))
                placed = candidate;
        // Every readable place covers some of the dialog: a strip beside it that still holds a
        // few words a line leaves the dialog whole.
        constexpr int kNarrowestStrip = 400;
        // With 458 left beside the dialog and an overlap at the best place, the window becomes a
        // strip 458 wide; with 275 left it stays where it overlaps least.
        if (covered(placed) > 0 && roomInside >= kNarrowestStrip)
            placed = beside(roomInside);
    }
    setGeometry(placed);
    // The chapter's text keeps most of the room the dialog leaves.
    const int list = std::min(m_listWidth, placed.width() / 3);
    m_splitter->setSizes({list, placed.width() - list});
}

bool ManualWindow::eventFilter(QObject* watched, QEvent* event) {
    // The dialog closed: the window goes with the dialog still open under it, else alone.
    if (watched == m_dialog && event->type() == QEvent::Hide) {
        // A child window is deleted with its parent, so it must leave while the dialog is only
        // hiding. If the hiding dialog is still reported as the active modal one, null is passed
        // instead, as the window must not be tied to it again.
        QWidget* under = QApplication::activeModalWidget();
        followModalDialog(under != m_dialog ? under : nullptr);
    }
    return QWidget::eventFilter(watched, event);
}

bool ManualWindow::открытьГлаву(const QString& глава, const QString& заголовок) {
    const int row = m_chapters.indexOf(глава);
    if (row < 0)
        return false;
    // m_current is set before setCurrentRow, whose signal handler compares against it; set later,
    // the handler would open the chapter again from inside this call. For the chapter already
    // shown the text is not reloaded, only scrolled.
    if (глава != m_current) {
        m_current = глава;
        m_browser->setMarkdown(chapterText(глава));
        m_list->setCurrentRow(row);
    }
    scrollToHeading(заголовок);
    return true;
}

void ManualWindow::scrollToHeading(const QString& heading) {
    if (heading.isEmpty()) {
        m_browser->verticalScrollBar()->setValue(0);
        return;
    }
    // Level 0 is ordinary text, so a paragraph with the same words is passed over. The first
    // matching heading wins, and one that is not found leaves the chapter at its top.
    for (QTextBlock block = m_browser->document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0 || block.text().trimmed() != heading)
            continue;
        // From the end back up to the heading: the page stops with the heading at its top.
        QTextCursor cursor(m_browser->document());
        cursor.movePosition(QTextCursor::End);
        m_browser->setTextCursor(cursor);
        m_browser->ensureCursorVisible();
        cursor.setPosition(block.position());
        m_browser->setTextCursor(cursor);
        m_browser->ensureCursorVisible();
        return;
    }
    m_browser->verticalScrollBar()->setValue(0);
}

void ManualWindow::linkClicked(const QUrl& url) {
    // "Import.md#Title" opens the chapter "Import" at the heading "Title", while a bare "#Title"
    // has an empty path and scrolls within the current chapter.
    if (url.isRelative() && url.path().endsWith(QStringLiteral(".md"))) {
        открытьГлаву(url.path().chopped(3), url.fragment());
        return;
    }
    if (url.isRelative() && url.path().isEmpty()) {
        scrollToHeading(url.fragment());
        return;
    }
    documentOpener().openUrl(url.toString());
}

bool ProgramDocumentOpener::openDocument(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool ProgramDocumentOpener::openUrl(const QString& url) { return QDesktopServices::openUrl(QUrl(url)); }

bool ProgramDocumentOpener::openManualChapter(const QString& chapter, const QString& heading) {
    // An empty name means the first chapter. If there are no chapters, value(0) gives an empty
    // name, which показать refuses, and the result is false.
    return ManualWindow::показать(chapter.isEmpty() ? ManualWindow::главы().value(0) : chapter, heading) != nullptr;
}
