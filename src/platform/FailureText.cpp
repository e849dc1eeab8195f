/*
 * Builds failure texts of one line: it joins what failed with the library's own words, and finds
 * why a folder refuses a new file.
 */
#include <QDir>
#include <QFileInfo>

#include "platform/FailureText.h"

namespace {

QString сТочкой(QString text) {
    text = text.trimmed();
    // Trailing colons give way to a full stop: "Ошибка:" becomes "Ошибка.".
    while (text.endsWith(u':'))
        text.chop(1);
    if (!text.isEmpty() && !text.endsWith(u'.') && !text.endsWith(u'!') && !text.endsWith(u'?'))
        text += u'.';
    return text;
}

}  // namespace

QString СПодробностями(const QString& что, const QString& подробности) {
    const QString head = сТочкой(что);
    const QString details = сТочкой(подробности);
    // The details are compared without their closing mark, since other text may follow them inside
    // `что`.
    if (details.isEmpty() || head.contains(details.chopped(1)))
        return head;
    return head + QStringLiteral(" Подробности: ") + details;
}

QString ОтказПапки(const QString& path) {
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    const QFileInfo info(QFileInfo(path).absolutePath());
    // Existence is tested first, because a missing folder also fails the two tests below.
    if (!info.exists())
        return QStringLiteral("папка \"%1\" не существует").arg(folder);
    if (!info.isDir())
        return QStringLiteral("\"%1\" не является папкой").arg(folder);
    if (!info.isWritable())
        return QStringLiteral("папка \"%1\" недоступна для записи: нет прав на создание файлов").arg(folder);
    return {};
}
