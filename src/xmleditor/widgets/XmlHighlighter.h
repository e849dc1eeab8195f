#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

// Colours an XML text line by line: markup, element and attribute names, attribute values,
// comments and CDATA sections. A hand-written scanner rather than regular expressions, so
// that a plan of ten megabytes is coloured in a fraction of its opening time; a tag, value or
// comment that runs over several lines carries its state to the next line.
class XmlHighlighter final : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit XmlHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;

private:
    QTextCharFormat m_markup, m_name, m_attribute, m_value, m_comment, m_cdata;
};
