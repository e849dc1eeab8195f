#include "export/AttachmentFolder.h"

QString ПапкаВложений(const QString& вложПапка) {
    QString folder = вложПапка.trimmed();
    if (folder == u".")
        return {};
    if (folder.isEmpty())
        return QStringLiteral("Images");
    while (folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

QString ПутьВложения(const QString& вложПапка, const QString& имяФайла) {
    const QString folder = ПапкаВложений(вложПапка);
    return folder.isEmpty() ? имяФайла : folder + u'/' + имяФайла;
}
