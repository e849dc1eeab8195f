#include <QRegularExpression>

#include "print/PrintedFields.h"

#include "plan/PlanDescriptions.h"
#include "print/TemplateFill.h"

namespace {

// A value kept as a sub-document's XML.
bool электроннаяФорма(const QString& value) {
    const QString t = value.trimmed();
    return t.size() > 2 && t.startsWith(u'<') && t.endsWith(u'>') && (t[1].isLetter() || t[1] == u'?') &&
           t.contains(u'/');
}

}  // namespace

bool ПолеПечатается(PlanDescriptions& описания, int d) {
    const QString вид = описания.ЗаклВид(d);
    const QString ключ = описания.ЗаклИмя(d);
    if (вид == u"Разделитель" || вид == u"Надпись" || вид == u"Расчет" || вид == u"Шрифт" || вид == u"Цвет" ||
        вид == u"Обзор" || вид == u"Исправить")
        return false;
    if (вид != u"Таблица" && вид != u"ТаблицаН" && описания.ЗаклРазмер(d).trimmed() == u"0")
        return false;
    if (ключ.startsWith(QStringLiteral("МП")))
        return false;
    if ((вид == u"ГалочкаДа" || вид == u"ГалочкаНет") && !описания.ЗаклНадпись(d).contains(u'*'))
        return false;
    // The choice of the classifier of the permitted use: the use itself prints in its fields.
    if (ключ == u"ОУВидИспользованияНовыйДАПр")
        return false;
    return true;
}

QString ЧислоДляПечати(const QString& текст) {
    // A number with a fractional part, or a value with its error ("200±4.95"), and nothing else.
    static const QRegularExpression число(
        QStringLiteral("^\\s*[+-]?\\d+(\\.\\d+)?(\\s*±\\s*\\d+(\\.\\d+)?)?\\s*$"));
    if (!текст.contains(u'.') || !число.match(текст).hasMatch())
        return текст;
    return QString(текст).replace(u'.', u',');
}

bool ЧисловоеПолеПечати(PlanDescriptions& описания, int d) {
    QString надпись = описания.ЗаклНадпись(d);
    надпись.remove(u'!');
    надпись.remove(u'*');
    надпись = надпись.trimmed();
    static const QRegularExpression единица(
        QStringLiteral("(,\\s*(м|м2|м²|кв\\.\\s*м)|\\(Mt\\)|\\(S\\))$"));
    return надпись.startsWith(QStringLiteral("Площадь")) || единица.match(надпись).hasMatch();
}

bool ЧисловаяГрафаПечати(PlanDescriptions& описания, int графа) {
    return графа >= 0 && графа < описания.columnCount() && !описания.ГрафФормат(графа).trimmed().isEmpty();
}

QString ТекстЗначенияДляПечати(const QString& значение, bool число) {
    if (электроннаяФорма(значение))
        return {};
    QString текст = ТекстДляПечати(значение);
    if (число)
        return ЧислоДляПечати(текст);
    // A document's number ("№ 456-р") is kept whole on its line: joined to its sign by a
    // non-breaking space, its hyphens non-breaking.
    static const QRegularExpression номер(QStringLiteral("№[ \u00A0]*[^\\s]+"));
    qsizetype from = 0;
    for (QRegularExpressionMatch m = номер.match(текст); m.hasMatch(); m = номер.match(текст, from)) {
        QString целый = m.captured(0);
        целый.replace(u'-', QChar(0x2011));
        целый.replace(u' ', QChar(0x00A0));
        текст.replace(m.capturedStart(0), m.capturedLength(0), целый);
        from = m.capturedStart(0) + целый.size();
    }
    return текст;
}

bool ПустоеЗначениеПечати(const QString& текст) {
    const QString s = текст.trimmed();
    return s.isEmpty() || s == u"-";
}

QString СПрочерком(const QString& текст, bool прочерки) {
    if (!ПустоеЗначениеПечати(текст))
        return текст;
    return прочерки ? QStringLiteral("-") : QString();
}
