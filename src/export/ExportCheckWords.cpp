/*
 * Turns libxml2's English complaints into Russian sentences by looking for known phrases in their
 * text. ExportCheck passes a complaint with the path of its element; the schema's caption for that
 * path opens the sentence, and the first phrase that matches decides the rest. A broken pattern
 * takes one step more through a helper, while a text that does not parse gets its words without
 * the schema. The tests rest on libxml2's wording: a phrase worded otherwise falls through to a
 * more general sentence.
 */
#include <QRegularExpression>
#include <QString>

#include "export/ExportCheck.h"

// The validator's complaints and a text that is no XML said in the program's words.

namespace {

// The rule a value broke, by the schema's pattern the validator names: the patterns of the
// registry's own types in words, any other shown as it stands.
QString словаОбразца(const QString& message, const QString& text) {
    // The greedy group runs to the last quote of the message, so a pattern that holds quotes
    // itself is taken whole.
    static const QRegularExpression named(QStringLiteral("not accepted by the pattern '(.*)'"));
    const QString pattern = named.match(message).captured(1);
    // This pattern asks for at least one character that is not white space, so only an empty or
    // blank value breaks it.
    if (pattern == u"(\\s*[^\\s]\\s*)+")
        return QStringLiteral("значение не заполнено, а схема не допускает пустого значения");
    QString rule;
    // The limits in these words are fixed text, not read from the pattern, and must be kept in
    // step with the schema by hand.
    if (pattern.contains(u'@'))
        rule = QStringLiteral("нужен адрес электронной почты вида «имя@домен.ru»: до «@» от 2 до 50 латинских букв, "
                              "цифр или знаков «_», «.», «-», после «@» — имя домена, а в конце — точка и от 2 до 5 "
                              "латинских букв (например, «.ru» или «.com»)");
    else if (!pattern.isEmpty())
        rule = QStringLiteral("значение должно подходить к образцу схемы «%1»").arg(pattern);
    const QString head = QStringLiteral("значение «%1» записано не в том виде, который требует схема").arg(text);
    return rule.isEmpty() ? head : head + QStringLiteral(": ") + rule;
}

}  // namespace

