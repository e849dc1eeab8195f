/*
 * Works out how large a section's drawing may be in an office template. РазмерНадписи drives it: a
 * binary Office file is converted to OpenDocument first, ПрочитатьНадписи lists the boxes,
 * НадписьПодходит picks those that begin with a frame word of the section, and УчестьНадпись folds
 * each match into width and height. A failure on the way is told to the user and returns before
 * the sizes are touched. ПутьВURL takes no part in this path.
 */
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "print/TemplateFrameSize.h"

#include "model/SectionTable.h"
#include "platform/OfficeConverter.h"
#include "platform/Prompter.h"

QString ПутьВURL(const QString& путь) {
    QString url = путь;
    url.replace(u'\\', u'/');
    if (путь.left(8) == QStringLiteral("file:///"))
        return url;
    return QStringLiteral("file:///") + url;
}

QString ТекстНадписиДляСравнения(const QString& текст) {
    QString t = текст.toUpper().trimmed();
    t.remove(u'\r');
    t.remove(u'\n');
    return t;
}

bool НадписьПодходит(const НадписьДокумента& надпись, bool электроннаяТаблица, const QString& ключРаздела,
                     const QStringList& РазделыРамок, const QStringList& СловаРамок) {
    QStringList texts;
    const QString text = ТекстНадписиДляСравнения(надпись.текст);
    // Title and description stand in only for a spreadsheet box without text; in a text document
    // such a box matches nothing.
    if (!text.isEmpty())
        texts << text;
    else if (электроннаяТаблица)
        texts << ТекстНадписиДляСравнения(надпись.заголовок) << ТекстНадписиДляСравнения(надпись.описание);
    for (const QString& t : std::as_const(texts)) {
        if (t.isEmpty())
            continue;
        // The shorter list sets the limit, so surplus entries of the longer one have no effect.
        for (int j = 0; j < РазделыРамок.size() && j < СловаРамок.size(); ++j) {
            const QString word = СловаРамок[j].toUpper();
            if (t.left(word.size()) == word && ключРаздела == РазделыРамок[j])
                return true;
        }
    }
    return false;
}

void УчестьНадпись(double& ширина, double& высота, double ширинаНадписи, double высотаНадписи) {
    // Zero means no size yet. Boxes of 170 x 200 and then 180 x 120 give 170 x 120.
    if (ширина == 0 || ширина > ширинаНадписи)
        ширина = ширинаНадписи;
    if (высота == 0 || высота > высотаНадписи)
        высота = высотаНадписи;
}

namespace {

void tell(const QString& text) { prompter().message(text, MessageButtons::Ok, MessageIcon::Information); }

}  // namespace

void РазмерНадписи(const QString& путьШаблона, int раздел, double& ширина, double& высота,
                   const QStringList& РазделыРамок, const QStringList& СловаРамок) {
    const QString extension = QFileInfo(путьШаблона).suffix().toLower();
    const QString name = QFileInfo(путьШаблона).fileName();
    QString path = путьШаблона;
    // Must live to the end of the function: after a conversion `path` points into this folder, and
    // the destructor deletes it.
    QTemporaryDir converted(QDir::tempPath() + QStringLiteral("/tessera-template-XXXXXX"));
    static const QStringList words = {QStringLiteral("dot"), QStringLiteral("doc")};
    static const QStringList sheets = {QStringLiteral("xlt"), QStringLiteral("xls")};
    if (words.contains(extension) || sheets.contains(extension)) {
        if (!converted.isValid()) {
            tell(QStringLiteral("Не удается прочитать шаблон \"%1\": нет временной папки для его преобразования.").arg(name));
            return;
        }
        const OfficeConverter::Result result = OfficeConverter::convert(
            {путьШаблона}, words.contains(extension) ? QStringLiteral("odt") : QStringLiteral("ods"), converted.path(),
            OfficeConverter::ПределПростояМс, true);
        // value(0) gives an empty string for an empty list, so front() below is reached only when
        // an output exists.
        if (!result.succeeded() || result.outputs.value(0).isEmpty()) {
            tell(QStringLiteral("Не удается прочитать шаблон \"%1\": %2").arg(name, result.error));
            return;
        }
        path = result.outputs.front();
    }
    QString error;
    bool spreadsheet = false;
    const std::optional<QList<НадписьДокумента>> boxes = ПрочитатьНадписи(path, &error, &spreadsheet);
    if (!boxes) {
        tell(QStringLiteral("Не удается прочитать шаблон \"%1\": %2").arg(name, error));
        return;
    }
    const QString key = РазделКлюч(раздел);
    for (const НадписьДокумента& box : *boxes)
        if (НадписьПодходит(box, spreadsheet, key, РазделыРамок, СловаРамок))
            УчестьНадпись(ширина, высота, box.ширинаМм, box.высотаМм);
}
