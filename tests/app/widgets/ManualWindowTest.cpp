// The program's manual window: the chapters in the manual's order, a chapter opened at a
// heading, a link to another chapter followed, and the whole manual where a chapter is unknown.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include "app/ShellServices.h"
#include "app/widgets/ManualWindow.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"
#include "support/DialogDriver.h"
#include "support/ModalWindows.h"
#include "support/ProgramManual.h"
#include "support/QtPrinters.h"

namespace {
namespace manual_window_test {

// The chapters as the manual's source folder lists them, without ".md".
QStringList sourceChapters() {
    QFile list(QStringLiteral(TESSERA_TEST_DATA_DIR "/../../docs/manual/chapters.txt"));
    EXPECT_TRUE(list.open(QIODevice::ReadOnly));
    QStringList names;
    for (const QString& line : QString::fromUtf8(list.readAll()).split(u'\n'))
        if (!line.trimmed().isEmpty() && !line.startsWith(u'#'))
            names << line.trimmed().chopped(3);
    return names;
}

// Where the heading's line stands in the page, in pixels from its top; -1 when it is not there.
int headingTop(const ManualWindow& window, const QString& heading) {
    QTextBrowser* browser = window.browser();
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() > 0 && block.text() == heading) {
            QTextCursor cursor(block);
            return browser->cursorRect(cursor).top();
        }
    return -1;
}

}  // namespace manual_window_test
}  // namespace

TEST(ManualWindow, ListsEveryChapterInTheManualsOrderWithItsTitle) {
    using namespace manual_window_test;
    const QStringList chapters = sourceChapters();
    ASSERT_FALSE(chapters.isEmpty());
    EXPECT_EQ(ManualWindow::главы(), chapters);
    ManualWindow window;
    ASSERT_EQ(window.chapterList()->count(), chapters.size());
    EXPECT_EQ(window.chapterList()->item(chapters.indexOf("Import"))->text(), "Импорт сведений и координат");
    EXPECT_EQ(window.chapterList()->item(0)->text(), "Руководство пользователя");
    EXPECT_EQ(ManualWindow::заголовокГлавы("Printing"), "Печать межевого плана");
}

// «Помощь» of a window: the chapter in the program's window, the page at the heading asked for;
// choosing another chapter in the list shows it from its top.
TEST(ManualWindow, AChapterOpensAtItsHeadingAndTheListSwitchesChapters) {
    using namespace manual_window_test;
    ProgramManualOpener scope;
    ОткрытьРуководство(8, QStringLiteral("ExchangeWindow"), QStringLiteral("Окно «Обмен информацией с Росреестром»"));
    ManualWindow* window = ManualWindow::открытое();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, modal::kAMomentMs));
    EXPECT_EQ(window->текущаяГлава(), "ExchangeWindow");
    EXPECT_EQ(window->chapterList()->currentItem()->text(), ManualWindow::заголовокГлавы("ExchangeWindow"));
    EXPECT_TRUE(window->browser()->toPlainText().contains("Панель «Обмен информацией с Росреестром:»"));
    // The heading stands at the top of the page, the text above it scrolled away.
    const int top = headingTop(*window, QStringLiteral("Окно «Обмен информацией с Росреестром»"));
    EXPECT_GE(top, 0);
    EXPECT_LT(top, 40);
    EXPECT_GT(window->browser()->verticalScrollBar()->value(), 0);
    modal::screenshot(QStringLiteral("manual-window"), window);

    // Another call raises the same window at another chapter.
    ОткрытьРуководство(8, QStringLiteral("Import"));
    EXPECT_EQ(ManualWindow::открытое(), window);
    EXPECT_EQ(window->текущаяГлава(), "Import");
    EXPECT_EQ(window->browser()->verticalScrollBar()->value(), 0);

    // A click on a chapter in the list.
    const int row = ManualWindow::главы().indexOf("Printing");
    QListWidget* list = window->chapterList();
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(window->текущаяГлава(), "Printing");
    EXPECT_TRUE(window->browser()->toPlainText().startsWith("Печать межевого плана"))
        << window->browser()->toPlainText().left(80).toStdString();
}

// A link to another chapter is followed in the window; an address goes to the desktop.
TEST(ManualWindow, LinksLeadToChaptersAndAddressesToTheDesktop) {
    ManualWindow window;
    RecordingDocumentOpener opener;
    window.show();
    ASSERT_TRUE(window.открытьГлаву("Start"));
    emit window.browser()->anchorClicked(QUrl(QStringLiteral("Import.md")));
    EXPECT_EQ(window.текущаяГлава(), "Import");
    emit window.browser()->anchorClicked(QUrl(QStringLiteral("https://rosreestr.gov.ru/")));
    EXPECT_EQ(opener.opened(), QStringList{"https://rosreestr.gov.ru/"});
    EXPECT_EQ(window.текущаяГлава(), "Import");
    EXPECT_FALSE(window.открытьГлаву("НетТакой"));
    EXPECT_EQ(window.текущаяГлава(), "Import");
}

