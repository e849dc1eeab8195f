/*
 * Builds a titled frame around a read-only, wrapping text box and replaces its content with each
 * hint shown.
 */
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "model/widgets/HintPanel.h"

#include "model/HelpTexts.h"

HintPanel::HintPanel(QWidget* parent) : QGroupBox(QStringLiteral("Панель информации:"), parent), m_text(new QPlainTextEdit) {
    setObjectName(QStringLiteral("Frm2"));
    m_text->setObjectName(QStringLiteral("Text11"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    // The text box was created without a parent; adding it to the panel's layout makes the panel
    // its owner.
    layout->addWidget(m_text);
}

void HintPanel::показать(const ТекстПанелиПодсказок& подсказка) {
    // A hint without a caption leaves the previous title standing.
    if (подсказка.заголовок)
        setTitle(*подсказка.заголовок);
    QString text = подсказка.текст;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_text->setPlainText(text);
    QFont font = m_text->font();
    font.setPointSize(10);
    m_text->setFont(font);
    m_text->moveCursor(QTextCursor::Start);
}

QString HintPanel::text() const { return m_text->toPlainText(); }
