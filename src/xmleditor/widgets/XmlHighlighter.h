#pragma once

#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCharFormat>

// Colours an XML text line by line: markup, element and attribute names, attribute values,
// comments and CDATA sections. A hand-written scanner rather than regular expressions, so
// that a plan of ten megabytes is coloured in a fraction of its opening time; a tag, value or
// comment that runs over several lines carries its state to the next line.
//
// On a document the editor fills from a file (поТребованию) the highlighter colours only what
// is shown: every block keeps the state it ends in (a scan without colours, cheap), and a block
// is coloured, and laid out again, when the text box asks for it before painting it
// (раскрасить), and from then on at each change, as every block of a document set whole is.
class XmlHighlighter final : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit XmlHighlighter(QTextDocument* document);

    // The state a text ends in when it starts in `state` (0 for the start of a document).
    static int состояниеПосле(QStringView text, int state);

    // Only the blocks asked for are coloured, each from then on at every change.
    void установитьПоТребованию(bool поТребованию) { m_поТребованию = поТребованию; }
    bool поТребованию() const { return m_поТребованию; }
    // The state a block keeps: the state it ends in, and whether it is coloured.
    static int состояниеБлока(int state, bool раскрашен) { return раскрашен ? state | kРаскрашен : state; }
    static bool раскрашен(const QTextBlock& block) { return block.userState() >= 0 && (block.userState() & kРаскрашен); }
    // Colours `block` (when the highlighter colours on demand and it is not coloured yet).
    void раскрасить(const QTextBlock& block);
    // The highlighter of a document, if it has one.
    static XmlHighlighter* из(const QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;

private:
    static constexpr int kРаскрашен = 0x100;
    QTextCharFormat m_markup, m_name, m_attribute, m_value, m_comment, m_cdata;
    bool m_поТребованию = false;
    QTextBlock m_просимый;  // the block раскрасить asks for
};
