#include <QDate>
#include <QRegularExpression>

#include "export/ValueText.h"

#include "app/NumberReading.h"
#include "app/NumberText.h"
#include "export/SchemaModel.h"

QString dateForXml(const QString& text) {
    const QString t = text.trimmed();
    static const QRegularExpression russian(QStringLiteral("^(\\d{1,2})[./-](\\d{1,2})[./-](\\d{4})$"));
    const QRegularExpressionMatch m = russian.match(t);
    if (m.hasMatch() && QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()).isValid())
        return QStringLiteral("%1-%2-%3")
            .arg(m.captured(3), m.captured(2).rightJustified(2, u'0'), m.captured(1).rightJustified(2, u'0'));
    return t;
}

QString numberForXml(const QString& text) {
    // The common case first: digits with one "." or "," and nothing else.
    bool plain = !text.isEmpty();
    int separators = 0;
    for (const QChar c : text) {
        if (c == u'.' || c == u',')
            ++separators;
        else if (!c.isDigit())
            plain = false;
    }
    if (plain && separators <= 1 && text.front().isDigit() && text.back().isDigit()) {
        QString t = text;
        t.replace(u',', u'.');
        return t;
    }
    // Read as typing reads it: a text that reading refuses («12 34», «465 14345», a wrong digit
    // group) goes out as it stands, for the check to name, never joined into another number.
    const std::optional<double> value = ЧислоСГруппами(text);
    if (!value)
        return text.trimmed();
    QString t = text.trimmed();
    t.removeIf(РазделительГрупп);
    t.replace(u',', u'.');
    static const QRegularExpression number(QStringLiteral("^[-+]?\\d+(\\.\\d+)?$"));
    if (number.match(t).hasMatch())
        return t;
    // A number with an exponent («1E9», «1,5E3», left in a table by an older paste) goes out in
    // the decimal form the schema takes, as the table would have written it.
    return ДесятичнаяЗаписьЧисла(*value);
}

QString decimalForXml(const QString& text, int digits) {
    const QString number = numberForXml(text);
    const qsizetype point = number.indexOf(u'.');
    if (digits < 0 || point < 0 || number.size() - point - 1 <= digits)
        return number;
    static const QRegularExpression decimal(QStringLiteral("^[-+]?\\d+\\.\\d+$"));
    if (!decimal.match(number).hasMatch())
        return number;
    return ФиксированныйОтНуля(ЧислоТекста(number), digits);
}

namespace {

bool isNumberType(const QString& base) {
    static const QStringList numbers{QStringLiteral("decimal"), QStringLiteral("integer"),
                                     QStringLiteral("positiveInteger"), QStringLiteral("nonNegativeInteger"),
                                     QStringLiteral("int"), QStringLiteral("long"), QStringLiteral("short"),
                                     QStringLiteral("double"), QStringLiteral("float"),
                                     QStringLiteral("unsignedInt"), QStringLiteral("unsignedLong")};
    return numbers.contains(base);
}

}  // namespace

QString valueForXml(const QString& text, const SchemaNode& node, bool cut) {
    const QString& base = node.baseType;
    QString value = text.trimmed();
    if (base == u"date") {
        value = dateForXml(value);
    } else if (isNumberType(base)) {
        value = decimalForXml(value, node.fractionDigits);
    } else if (base == u"boolean") {
        const QString lower = value.toLower();
        if (lower == u"1" || lower == u"да" || lower == u"true")
            value = QStringLiteral("true");
        else if (lower == u"0" || lower == u"нет" || lower == u"false")
            value = QStringLiteral("false");
    }
    if (cut && node.maxLength > 0 && value.size() > node.maxLength && !isNumberType(base))
        value = value.left(node.maxLength);
    return value;
}

AreaText splitArea(const QString& text) {
    // Digits may be grouped by blanks, never across a line: the lines after an area's own
    // (its contours) are no part of it.
    static const QRegularExpression pattern(QStringLiteral(
        "^[ \\t\\x{00A0}]*([-+]?[ \\x{00A0}]*\\d[\\d \\x{00A0}]*(?:[.,]\\d+)?)[^\\S\\r\\n]*"
        "(?:[^\\d\\r\\n±+]*?(?:±|\\+-|\\+/-)[ \\x{00A0}]*(\\d[\\d \\x{00A0}]*(?:[.,]\\d+)?))?"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return {text.trimmed(), {}};
    return {numberForXml(m.captured(1).trimmed()), numberForXml(m.captured(2).trimmed())};
}

bool isAreaPath(const QString& path) {
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    return name.contains(QStringLiteral("Area"), Qt::CaseInsensitive);
}

QString valueForXmlAt(const QString& path, const QString& text, const SchemaNode& node, bool cut) {
    if (isNumberType(node.baseType) && isAreaPath(path))
        return valueForXml(splitArea(text).area, node, cut);
    return valueForXml(text, node, cut);
}

PointName splitPointName(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = t.size();
    while (i > 0 && t[i - 1].isDigit())
        --i;
    return {t.left(i), t.mid(i)};
}
