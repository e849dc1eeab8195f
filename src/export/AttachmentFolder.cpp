/*
 * Turns the folder field of a plan into the prefix of archive entry names and words the refusals
 * for folders and paths the archive cannot take.
 */
#include "export/AttachmentFolder.h"

#include "platform/ZipArchive.h"

QString ПапкаВложений(const QString& вложПапка) {
    QString folder = вложПапка.trimmed();
    if (folder == u".")
        return {};
    // The text is already trimmed, so a field of blanks alone also gives "Images".
    if (folder.isEmpty())
        return QStringLiteral("Images");
    // A loop, so that "Scans//" becomes "Scans" and joining with a file name gives one slash.
    while (folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

QString ПутьВложения(const QString& вложПапка, const QString& имяФайла) {
    const QString folder = ПапкаВложений(вложПапка);
    return folder.isEmpty() ? имяФайла : folder + u'/' + имяФайла;
}

QString ОшибкаПапкиВложений(const QString& вложПапка, bool схема) {
    const QString folder = вложПапка.trimmed();
    // Both values have a fixed meaning in ПапкаВложений, so they are accepted before any name is
    // checked.
    if (folder.isEmpty() || folder == u".")
        return {};
    // The folder is checked as the entries' names are, its trailing "/" aside.
    const QString fault = ZipWriter::nameFault(ПапкаВложений(вложПапка));
    if (fault.isEmpty())
        return {};
    // The message quotes the field as typed, trimmed, while the fault was found in the name
    // without its trailing slash.
    if (схема)
        return QStringLiteral("Недопустимое имя вложенной папки в ZIP-архиве схемы на КПТ \"%1\": %2. Укажите в поле "
                              "«Имя вложенной папки в ZIP-архиве схемы на КПТ» закладки «Содержание» имя папки внутри "
                              "архива, например Images.")
            .arg(ZipWriter::shownName(folder), fault);
    return QStringLiteral("Недопустимое имя вложенной папки в ZIP-архиве \"%1\": %2. Укажите имя папки внутри архива, "
                          "например Images.")
        .arg(ZipWriter::shownName(folder), fault);
}

QString ОдинПутьВАрхиве(const QString& первый, const QString& второй, const QString& path) {
    return QStringLiteral("Файлы \"%1\" и \"%2\" попадают в архив под одним именем \"%3\".").arg(первый, второй, path);
}
