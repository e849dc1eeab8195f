/*
 * Converts numbers and dates between program values and their Russian regional text. Both readers
 * match the whole text against an anchored pattern first and convert only the captured pieces, so
 * a text with anything extra is refused, not read in part.
 */
#include <QRegularExpression>

#include <charconv>
#include <string>

#include "app/RegionalFormat.h"

QString ВРегиональныйРазделитель(const QString& текстСТочкой) {
    QString t = текстСТочкой;
    t.replace(u'.', РегиональныйДесятичныйРазделитель);
    return t;
}

double ЧислоИзРегионального(const QString& текст, bool* ok) {
    // A separator needs a digit on at least one side: "1," and ",5" are read, a lone "," is not.
    static const QRegularExpression форма(
        QStringLiteral("^ *([+-]?)((?:[0-9]+[.,]?[0-9]*)|(?:[.,][0-9]+))((?:[eE][+-]?[0-9]+)?) *$"));
    const QRegularExpressionMatch m = форма.match(текст);
    double значение = 0;
    bool прочитано = false;
    if (m.hasMatch()) {
        QString мантисса = m.captured(2);
        мантисса.replace(u',', u'.');
        const std::string s = (m.captured(1) == u"-" ? QStringLiteral("-") : QString())
                                  .append(мантисса)
                                  .append(m.captured(3))
                                  .toStdString();
        // from_chars takes "." in any locale but no leading "+", so only a minus is carried over.
        // An exponent beyond the range of a double, as in "1E999", counts as unread.
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), значение);
        прочитано = ec == std::errc() && end == s.data() + s.size();
        if (!прочитано) значение = 0;
    }
    if (ok) *ok = прочитано;
    // Negative zero equals 0 too, so "-0" comes back as plain 0.
    return значение == 0 ? 0.0 : значение;
}

QString ДатаРегиональная(const QDate& дата) {
    return дата.isValid() ? дата.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QDate ПрочитатьДатуРегиональную(const QString& текст) {
    static const QRegularExpression форма(
        QStringLiteral("^ *([0-9]{1,2})([./ ,-])([0-9]{1,2})\\2([0-9]{4}|[0-9]{2}) *$"));
    const QRegularExpressionMatch m = форма.match(текст);
    if (!m.hasMatch()) return {};
    const int день = m.captured(1).toInt();
    const int месяц = m.captured(3).toInt();
    int год = m.captured(4).toInt();
    // The count of digits decides, not the value: "05" becomes 2005, while "0005" stays 5 and is
    // refused below.
    if (m.captured(4).size() == 2) год += год < 30 ? 2000 : 1900;
    if (год < 100) return {};  // the earliest year a date can hold
    const QDate дата(год, месяц, день);
    return дата.isValid() ? дата : QDate();
}