// The order of the tests matters, as one message can hold several of the phrases. A sentence with
// a caption must begin with «caption» and a colon: reportComplaint cuts that part off when the
// plan's field already names the place.
QString ExportCheck::plainWords(const QString& message, const QString& elementPath) const {
    // The value stands either after the word "value" or before "is not a valid value", hence two
    // groups; an empty value and a message without one both give empty text.
    static const QRegularExpression value(QStringLiteral("value '([^']*)'|'([^']*)' is not a valid value"));
    const QRegularExpressionMatch v = value.match(message);
    const QString text = v.hasMatch() ? (v.captured(1).isEmpty() ? v.captured(2) : v.captured(1)) : QString();
    static const QRegularExpression attribute(QStringLiteral("attribute '([^']+)'"));
    const QRegularExpressionMatch a = attribute.match(message);
    const QString what = a.hasMatch() ? captionOf(elementPath + QStringLiteral("/@") + a.captured(1))
                                      : captionOf(elementPath);
    static const QRegularExpression lengths(QStringLiteral("length of '(\\d+)'.*maximum length of '(\\d+)'"));
    const QRegularExpressionMatch l = lengths.match(message);
    if (l.hasMatch())
        return QStringLiteral("«%1»: текст длиннее допустимого (%2 знаков, допускается не более %3)")
            .arg(what, l.captured(1), l.captured(2));
    // Must come before the general "is not a valid value of the" test below, which a date or
    // number complaint also meets.
    if (message.contains(QStringLiteral("xs:date")))
        return QStringLiteral("«%1»: значение «%2» не является датой (нужна дата вида ДД.ММ.ГГГГ)").arg(what, text);
    // The ending "Integer'" catches derived types such as xs:nonNegativeInteger.
    if (message.contains(QStringLiteral("xs:decimal")) || message.contains(QStringLiteral("xs:integer")) ||
        message.contains(QStringLiteral("Integer'")) || message.contains(QStringLiteral("xs:positiveInteger")))
        return QStringLiteral("«%1»: значение «%2» не является числом нужного вида").arg(what, text);
    if (message.contains(QStringLiteral("[facet 'enumeration']")))
        return QStringLiteral("«%1»: значения «%2» нет в справочнике").arg(what, text);
    if (message.contains(QStringLiteral("[facet 'pattern']")))
        return QStringLiteral("«%1»: %2").arg(what, словаОбразца(message, text));
    if (message.contains(QStringLiteral("Digits']")))
        return QStringLiteral("«%1»: в числе «%2» слишком много цифр").arg(what, text);
    // A minimum complaint reads "allowed minimum length of", which the first expression does not
    // match, so the two stay apart.
    static const QRegularExpression exact(QStringLiteral("length of '(\\d+)'.*allowed length of '(\\d+)'"));
    static const QRegularExpression shortest(QStringLiteral("length of '(\\d+)'.*minimum length of '(\\d+)'"));
    if (const QRegularExpressionMatch e = exact.match(message); e.hasMatch())
        return QStringLiteral("«%1»: неверная длина значения (%2 знаков, нужно ровно %3)").arg(what, e.captured(1), e.captured(2));
    if (const QRegularExpressionMatch e = shortest.match(message); e.hasMatch())
        return QStringLiteral("«%1»: значение короче допустимого (%2 знаков, нужно не менее %3)")
            .arg(what, e.captured(1), e.captured(2));
    // Reached when the lengths could not be read; placed earlier, it would hide the numbers.
    if (message.contains(QStringLiteral("[facet 'minLength']")) || message.contains(QStringLiteral("[facet 'length']")))
        return QStringLiteral("«%1»: значение «%2» неверной длины").arg(what, text);
    if (message.contains(QStringLiteral("Inclusive']")) || message.contains(QStringLiteral("Exclusive']")))
        return QStringLiteral("«%1»: значение «%2» вне допустимых пределов").arg(what, text);
    if (message.contains(QStringLiteral("is not a valid value of the")))
        return QStringLiteral("«%1»: значение «%2» не подходит к виду значения, который требует схема").arg(what, text);
    static const QRegularExpression expected(QStringLiteral("Expected is (?:one of )?\\( ?([^)]+)\\)"));
    if (message.contains(QStringLiteral("This element is not expected"))) {
        const QRegularExpressionMatch e = expected.match(message);
        if (!e.hasMatch())
            return QStringLiteral("«%1»: эти сведения здесь не допускаются схемой").arg(what);
        // The expected elements would stand beside the unexpected one, so their captions are
        // looked up under its parent: for "/A/B" and an expected C, under "/A/C".
        const QString parent = elementPath.left(elementPath.lastIndexOf(u'/'));
        QStringList names;
        for (const QString& n : e.captured(1).split(u',', Qt::SkipEmptyParts))
            names << u'«' + captionOf(parent + u'/' + n.trimmed()) + u'»';
        return QStringLiteral("«%1»: эти сведения здесь не допускаются схемой; на этом месте ожидаются: %2")
            .arg(what, names.join(QStringLiteral(", ")));
    }
    // Complaints about text or nested elements also say "is not allowed"; asking for an attribute
    // leaves them to the next two tests.
    if (message.contains(QStringLiteral("is not allowed")) && a.hasMatch())
        return QStringLiteral("«%1»: такой атрибут не допускается схемой").arg(what);
    if (message.contains(QStringLiteral("content type is 'element-only'")))
        return QStringLiteral("«%1»: здесь допускаются только вложенные сведения, а не текст").arg(what);
    if (message.contains(QStringLiteral("Element content is not allowed")))
        return QStringLiteral("«%1»: здесь допускается только значение, а не вложенные сведения").arg(what);
    // From reportComplaint, only those come here that have no element or that reportMissingNamed
    // could not read a name from.
    if (message.contains(QStringLiteral("Missing child element")) || message.contains(QStringLiteral("is required but missing")))
        return QStringLiteral("«%1»: не заполнены обязательные сведения").arg(what);
    if (message.contains(QStringLiteral("No matching global declaration")))
        return QStringLiteral("корневой элемент документа не соответствует схеме");
    return QStringLiteral("«%1»: сведения не соответствуют схеме").arg(what);
}

// An empty message, passed when the validator gave no words, gets the general sentence.
QString unreadableWords(const QString& message) {
    const bool character = message.contains(QStringLiteral("Char")) || message.contains(QStringLiteral("char"));
    return character ? QStringLiteral("текст содержит символ, который XML не допускает; документ не может быть прочитан "
                                      "и не будет записан")
                     : QStringLiteral("текст документа не является правильным XML; документ не может быть прочитан и "
                                      "не будет записан");
}
