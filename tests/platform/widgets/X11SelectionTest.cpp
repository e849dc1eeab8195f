#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <atomic>
#include <map>
#include <string>
#include <thread>

#include "platform/widgets/X11Selection.h"
#include "support/QtPrinters.h"
#include "support/X11Display.h"

namespace {

// A table of `rows` rows in an office suite's HTML, of some size.
QByteArray x11SelectionTable(int rows) {
    QByteArray html = "<html><head><meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\"/></head>"
                      "<body><table>";
    for (int r = 1; r <= rows; ++r)
        html += QStringLiteral("<tr><td><p>н%1</p></td><td><p>4651%2,45</p></td></tr>\n").arg(r).arg(r % 100).toUtf8();
    return html + "</table></body></html>";
}

}  // namespace

// The clipboard of another program on an X display, read over the reading's own connection: its
// UTF-8 text, and the HTML beside it whole, however it comes (at once, or in many pieces); the
// text alone where the HTML is not asked for; what an owner of Latin-1 text alone gives; nothing,
// and no failure, where no program holds the clipboard.
TEST(X11Selection, TakesTheTextAndTheHtmlAsTheOwnerHandsThemOver) {
    const x11_test::Display display;
    if (display.display().isEmpty())
        GTEST_SKIP() << display.why().toStdString();
    const std::atomic<bool> go{false};
    {
        const ClipboardContents none = X11Selection::прочитать(display.display(), true, go);
        EXPECT_FALSE(none.text);
        EXPECT_TRUE(none.html.isEmpty());
        EXPECT_EQ(none.failure, "");
    }
    const QByteArray text = QStringLiteral("н1\n465123,45\n").toUtf8();
    struct Case {
        const char* how;
        QByteArray html;
        std::size_t piece;
        bool pieces;
    };
    const Case cases[] = {
        {"at once", x11SelectionTable(3), 1 << 20, false},
        {"in pieces", x11SelectionTable(20000), 64 << 10, true},
    };
    x11_test::ClipboardOwner owner(display.display(), {}, 1 << 20);
    ASSERT_TRUE(owner.owns());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        owner.offer({{"UTF8_STRING", text}, {"text/html", c.html}}, c.piece);
        const ClipboardContents taken = X11Selection::прочитать(display.display(), true, go);
        EXPECT_EQ(taken.failure, "");
        EXPECT_EQ(taken.text, QStringLiteral("н1\n465123,45\n"));
        EXPECT_EQ(taken.html.size(), c.html.size());
        EXPECT_TRUE(taken.html == c.html);
        EXPECT_EQ(owner.pieces() > 1, c.pieces) << owner.pieces() << " pieces";
        const ClipboardContents textOnly = X11Selection::прочитать(display.display(), false, go);
        EXPECT_EQ(textOnly.text, QStringLiteral("н1\n465123,45\n"));
        EXPECT_TRUE(textOnly.html.isEmpty());
    }
    owner.offer({{"STRING", QByteArray("Caf\xe9")}}, 1 << 20);
    EXPECT_EQ(X11Selection::прочитать(display.display(), true, go).text, QStringLiteral("Café"));
}

// An owner that never answers: the reading gives up after the silence it allows, saying why, or
// at once when told to stop (nothing then, and no failure: the user stopped it).
TEST(X11Selection, AnOwnerThatNeverAnswersIsGivenUpOrStopped) {
    const x11_test::Display display;
    if (display.display().isEmpty())
        GTEST_SKIP() << display.why().toStdString();
    const x11_test::ClipboardOwner silent(display.display(), {{"UTF8_STRING", "н1"}}, 1 << 20, true);
    ASSERT_TRUE(silent.owns());
    const std::atomic<bool> go{false};
    const ClipboardContents given = X11Selection::прочитать(display.display(), true, go, 300);
    EXPECT_FALSE(given.text);
    EXPECT_EQ(given.failure, "Буфер обмена не прочитан: программа, из которой скопированы данные, не передала их за 1 с.");

    std::atomic<bool> stop{false};
    std::thread stopper([&stop] { stop = true; });
    const ClipboardContents stopped = X11Selection::прочитать(display.display(), true, stop);
    stopper.join();
    EXPECT_FALSE(stopped.text);
    EXPECT_EQ(stopped.failure, "");
}
