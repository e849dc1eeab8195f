/*
 * Gathers the files for a support mail and packs them into one zip. Создать takes its list from
 * СписокФайлов, loads the files into two parallel lists, asks СвободноеИмя for an unused name and
 * writes the archive there. An empty result with an empty error means there was nothing to pack,
 * while a failed write passes on the writer's reason.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "supportmail/MailArchive.h"

#include "platform/Paths.h"
#include "platform/ZipArchive.h"
#include "supportmail/SupportMail.h"

namespace АрхивПисьма {

namespace {

bool isFile(const QString& path) { return !path.trimmed().isEmpty() && QFileInfo(path).isFile(); }

}  // namespace

QStringList СписокФайлов(const QString& файлПлана, const QStringList& файлыXML) {
    QStringList list;
    if (isFile(файлПлана))
        list << файлПлана;
    for (const QString& xml : файлыXML) {
        if (!isFile(xml))
            continue;
        list << xml;
        const QFileInfo info(xml);
        // completeBaseName cuts only the last suffix: for "/d/a.b.xml" the protocol looked for is
        // "/d/Протокол ошибок a.b.txt".
        const QString protocol =
            info.absolutePath() + QStringLiteral("/Протокол ошибок ") + info.completeBaseName() + QStringLiteral(".txt");
        if (QFileInfo(protocol).isFile())
            list << protocol;
    }
    return list;
}

QString СвободноеИмя(const QString& основа) {
    QString candidate = основа;
    // With a file "x.zip" and a folder "x (1)" already there, the loop tries "x", then "x (1)",
    // and returns "x (2)".
    for (int n = 1; QFileInfo::exists(candidate + QStringLiteral(".zip")) || QFileInfo(candidate).isDir(); ++n)
        candidate = основа + QStringLiteral(" (%1)").arg(n);
    return candidate;
}

QString Создать(const QString& файлПлана, const QStringList& файлыXML, QString* error) {
    if (error)
        error->clear();
    const QStringList files = СписокФайлов(файлПлана, файлыXML);
    if (files.isEmpty())
        return {};
    const QString folder = Paths::inDataRoot(ИменаПапок::Архив);
    QDir().mkpath(folder);
    const QString base = folder + u'/' +
                         (isFile(файлПлана) ? QFileInfo(файлПлана).completeBaseName() : QStringLiteral("mail"));
    // Entries by bare name, in the order of first appearance, the later file's bytes kept.
    QStringList names;
    // Index i here belongs to names[i], so the two lists must grow together.
    QList<QByteArray> contents;
    for (const QString& path : files) {
        QFile file(path);
        if (QFileInfo(path).size() > ПисьмоВПоддержку::НаибольшееВложение || !file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray data = file.readAll();
        const QString name = QFileInfo(path).fileName();
        const qsizetype at = names.indexOf(name);
        if (at >= 0) {
            contents[at] = data;
        } else {
            names << name;
            contents << data;
        }
    }
    // Files can exist and still all be skipped as too large or impossible to open, so emptiness is
    // tested again before a zip is written.
    if (names.isEmpty())
        return {};
    ZipWriter zip;
    for (qsizetype i = 0; i < names.size(); ++i)
        zip.add(names[i], contents[i]);
    const QString path = СвободноеИмя(base) + QStringLiteral(".zip");
    QString fault;
    if (!zip.write(path, &fault)) {
        if (error)
            *error = fault;
        return {};
    }
    return path;
}

}  // namespace АрхивПисьма
