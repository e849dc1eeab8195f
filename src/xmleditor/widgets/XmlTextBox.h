#pragma once

#include <QPlainTextEdit>

class QTextBlock;

// The XML editor's text box. A line of many thousands of characters (a registry extract is one
// line of megabytes) is shown in display blocks of a bounded length, each after the first marked
// as continuing the line before it: the text has no line break there, and a block's layout and
// colouring stay short. The text (текст()) joins them again; typing, pasting, deleting and
// copying keep to it: a long line pasted is cut into display blocks as on opening
// (DisplayBreaks.h), a slice at a time between the window's events (TextPasting.h), the clipboard
// of another program taken off the window's thread before (Clipboard::taking), Enter breaks
// the line where the caret stands, Backspace and Delete at the edge of a display block remove the
// character beyond it, a copy holds no break that is not in the text. Positions and line numbers are counted in the text.
class XmlTextBox final : public QPlainTextEdit {
    Q_OBJECT
public:
    // The block format's property of a display block that continues the line before it.
    static constexpr int kContinues = QTextFormat::UserProperty + 1;
    static bool continues(const QTextBlock& block);

    explicit XmlTextBox(QWidget* parent = nullptr);

    // The document's property that says its blocks were filled with display blocks of long lines.
    static constexpr const char* kFilledWithContinuations = "filledWithContinuations";
    // To be called when the box takes a document: whether any of its blocks continues a line (as
    // the filling says, else as its blocks say).
    void documentReplaced();
    // Some display block continues a line (they only go, by editing, never come).
    bool hasContinuations() const { return m_continuations; }

    // The text: lines ended by "\n", the display blocks of a line joined.
    QString текст() const;
    // The text between two positions of the document.
    QString текстМежду(int from, int to) const;
    // The position in the text of a position in the document, and back.
    qsizetype позицияВТексте(int position) const;
    int позицияВДокументе(qsizetype position) const;
    // The 1-based line of the text that a position of the document stands in.
    int номерСтроки(int position) const;
    // The document's position of a 1-based line and column of the text (the column held within
    // the line); -1 when the text has no such line.
    int позицияСтроки(int line, int column) const;

    // The blocks shown are coloured before they are painted (a large document's highlighter
    // colours on demand); true while that colouring changes the document's formats, which is
    // no change of its text.
    bool раскрашивает() const { return m_раскрашивает; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;

signals:
    // A paste too long for one go began: its text goes in a slice at a time between the window's
    // events, the box read-only until it ends (longPasteFinished), the paste then done whole.
    void longPasteStarted();
    void longPasteFinished();
    // A paste from the clipboard took nothing (it could not be taken, or held no text): why, in
    // the program's words, for the window to say.
    void pasteRefused(const QString& why);

private:
    void раскраситьВидимые();

    bool m_continuations = false;
    bool m_раскрашивает = false;
    // A text dropped goes in within the drop's own edit of the document: at once, never between
    // events.
    bool m_бросок = false;
};
