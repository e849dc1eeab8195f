#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringConverter>

#include <atomic>

#include "platform/Clipboard.h"
#include "support/QtPrinters.h"

// What a paste takes of a clipboard whose contents are in hand: the text, and the HTML as UTF-8
// where it is asked for or the clipboard holds no text.
TEST(ClipboardTaking, TheTextAndTheHtmlAskedForAreHandedOver) {
    MemoryClipboard clip;
    clip.setTextAndHtml(QStringLiteral("н1\t465123,45"), QStringLiteral("<table><tr><td>н1</td></tr></table>"));
    const std::atomic<bool> go{false};
    const ClipboardTaking both = clip.taking(true);
    EXPECT_TRUE(both.inHand);
    EXPECT_EQ(both.htmlSize, 35);
    const ClipboardContents taken = both.take(go);
    EXPECT_EQ(taken.text, QStringLiteral("н1\t465123,45"));
    EXPECT_EQ(taken.html, QStringLiteral("<table><tr><td>н1</td></tr></table>").toUtf8());
    EXPECT_EQ(taken.failure, "");
    EXPECT_TRUE(clip.taking(false).take(go).html.isEmpty());
    clip.setHtmlOnly(QStringLiteral("<p>н1</p>"));
    const ClipboardContents htmlAlone = clip.taking(false).take(go);
    EXPECT_FALSE(htmlAlone.text);
    EXPECT_EQ(htmlAlone.html, QStringLiteral("<p>н1</p>").toUtf8());
}

// An HTML taken from another program becomes UTF-8 whatever it came in: its "charset" or byte
// order mark, UTF-16 without a mark, UTF-8 as it stands, a byte that is no UTF-8 the replacement
// character.
TEST(ClipboardTaking, TheHtmlOfAnyEncodingBecomesUtf8) {
    const QString html = QStringLiteral("<p>Каталог н1</p>");
    const QByteArray utf8 = html.toUtf8();
    const QString cp1251Html = QStringLiteral("<meta charset=\"windows-1251\"><p>Каталог н1</p>");
    QByteArray utf16(reinterpret_cast<const char*>(html.utf16()), html.size() * 2);
    struct Case {
        const char* what;
        QByteArray given;
        QByteArray expected;
    };
    const Case cases[] = {
        {"UTF-8", utf8, utf8},
        {"UTF-16 without a mark", utf16, utf8},
        {"UTF-16 with its mark", QByteArray("\xFF\xFE", 2) + utf16, utf8},
        {"windows-1251 by its charset", QStringEncoder("windows-1251")(cp1251Html), cp1251Html.toUtf8()},
        {"a byte that is no UTF-8", QByteArray("<p>a\xFF") + "b</p>", QStringLiteral("<p>a\uFFFDb</p>").toUtf8()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(QString::fromUtf8(ClipboardHtmlAsUtf8(c.given)), QString::fromUtf8(c.expected));
    }
}
