/*
 * Registers a file type for the desktop by writing an icon, a MIME description and a desktop entry
 * under the user's data folder. The three share one name stem, by which the MIME description
 * refers to the icon. Files that already hold the right bytes are left alone, and the list of
 * written files decides which desktop databases are refreshed. A failed write clears the ok flag,
 * but the remaining steps still run.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QXmlStreamWriter>

#include "app/FileTypeRegistration.h"

#include "platform/LargeBuffers.h"
#include "platform/Paths.h"
#include "platform/ProcessRunner.h"
#include "platform/TextFile.h"

namespace {

// Writes the bytes when the file is missing or holds other bytes; true when it now holds them.
bool writeWhenChanged(const QString& path, const QByteArray& bytes, РегистрацияТипаФайла& result) {
    // Comparing first keeps a repeated registration from touching the disk: an unchanged file
    // returns true without entering the written list, so it causes no refresh.
    QFile present(path);
    if (present.open(QIODevice::ReadOnly) && present.readAll() == bytes)
        return true;
    present.close();
    if (!QDir().mkpath(QFileInfo(path).path()) || !TextFile::writeBytes(path, bytes)) {
        result.ok = false;
        return false;
    }
    result.written.append(path);
    return true;
}

QByteArray mimeInfo(const QString& mimeType, const QString& extension, const QString& description,
                    const QString& iconName) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    // Declared before the first element is opened, so the namespace lands on mime-info and covers
    // its children.
    xml.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    xml.writeStartElement(QStringLiteral("mime-info"));
    xml.writeStartElement(QStringLiteral("mime-type"));
    xml.writeAttribute(QStringLiteral("type"), mimeType);
    xml.writeTextElement(QStringLiteral("comment"), description);
    if (!iconName.isEmpty()) {
        xml.writeEmptyElement(QStringLiteral("icon"));
        // The writer keeps an empty element's tag open until the next node, so this attribute
        // still belongs to icon; the glob pattern below relies on the same.
        xml.writeAttribute(QStringLiteral("name"), iconName);
    }
    xml.writeEmptyElement(QStringLiteral("glob"));
    xml.writeAttribute(QStringLiteral("pattern"), u'*' + extension);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// A value of a desktop entry's string key: no line breaks, a backslash doubled.
QString desktopValue(const QString& text) {
    QString value = text;
    // Backslashes go first; doubled later, they would also double those that the next replacements
    // insert.
    value.replace(u'\\', QStringLiteral("\\\\"));
    value.replace(u'\n', QStringLiteral("\\n"));
    value.replace(u'\r', QStringLiteral("\\r"));
    value.replace(u'\t', QStringLiteral("\\t"));
    return value;
}

// The tool is optional: when it is not installed, the files stay written and only the cache is not
// rebuilt. The time limit of 20 seconds keeps a hanging tool from blocking registration for good.
void refreshCache(const char* tool, const QString& folder) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    if (program.isEmpty())
        return;
    ProcessRunner::Options options;
    options.timeoutMs = 20000;
    ProcessRunner::run(program, {folder}, options);  // a failure leaves the old cache
}

}  // namespace

QString КомандаЗапускаDesktop(const QString& program) {
    // Inside double quotes the Exec key escapes " ` $ and \ with a backslash; then the
    // whole value is a string, whose backslashes are doubled once more.
    QString quoted;
    for (QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    // A "$" in the path becomes "\$" in the loop and "\\$" here; a single backslash ends as four.
    QString value = desktopValue(u'"' + quoted + u'"');
    // A percent sign starts a field code in Exec, so a literal one has to be doubled.
    value.replace(u'%', QStringLiteral("%%"));
    return value;
}

// An empty dataHome means the user's generic data folder. The icon is written first because both
// the MIME description and the desktop entry depend on whether that worked.
РегистрацияТипаФайла ЗарегистрироватьТипФайла(const QString& extension, const QString& typeName,
                                              const QString& description, int iconIndex, const QString& program,
                                              const QByteArray& iconPng, const QString& dataHome) {
    Q_UNUSED(iconIndex);
    РегистрацияТипаФайла result;
    QString home = dataHome;
    if (home.isEmpty())
        home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (home.isEmpty() || typeName.isEmpty() || extension.isEmpty()) {
        result.ok = false;
        return result;
    }
    // The extension is accepted with or without its dot: "ABC" and ".abc" both give ".abc", and so
    // the pattern "*.abc".
    const QString ext = (extension.startsWith(u'.') ? extension : u'.' + extension).toLower();
    const QString type = typeName.toLower();
    const QString mimeType = QStringLiteral("application/x-") + type;
    const QString fileStem = QStringLiteral("tessera-") + type;

    QString iconPath;
    if (!iconPng.isEmpty()) {
        iconPath = Paths::join(home, QStringLiteral("icons/hicolor/128x128/apps/") + fileStem + QStringLiteral(".png"));
        // An icon that could not be written is forgotten, so neither later file refers to it.
        if (!writeWhenChanged(iconPath, iconPng, result))
            iconPath.clear();
    }

    // Taken after the icon step, so a new icon alone does not count as a MIME change.
    const qsizetype before = result.written.size();
    const QString mimeFolder = Paths::join(home, QStringLiteral("mime"));
    writeWhenChanged(Paths::join(mimeFolder, QStringLiteral("packages/") + fileStem + QStringLiteral(".xml")),
                     mimeInfo(mimeType, ext, description, iconPath.isEmpty() ? QString() : fileStem), result);
    const bool mimeChanged = result.written.size() > before;

    bool desktopChanged = false;
    const QString applications = Paths::join(home, QStringLiteral("applications"));
    // Without a program there is nothing to launch, so the type is described but gets no desktop
    // entry.
    if (!program.isEmpty()) {
        // The values go in through one arg() call, which substitutes in a single pass, so a
        // percent sign inside the description or the path is not taken for a place marker. "%f"
        // has no digit and stays in the text, where the desktop replaces it with the opened file.
        QString entry = QStringLiteral("[Desktop Entry]\n"
                                       "Type=Application\n"
                                       "Name=%1\n"
                                       "Comment=%1\n"
                                       "Exec=env %4 %2 %f\n"
                                       "MimeType=%3;\n"
                                       "Terminal=false\n"
                                       "Categories=Office;\n")
                            .arg(desktopValue(description), КомандаЗапускаDesktop(program), mimeType,
                                 QLatin1String(ОкружениеКучиНаБольшихСтраницах));
        if (!iconPath.isEmpty())
            entry += QStringLiteral("Icon=%1\n").arg(desktopValue(iconPath));
        const qsizetype count = result.written.size();
        writeWhenChanged(Paths::join(applications, fileStem + QStringLiteral(".desktop")), entry.toUtf8(), result);
        desktopChanged = result.written.size() > count;
    }

    // The refreshes come after the writes, because the tools build their databases from the files
    // in these folders.
    if (mimeChanged)
        refreshCache("update-mime-database", mimeFolder);
    if (desktopChanged)
        refreshCache("update-desktop-database", applications);
    return result;
}
