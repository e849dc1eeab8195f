/*
 * Works out which files on disk a package takes from its table, and words the hints the user sees
 * about them. A grid is read into rows, each row's reference is expanded into paths, and the paths
 * are joined into one list without repeats. Nothing is kept between calls, but the expansion looks
 * at the disk, so the same rows can give other paths once files are moved.
 */
#include <QDir>
#include <QFileInfo>

#include "exchange/PackageRows.h"

#include "exchange/PackageFileList.h"
#include "plan/TextGrid.h"

namespace {

bool windowsПуть(const QString& reference) {
    return reference.contains(u'\\') || (reference.size() > 1 && reference.at(1) == u':');
}

}  // namespace

QList<СтрокаПакета> СтрокиТаблицыПакета(const TextGrid* grid) {
    QList<СтрокаПакета> rows;
    if (!grid)
        return rows;
    // Reading starts at row 1, so a grid with only row 0 gives no rows.
    for (int r = 1; r < grid->rows(); ++r) {
        const QString reference = grid->text(r, 1).trimmed();
        if (reference.isEmpty() || reference == u"-")
            continue;
        const QString word = grid->cols() > 2 ? grid->text(r, 2).trimmed() : QString();
        rows.append({reference, word.compare(СловоЗаявления, Qt::CaseInsensitive) == 0 || word == u"2"});
    }
    return rows;
}

QStringList ФайлыСсылки(const QString& reference, const QString& programFolder) {
    QStringList files;
    for (QString part : reference.split(u'|')) {
        part = part.trimmed();
        if (part.isEmpty() || part == u"-")
            continue;
        // Asked of the part as written, since the next step turns every "\" into "/" and that sign
        // would be lost.
        const bool windows = windowsПуть(part);
        QString path = part;
        path.replace(u'\\', u'/');
        const QString растры = programFolder + QStringLiteral("/Растры/");
        // A path with a drive letter is left alone: outside Windows, Qt counts "C:/scan/a.tif" as
        // relative and it would land under the program folder.
        if (ПапкаСсылки(part).isEmpty())
            path = растры + path;
        else if (QDir::isRelativePath(path) && !(part.size() > 1 && part.at(1) == u':'))
            path = programFolder + u'/' + path;
        // A missing "C:\scan\a.tif" becomes "a.tif" under "Растры", whether or not a file is
        // there.
        const QFileInfo info(path);
        if (!info.exists() && windows)
            path = растры + path.section(u'/', -1);
        // Subfolders are not entered, and an empty folder adds nothing. A link to a folder is
        // listed as a path itself.
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink()) {
            // The folder's own hidden files (a desktop's thumbnails, an editor's locks) stay out,
            // and so do the signatures beside its files: a signature goes with its file, never
            // as a file of its own (signed again, it would give a ".sig.sig").
            const QFileInfoList entries = QDir(path).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);
            for (const QFileInfo& entry : entries)
                if (!entry.fileName().endsWith(QStringLiteral(".sig"), Qt::CaseInsensitive))
                    files << entry.filePath();
            continue;
        }
        files << path;
    }
    return files;
}

QStringList ФайлыТаблицыПакета(const QList<СтрокаПакета>& строки, const QString& programFolder) {
    QStringList files;
    for (const СтрокаПакета& row : строки)
        for (const QString& file : ФайлыСсылки(row.ссылка, programFolder))
            if (!files.contains(file))
                files << file;
    return files;
}

QString ТаблицаПакетаНаЭкране(bool схема) {
    return схема ? QStringLiteral("«Файлы, прилагаемые к схеме»")
                 : QStringLiteral("«Файлы, прилагаемые к электронному документу» закладки «XML»");
}

// For comparing only: "/a/./B.tif" gives "/a/b.tif", which need not open on a disk that minds
// case.
QString КлючФайлаПакета(const QString& path) { return QDir::cleanPath(path.trimmed()).toLower(); }

QString СоветНенайденномуФайлу(const QString& источник, bool схема) {
    const QString таблица = ТаблицаПакетаНаЭкране(схема);
    if (источник.isEmpty())
        return QStringLiteral("Положите файл на место или, если он больше не нужен, очистите его строку в таблице %1.")
            .arg(таблица);
    // All three values go in with one arg call, so a "%2" inside `источник` is not taken for a
    // place marker.
    return QStringLiteral("Файл указан %1: положите его на место или выберите там заново. Если файл больше не нужен, "
                          "уберите его оттуда и из таблицы %2, затем выгрузите %3 в XML заново (пока план указывает "
                          "файл, очищенная строка таблицы возвращается).")
        .arg(источник, таблица, схема ? QStringLiteral("схему ЗУ на КПТ") : QStringLiteral("межевой план"));
}

QString ПапкаАрхиваПакета(const QString& папкаАрхива, const QString& programFolder) {
    QString folder = папкаАрхива.trimmed();
    // Must come before the test for a relative path: "out\zip" gives "out/zip" under the program
    // folder.
    folder.replace(u'\\', u'/');
    if (folder.isEmpty() || folder == u"-")
        folder = QStringLiteral("Архив");
    return QDir::isRelativePath(folder) ? programFolder + u'/' + folder : folder;
}
