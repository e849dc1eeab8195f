#include <QStringConverter>
#include <QUtf8StringView>

#include "platform/Clipboard.h"

template <>
Clipboard& Service<Clipboard>::fallback() {
    static MemoryClipboard memory;
    return memory;
}

ClipboardTaking Clipboard::taking(bool withHtml) const {
    std::optional<QString> text = this->text();
    QString html = withHtml || !text ? this->html() : QString();
    ClipboardTaking taking;
    taking.htmlSize = html.size();
    // The HTML made UTF-8 where it is taken, which may be off the window's thread.
    taking.take = [text = std::move(text), html = std::move(html)](const std::atomic<bool>&) {
        return ClipboardContents{text, html.toUtf8(), {}};
    };
    return taking;
}

QByteArray ClipboardHtmlAsUtf8(const QByteArray& html) {
    QStringDecoder said = QStringDecoder::decoderForHtml(html);
    if (said.isValid() && qstrcmp(said.name(), "UTF-8") != 0)
        return QString(said.decode(html)).toUtf8();
    // UTF-16 without a mark: the second byte of its first character (a Latin "<") is nought.
    if (html.size() > 1 && html.at(1) == 0)
        return QString(QStringDecoder(QStringConverter::Utf16LE).decode(html)).toUtf8();
    if (QUtf8StringView(html).isValidUtf8())
        return html;
    return QString::fromUtf8(html).toUtf8();
}
