/*
 * Locates and opens the user manual, works out names of plan files and the numbers of their
 * copies, and wraps running a program, choosing a folder and decoding UTF-8. The manual goes from
 * a file name to a path found on disk, then to the desktop's opener, with the program's own window
 * and finally a message as fallbacks. Copy numbering scans a folder and reads the number in
 * brackets that ends each matching name. The folder choice also leaves its outcome in shared
 * globals.
 */
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QStringDecoder>

#include <cmath>
#include <limits>

#include "app/ShellServices.h"

#include "app/Globals.h"
#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "platform/DocumentOpener.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace {

QString manualName(int generation) {
    return QStringLiteral("Руководство пользователя 0%1.doc").arg(generation);
}

}  // namespace

// Starts from the unnumbered name and replaces it only when a numbered file exists in the program
// folder. The last successful check wins, so for 6 and 8 the file of 5, if present, is taken even
// over their own. The unnumbered name is returned without a check that it exists.
QString ИмяФайлаРуководства(int версияXML) {
    QString name = QStringLiteral("Руководство пользователя.doc");
    if (версияXML != 2 && версияXML != 3) {
        if (ФайловаяСистема.fileExists(Paths::join(ПапкаПрограммы(), manualName(версияXML))))
            name = manualName(версияXML);
        if ((версияXML == 6 || версияXML == 8) &&
            ФайловаяСистема.fileExists(Paths::join(ПапкаПрограммы(), manualName(5))))
            name = manualName(5);
    }
    return name;
}

QString ПутьРуководства(int версияXML) {
    const QString name = ИмяФайлаРуководства(версияXML);
    // The program folder first, then the executable's own (an installed program keeps its data
    // elsewhere); the .doc first, then the .odt the build writes beside it.
    QStringList folders{ПапкаПрограммы()};
    // applicationDirPath needs a living application object; without one only the program folder is
    // searched.
    if (QCoreApplication::instance()) {
        const QString own = QCoreApplication::applicationDirPath();
        if (QDir(own) != QDir(ПапкаПрограммы()))
            folders << own;
    }
    const QString odt = GetFileNameWithoutExtension(name) + QStringLiteral(".odt");
    // The file name is the outer loop, so a .doc in the executable's folder is preferred to an
    // .odt in the program folder.
    for (const QString& file : {name, odt, QStringLiteral("Руководство пользователя.odt")})
        for (const QString& folder : folders)
            if (ФайловаяСистема.fileExists(Paths::join(folder, file)))
                return Paths::join(folder, file);
    return {};
}

