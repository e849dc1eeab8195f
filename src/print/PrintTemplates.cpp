/*
 * Supplies the print templates: a fixed list of names, a writer that creates a plain OpenDocument
 * file for each, and a lookup that turns a requested path into a file present on disk. Filling the
 * folder asks the lookup first, so a template already there is kept and not overwritten. An empty
 * section key marks the spreadsheet template; both the writer and the lookup choose their branch
 * by it.
 */
#include <QDir>
#include <QFileInfo>

#include "print/PrintTemplates.h"

#include "app/Globals.h"
#include "model/SectionTable.h"
#include "platform/Paths.h"
#include "print/OdfDocument.h"

namespace ШаблоныПечати {

namespace {

const QString kA2 = QStringLiteral("ЧертежА2");

// A file in the folder whose name equals `name` but for the letter case of its extension.
QString withExtensionInAnyCase(const QString& folder, const QString& name) {
    const int dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return {};
    const QString base = name.left(dot);
    const QString extension = name.mid(dot + 1);
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files);
    for (const QFileInfo& file : files) {
        const QString candidate = file.fileName();
        const int d = candidate.lastIndexOf(u'.');
        // The base name must match exactly, letter case included; both names are cut at the last
        // dot, so earlier dots belong to the base.
        if (d >= 0 && candidate.left(d) == base && candidate.mid(d + 1).compare(extension, Qt::CaseInsensitive) == 0)
            return file.filePath();
    }
    return {};
}

}  // namespace

const QList<Шаблон>& Шаблоны() {
    // Built once, on the first call, so the returned reference stays valid for later callers.
    static const QList<Шаблон> templates = [] {
        QList<Шаблон> list;
        // Each key serves twice, as the file's base name and as the section key from which
        // ЗаписатьШаблон takes the heading.
        for (const char* key : {"ГеодезическиеПостроения", "РасположениеУчастков", "ЧертежУчастков", "АбрисыТочек",
                                "СхемаМежЗн", "СхемаКПТ"})
            list.append({QString::fromUtf8(key) + QStringLiteral(".ott"), QString::fromUtf8(key)});
        list.append({kA2 + QStringLiteral(".ots"), QString()});
        return list;
    }();
    return templates;
}

// The leading :: picks the global folder name, which this function's own name would otherwise
// hide.
QString ПапкаШаблонов(const QString& папкаПрограммы) { return Paths::join(папкаПрограммы, ::ПапкаШаблонов); }
QString ПапкаШаблонов() { return ПапкаШаблонов(Paths::dataRoot()); }

bool ЗаписатьШаблон(const Шаблон& шаблон, const QString& путь, QString* error) {
    if (шаблон.раздел.isEmpty()) {
        // An A2 sheet in millimetres, upright; the frame below spans 5 to 395 across and 20 to 560
        // down.
        РазметкаСтраницы a2{420, 594, 10, 10, 10, 10};
        ДокументODF document(ДокументODF::Вид::ЭлектроннаяТаблица, a2);
        РамкаДокумента frame;
        frame.имя = QStringLiteral("Чертеж");
        frame.текст = QStringLiteral("Чертеж");
        frame.x = 5;
        frame.y = 20;
        frame.ширина = 390;
        frame.высота = 540;
        document.ДобавитьРамку(frame);
        return document.Записать(путь, error);
    }
    ДокументODF document;
    document.ДобавитьЗаголовок(ЗаголовокРаздела(НомерРаздела(шаблон.раздел)));
    if (шаблон.раздел == QStringLiteral("АбрисыТочек")) {
        const QStringList words = {QStringLiteral("АбрисА"), QStringLiteral("АбрисБ"), QStringLiteral("АбрисВ"),
                                   QStringLiteral("АбрисГ")};
        for (int i = 0; i < words.size(); ++i) {
            РамкаДокумента frame;
            frame.имя = words[i];
            frame.текст = words[i];
            // Lays the four frames out two by two: i = 0..3 gives (0, 0), (92, 0), (0, 125), (92,
            // 125). At 88 by 120 each, they leave gaps of 4 across and 5 down.
            frame.x = (i % 2) * 92;
            frame.y = (i / 2) * 125;
            frame.ширина = 88;
            frame.высота = 120;
            document.ДобавитьРамку(frame);
        }
    } else {
        РамкаДокумента frame;
        frame.имя = QStringLiteral("Чертеж");
        frame.текст = QStringLiteral("Чертеж");
        frame.ширина = 180;
        frame.высота = 230;
        document.ДобавитьРамку(frame);
    }
    return document.Записать(путь, error);
}

QStringList ЗаписатьНедостающиеШаблоны(const QString& папкаПрограммы) {
    const QString folder = ПапкаШаблонов(папкаПрограммы);
    QStringList written;
    for (const Шаблон& t : Шаблоны()) {
        const QString path = Paths::join(folder, t.имяФайла);
        if (!НайтиФайлШаблона(path).isEmpty())
            continue;
        // mkpath also succeeds when the folder already exists. A template that cannot be written
        // is left out of the result and the loop goes on to the next.
        if (QDir().mkpath(folder) && ЗаписатьШаблон(t, path))
            written << path;
    }
    return written;
}

QStringList ЗаписатьНедостающиеШаблоны() { return ЗаписатьНедостающиеШаблоны(Paths::dataRoot()); }

// Tries the exact path, then the same name with its extension in another letter case, then the
// OpenDocument counterpart of a .dot or .xlt name. An empty result means that none of them is on
// disk.
QString НайтиФайлШаблона(const QString& путь) {
    const QFileInfo info(путь);
    if (info.isFile())
        return путь;
    const QString folder = info.absolutePath();
    const QString same = withExtensionInAnyCase(folder, info.fileName());
    if (!same.isEmpty())
        return same;
    // The word-processor and spreadsheet forms of the shipped templates are served by them.
    if (QDir(folder) != QDir(ПапкаШаблонов()))
        return {};
    const QString extension = info.suffix().toUpper();
    const QString base = info.completeBaseName();
    for (const Шаблон& t : Шаблоны()) {
        const QFileInfo shipped(t.имяФайла);
        // The kinds must agree as well as the names: "АбрисыТочек.dot" leads to "АбрисыТочек.ott"
        // and "ЧертежА2.xlt" to "ЧертежА2.ots", but "ЧертежА2.dot" finds nothing.
        const bool twin = shipped.completeBaseName() == base &&
                          ((extension == QStringLiteral("DOT") && !t.раздел.isEmpty()) ||
                           (extension == QStringLiteral("XLT") && t.раздел.isEmpty()));
        if (twin)
            return withExtensionInAnyCase(folder, t.имяФайла);
    }
    return {};
}

}  // namespace ШаблоныПечати
