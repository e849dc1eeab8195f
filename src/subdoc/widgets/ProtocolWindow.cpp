/*
 * Builds a read-only text dialog with one closing button and runs it modally; the text is set
 * once, at construction.
 */
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "subdoc/widgets/ProtocolWindow.h"

ProtocolWindow::ProtocolWindow(const QString& text, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Протокол ошибок"));
    setModal(true);
    m_text = new QPlainTextEdit(this);
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Each CR LF pair becomes a single LF, so text() may differ from the string passed in.
    m_text->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    auto* buttons = new QDialogButtonBox(this);
    // RejectRole makes a click emit rejected, which the connection below turns into closing the
    // dialog.
    QPushButton* close = buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
    resize(760, 420);
}

QString ProtocolWindow::text() const { return m_text->toPlainText(); }

void ProtocolWindow::showModal(const QString& text, QWidget* parent) {
    ProtocolWindow window(text, parent);
    window.exec();
}
