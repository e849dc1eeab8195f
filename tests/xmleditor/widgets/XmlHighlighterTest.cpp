// The colours of the XML text: markup, element and attribute names, quoted values (also across
// lines), comments and text left plain.

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "xmleditor/widgets/XmlHighlighter.h"

namespace {

// The foreground colour at `position` of line `line`, or an invalid colour for plain text.
QColor colourAt(const QTextDocument& document, int line, int position) {
    const QTextBlock block = document.findBlockByNumber(line);
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
        if (position >= range.start && position < range.start + range.length)
            return range.format.foreground().color();
    return {};
}

}  // namespace

TEST(XmlHighlighterColours, EachPartOfTheMarkupTakesItsColour) {
    QTextDocument document;
    XmlHighlighter highlighter(&document);
    document.setPlainText(QStringLiteral("<Тег a=\"x > y\" b='z'>текст<!-- c -->\n"
                                         "<e v=\"начало\n"
                                         "конец\" w=\"1\"/>"));
    highlighter.rehighlight();
    const QColor markup(0, 0, 160), name(128, 0, 0), attribute(200, 0, 0), value(0, 0, 255), comment(0, 128, 0);
    struct Case {
        int line;
        int position;
        QColor colour;
    };
    const Case cases[] = {
        {0, 0, markup},      // <
        {0, 1, name},        // Тег (a Cyrillic name)
        {0, 5, attribute},   // a
        {0, 6, markup},      // =
        {0, 7, value},       // the opening quote
        {0, 9, value},       // ">" inside the value is no markup
        {0, 13, value},      // the closing quote
        {0, 15, attribute},  // b
        {0, 17, value},      // 'z'
        {0, 20, markup},     // >
        {0, 21, QColor()},   // текст
        {0, 27, comment},    // <!--
        {0, 31, comment},    // c
        {1, 3, attribute},   // v
        {1, 6, value},       // the value goes on past the line's end
        {2, 0, value},       // конец
        {2, 5, value},       // its closing quote
        {2, 7, attribute},   // w: the tag goes on after the value
        {2, 12, markup},     // /
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << ", position " << c.position);
        EXPECT_EQ(colourAt(document, c.line, c.position), c.colour);
    }
}