// Where the program has no window for the chapter (or no such chapter), «Помощь» opens the whole
// manual as the main window's command does.
TEST(ManualWindow, WithoutTheWindowTheWholeManualOpens) {
    ScriptedPrompter prompter;
    RecordingDocumentOpener opener;
    opener.chapters = false;
    ОткрытьРуководство(8, QStringLiteral("Import"));
    ASSERT_EQ(prompter.texts().size() + opener.opened().size(), 1);
    if (!opener.opened().isEmpty())
        EXPECT_EQ(opener.opened()[0], ПутьРуководства(8));
    else
        EXPECT_TRUE(prompter.texts()[0].startsWith("Руководство пользователя не найдено.")) << prompter.texts()[0].toStdString();
    EXPECT_EQ(ManualWindow::показать("НетТакой"), nullptr);
}

namespace {
namespace manual_window_test {

// The words of a text (letters and digits), in their order, one space between.
QString wordsOf(const QString& text) {
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+"));
    QStringList words;
    for (auto it = word.globalMatch(text); it.hasNext();)
        words << it.next().captured();
    return words.join(u' ');
}

// The paragraphs of a chapter's source (runs of lines between empty ones), each as the words
// a reader sees: list marks, heading marks and link targets are not shown.
QStringList sourceParagraphs(const QString& chapter) {
    QFile file(QStringLiteral(TESSERA_TEST_DATA_DIR "/../../docs/manual/") + chapter + QStringLiteral(".md"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << chapter.toStdString();
    static const QRegularExpression mark(QStringLiteral("^\\s*(?:#+|[-*+]|\\d+[.)])\\s+"));
    static const QRegularExpression target(QStringLiteral("\\]\\([^)]*\\)"));
    QStringList paragraphs;
    QString current;
    for (QString line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.trimmed().isEmpty()) {
            if (!wordsOf(current).isEmpty())
                paragraphs << wordsOf(current);
            current.clear();
            continue;
        }
        line.remove(mark).replace(target, QStringLiteral("]"));
        current += line + u'\n';
    }
    if (!wordsOf(current).isEmpty())
        paragraphs << wordsOf(current);
    return paragraphs;
}

}  // namespace manual_window_test
}  // namespace

// Every chapter shows all its text: signs written in angle brackets («<sqrt>», a tag of the
// registry's files) are shown as written, not taken for markup that swallows what follows.
TEST(ManualWindow, EveryChapterShowsAllItsParagraphs) {
    using namespace manual_window_test;
    ManualWindow window;
    for (const QString& chapter : ManualWindow::главы()) {
        ASSERT_TRUE(window.открытьГлаву(chapter)) << chapter.toStdString();
        const QString shown = u' ' + wordsOf(window.browser()->toPlainText()) + u' ';
        const QStringList paragraphs = sourceParagraphs(chapter);
        EXPECT_FALSE(paragraphs.isEmpty()) << chapter.toStdString();
        for (const QString& paragraph : paragraphs)
            EXPECT_TRUE(shown.contains(u' ' + paragraph + u' ')) << chapter.toStdString() << ": " << paragraph.toStdString();
    }
}

// «Помощь» of a modal dialog: the manual opens beside the dialog, not over it, and while the
// dialog stays open a click in the manual's list switches the chapter; closing the dialog leaves
// the manual open as a window of its own.
TEST(ManualWindow, HelpOfAModalDialogIsUsableBesideIt) {
    ProgramManualOpener scope;
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Окно с помощью"));
    auto* help = new QPushButton(QStringLiteral("Помощь"), &dialog);
    QObject::connect(help, &QPushButton::clicked, &dialog, [] { ОткрытьРуководство(8, QStringLiteral("Import")); });
    dialog.setGeometry(10, 10, 260, 160);
    QString chapterAfterClick;
    bool overlaps = true, shownOverDialog = false;
    int textWidth = 0, windowWidth = 0;
    modal::Driver driver;
    driver.on<QDialog>([&](QDialog& up) {
        if (&up != &dialog)
            return false;
        QTest::mouseClick(help, Qt::LeftButton);
        ManualWindow* window = ManualWindow::открытое();
        if (!window || !QTest::qWaitForWindowExposed(window, modal::kAMomentMs)) {
            dialog.reject();
            return true;
        }
        shownOverDialog = true;
        overlaps = window->frameGeometry().intersects(dialog.frameGeometry());
        textWidth = window->browser()->width();
        windowWidth = window->width();
        modal::screenshot(QStringLiteral("manual-beside-dialog"), window);
        // A real click, delivered as the window system delivers it (a blocked window drops it).
        QListWidget* list = window->chapterList();
        const QRect item = list->visualItemRect(list->item(ManualWindow::главы().indexOf("Printing")));
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, list->viewport()->mapTo(window, item.center()));
        chapterAfterClick = window->текущаяГлава();
        dialog.reject();
        return true;
    });
    dialog.exec();
    ASSERT_TRUE(shownOverDialog);
    EXPECT_FALSE(overlaps);
    // However little room the dialog leaves, the chapter's text has most of the window.
    EXPECT_GE(textWidth * 5, windowWidth * 3) << textWidth << " of " << windowWidth;
    EXPECT_EQ(chapterAfterClick, "Printing");
    ManualWindow* window = ManualWindow::открытое();
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), nullptr);
}
