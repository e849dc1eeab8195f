/*
 * Checks and cleans file names, brings folder paths to one form and tests attachment extensions.
 * The functions work on text alone, except for the one that changes the process's current
 * directory and the short overload that asks for the generation in force. Paths are best
 * normalised before their folder is taken, because that step looks for "/" alone.
 */
#include <QDir>
#include <QStringList>

#include <vector>

#include "plan/FileNameHelpers.h"

#include "model/XmlVersion.h"

namespace {

// Whether the occurrence of `c` at position j (1-based) of a text of length n is flagged.
bool flagged(QChar c, qsizetype j, qsizetype n) {
    if (c == u':')
        return j != 2;
    // A separator inside the text passes and one at the very end is flagged: in "C:/a/" the slash
    // at 3 stays and the slash at 5 goes.
    if (c == u'\\' || c == u'/')
        return j == n;
    if (c == u'"')
        return !(j > 1 && j < n);
    return true;
}

}  // namespace

QString НедопустимыйСимволВИмени(QString text, QString& badChar, bool brackets) {
    QString list = QStringLiteral(":<>|?*/\\\"");
    if (brackets)
        list += QStringLiteral("[]");
    badChar.clear();
    const qsizetype n = text.size();
    std::vector<bool> drop(static_cast<size_t>(n), false);
    bool any = false;
    // Occurrences are marked first and removed later, so positions keep referring to the original
    // text. There is a single pass: "a//" gives "a/", whose slash is not examined again.
    for (QChar c : list) {
        for (qsizetype j = 1; j <= n; ++j) {
            if (text[j - 1] != c || !flagged(c, j, n))
                continue;
            if (badChar.isEmpty())
                badChar = c;
            drop[static_cast<size_t>(j - 1)] = true;
            any = true;
        }
    }
    if (!any)
        return text;
    QString result;
    result.reserve(n);
    for (qsizetype j = 0; j < n; ++j)
        if (!drop[static_cast<size_t>(j)])
            result += text[j];
    return result;
}

QString СообщениеНедопустимыйСимвол(const QString& badChar) {
    return QStringLiteral("Обнаружен недопустимый символ в имени файла ") + badChar;
}

QString НормализоватьПутьПапки(const QString& path) {
    if (path.isEmpty())
        return {};
    QString p = path;
    p.replace(u'\\', u'/');
    // Trimming comes before the loop below, since a blank at the end would hide a trailing
    // separator from it.
    p = p.trimmed();
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    QString prefix;
    QString rest = p;
    if (p.size() > 2 && p.startsWith(QStringLiteral("//"))) {
        prefix = QStringLiteral("//");
        rest = p.mid(2);
    }
    // One replacement pass can leave new pairs: "a////b" becomes "a//b", then "a/b".
    while (rest.size() > 1 && rest.contains(QStringLiteral("//")))
        rest.replace(QStringLiteral("//"), QStringLiteral("/"));
    return prefix + rest;
}

QString ПапкаПути(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return {};
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

bool СменитьТекущуюПапку(const QString& path) {
    if (path.isEmpty())
        return false;
    return QDir::setCurrent(path);
}

bool ДопустимоеРасширение(const QString& fileName, bool electronic, int версияXML) {
    QString name = fileName;
    // The folder part is cut off first, so the dot in "a.b/file" is not mistaken for an extension.
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    if (slash >= 0)
        name = name.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    const QString ext = name.mid(dot + 1).toLower();
    if (ext.isEmpty())
        return false;
    QStringList admitted;
    if (electronic)
        admitted = {"pdf", "xml", "zip"};
    else if (версияXML == 4)
        admitted = {"jpg", "tiff", "pdf"};
    else if (версияXML >= 5)
        admitted = {"pdf"};
    else
        admitted = {"jpg", "dwg", "tiff", "tif"};
    return admitted.contains(ext);
}

bool ДопустимоеРасширение(const QString& fileName, bool electronic) {
    return ДопустимоеРасширение(fileName, electronic, ВерсияXML());
}

// Position does not matter here, unlike in the path check: "C:/a;b" gives "Cab" with `bad` set to
// ":". A semicolon is dropped without being reported.
QString editПроверкаИмениФайла(const QString& name, QString& bad) {
    static const QString list = QStringLiteral(":<>|?*/\\\"");
    bad.clear();
    for (QChar c : list) {
        if (name.contains(c)) {
            bad = c;
            break;
        }
    }
    QString result;
    result.reserve(name.size());
    for (QChar c : name)
        if (!list.contains(c) && c != u';')
            result += c;
    return result;
}