void ОткрытьРуководство(int версияXML) {
    const QString path = ПутьРуководства(версияXML);
    if (path.isEmpty()) {
        prompter().message(QStringLiteral("Руководство пользователя не найдено. Оно должно находиться в папке программы: ") +
                               ПапкаПрограммы() + QStringLiteral(" в файле: \"") + ИмяФайлаРуководства(версияXML) +
                               QStringLiteral("\" или \"Руководство пользователя.odt\"."),
                           MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    if (documentOpener().openDocument(path))
        return;
    // The desktop has no program for the manual's file: the same manual in the program's own
    // window, from its start.
    if (documentOpener().openManualChapter(QString(), QString())) {
        statusSink().showStatus(QStringLiteral("Не удается открыть файл руководства пользователя; руководство "
                                               "открыто в окне программы."));
        return;
    }
    prompter().message(QStringLiteral("Не удается открыть Руководство пользователя: ") + path +
                       QStringLiteral(". Проверьте, что в системе установлена программа для просмотра "
                                      "документов (например, LibreOffice Writer)."));
}

// Tries the chapter in the program's own window first; with no chapter given, or when that fails,
// the whole manual is opened by the other overload, which does its own reporting.
void ОткрытьРуководство(int версияXML, const QString& глава, const QString& заголовок) {
    if (глава.isEmpty() || !documentOpener().openManualChapter(глава, заголовок))
        ОткрытьРуководство(версияXML);
}

QString ИзUTF8(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return {};
    // The bytes are taken as a complete text: a sequence cut off at the end becomes a replacement
    // character instead of waiting for more input. A leading byte order mark is kept as U+FEFF,
    // not dropped.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

ProcessResult ВыполнитьИЖдать(const QString& program, const QStringList& arguments, int timeoutMs) {
    ProcessRunner::Options options;
    options.timeoutMs = timeoutMs;
    options.keepWindowsPainted = true;
    return ProcessRunner::run(program, arguments, options);
}

// Changes the caller's `name` as well as returning its base name. A different extension is not
// replaced: the plan's extension is added after it. An empty name is left as it is.
QString ИмяФайлаПлана(QString& name, bool flag) {
    Q_UNUSED(flag);
    if (name.isEmpty())
        return {};
    if (ФайловаяСистема.extensionName(name).toLower() != РасширениеПлана.toLower())
        name += u'.' + РасширениеПлана;
    return ФайловаяСистема.baseName(name);
}

int НомерКопии(const QString& path) {
    const QString base = ОбрезатьПробелы(ФайловаяСистема.baseName(path));
    if (!base.endsWith(u')'))
        return 0;
    const qsizetype open = base.lastIndexOf(u'(');
    // At least one character must stand between the brackets: "()" gives 1 here and is refused,
    // "(3)" gives 2 and passes.
    if (open < 0 || base.size() - 1 - open < 2)
        return 0;
    // The "0" in front makes the text start with a digit, so a sign or "&" after it ends the
    // reading: "(3)" is read from "03" as 3, "(-3)" from "0-3" as 0. The result is therefore never
    // negative.
    const double number = ЧислоТекста(u'0' + ОбрезатьПробелы(base.mid(open + 1, base.size() - open - 2)));
    // Keeps the cast below within the range of int; a longer run of digits counts as no number.
    if (!(number < std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(std::nearbyint(number));
}

// Rewrites `path` with the highest copy number present in its folder and tells whether any file of
// that name was found. With "План.xml" and "План (2).xml" there, "План.xml" becomes "План (2).xml"
// and the result is true.
bool СледующийНомерКопии(QString& path) {
    const QString folder = ФайловаяСистема.parentFolderName(path);
    const QString extension = ФайловаяСистема.extensionName(path);
    const QString stem = Paths::join(folder, ФайловаяСистема.baseName(path));
    bool found = false;
    int highest = 0;
    // Hidden and system files are listed too, so their numbers also count.
    const QStringList files = QDir(folder.isEmpty() ? QStringLiteral(".") : folder)
                                  .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& file : files) {
        const QString full = Paths::join(folder, file);
        if (!full.startsWith(stem, Qt::CaseInsensitive))
            continue;
        if (ФайловаяСистема.extensionName(full).compare(extension, Qt::CaseInsensitive) != 0)
            continue;
        // What follows the stem tells copies from other names that merely begin alike: "(2).xml"
        // and ".xml" pass, while "Б.xml" from "План Б.xml" does not.
        const QString rest = ОбрезатьПробелы(full.mid(stem.size()));
        if (!rest.startsWith(u'.') && !rest.startsWith(u'('))
            continue;
        found = true;
        // The file without a number counts as 0, so alone it sets `found` but leaves the path
        // without brackets.
        highest = std::max(highest, НомерКопии(full));
    }
    path = stem + (highest > 0 ? QStringLiteral(" (%1)").arg(highest) : QString()) + u'.' + extension;
    return found;
}

// Only 5 is answered, with the documents folder; any other number gives an empty string.
QString ПапкаСистемы(int csidl) {
    if (csidl == 5)
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return {};
}

QString ВыбратьПапку(const QString& initialFolder) {
    // An empty initial folder leaves the remembered one unchanged.
    if (!initialFolder.isEmpty())
        НачальнаяПапкаВыбора = initialFolder;
    auto chosen = fileChooser().chooseFolder(QStringLiteral("Выберите папку:"), initialFolder);
    // The flag is true when no folder was chosen and false when one was; the returned string is
    // then empty or the folder.
    ПапкаВыбрана = !chosen.has_value();
    return chosen.value_or(QString());
}

// Cuts at the last dot only: "a.b.doc" gives "a.b". A name without a dot, or ending in one, comes
// back whole. It expects a bare file name, since a dot in a folder part would count as well.
QString GetFileNameWithoutExtension(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0 || dot == name.size() - 1)
        return name;
    return name.left(dot);
}
