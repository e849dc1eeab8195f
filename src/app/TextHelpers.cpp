/*
 * Cleans, filters and converts the texts of fields and cells, and turns texts into numbers and
 * back. The numeric helpers read a comma as a point on a copy, let ЧислоТекста parse it and format
 * the result. A helper that takes QString& may leave one form in the caller's variable and return
 * another, so the two are not interchangeable. Its overload for a temporary hands on the named
 * parameter, which is an lvalue, and therefore reaches the QString& version instead of calling
 * itself.
 */
#include <QStringList>

#include <cmath>

#include "app/TextHelpers.h"

#include "app/NumberText.h"

namespace {

bool цифра(QChar c) { return c >= u'0' && c <= u'9'; }

// The neighbours of position i are digits on both sides (i is not the first character).
bool междуЦифрами(const QString& t, qsizetype i) {
    // The range tests come first, so that neither neighbour is read outside the text: in "1,5"
    // position 1 passes, in "1," it fails for want of a right neighbour.
    return i > 0 && i + 1 < t.size() && цифра(t[i - 1]) && цифра(t[i + 1]);
}

QString сЗапятойКакТочкой(QString t) {
    t.replace(u',', u'.');
    return t;
}

}  // namespace

QStringView ОбрезатьПробелыВида(QStringView текст) {
    qsizetype начало = 0, конец = текст.size();
    while (начало < конец && текст[начало] == u' ')
        ++начало;
    // Stopping at the start index makes a text of blanks alone an empty view, not a negative
    // length.
    while (конец > начало && текст[конец - 1] == u' ')
        --конец;
    return текст.sliced(начало, конец - начало);
}

QString ОбрезатьПробелы(const QString& текст) {
    const QStringView обрезанный = ОбрезатьПробелыВида(текст);
    // Trimming can only shorten, so an equal size means nothing changed and the text itself can be
    // returned.
    if (обрезанный.size() == текст.size())
        return текст;
    // The view points into this text's own buffer, so the pointer difference is the index of the
    // first kept character: "  ab " gives mid(2, 2).
    return текст.mid(обрезанный.data() - текст.constData(), обрезанный.size());
}

double ЧислоИзЦифр(const QString& текст) {
    QString цифры = QStringLiteral("0");
    for (QChar c : текст)
        if (цифра(c)) цифры += c;
    return ЧислоТекста(цифры);
}

QString УбратьДвойныеПробелы(QString& значение) {
    // One pass only merges pairs, so a run needs several: four blanks become two, then one.
    while (значение.contains(QLatin1String("  ")))
        значение.replace(QLatin1String("  "), QLatin1String(" "));
    return значение;
}

QString УбратьДвойныеПробелы(QString&& значение) { return УбратьДвойныеПробелы(значение); }

QString ДефисЕслиНоль(const QString& значение) {
    return ЧислоТекста(сЗапятойКакТочкой(значение)) == 0 ? QStringLiteral("-") : значение;
}

QString Число2Знака(double число) {
    // Rounding comes before the zero test, so the test sees the text as it would be shown and not
    // the exact number.
    QString t = ФиксированныйКЧетному(число, 2);
    t.replace(u'.', u',');  // the regional separator; this helper keeps it
    return ДефисЕслиНоль(t);
}

QString КодироватьПереносы(QString& текст) {
    // The pair has to go first; replaced singly, its CR and LF would give two marks for one line
    // break.
    текст.replace(QLatin1String("\r\n"), QLatin1String("<ENTER>"));
    текст.replace(u'\r', QLatin1String("<ENTER>"));
    текст.replace(u'\n', QLatin1String("<ENTER>"));
    QString r = текст;
    r.replace(u'"', QLatin1String("\"\""));
    return r;
}

QString КодироватьПереносы(QString&& текст) { return КодироватьПереносы(текст); }

QString ДекодироватьПереносы(QString& текст) {
    // The mark does not record which break it stood for, so a lone CR or LF that was encoded comes
    // back as CR LF.
    текст.replace(QLatin1String("<ENTER>"), QLatin1String("\r\n"));
    QString r = текст;
    r.replace(QLatin1String("\"\""), QLatin1String("\""));
    return r;
}

QString ДекодироватьПереносы(QString&& текст) { return ДекодироватьПереносы(текст); }

QString ОставитьЦифры(const QString& текст, short режим) {
    QString r;
    for (qsizetype i = 0; i < текст.size(); ++i) {
        const QChar c = текст[i];
        if (режим == 1) {
            if (цифра(c)) continue;
            const bool разделитель = c == u',' || c == u'.' || c == u' ' || c == u'-';
            // Separators go only from inside a number: "кв. 12-14, дом" becomes "кв. , дом", where
            // the hyphen is dropped and the point and comma stay.
            if (разделитель && междуЦифрами(текст, i)) continue;
            r += c;
        } else if (режим == 2) {
            if (цифра(c)) r += c;
        } else if (цифра(c) || c == u';' || c == u':' || c == u'-') {
            r += c;
        } else if (c == u'.' || c == u',') {
            // The test for position 0 must precede the look at the previous character. "п.5" gives
            // "5", while "x=.5" gives ".5".
            if (i == 0 || междуЦифрами(текст, i) || текст[i - 1] == u'=') r += c;
        }
    }
    return r;
}

QString СимволыКадНомера(const QString& текст) {
    QString r;
    for (QChar c : текст)
        if (цифра(c) || c == u':' || c == u'(' || c == u')' || c == u'/') r += c;
    return r;
}

QString Формат2(QString& текст) {
    текст = ОбрезатьПробелы(текст);
    return ФиксированныйОтНуля(ЧислоТекста(сЗапятойКакТочкой(текст)), 2);
}

QString Формат2(QString&& текст) { return Формат2(текст); }

QString ЦифрыВКонце(const QString& текст) {
    qsizetype i = текст.size();
    while (i > 0 && цифра(текст[i - 1]))
        --i;
    return текст.mid(i);
}

QString ПоследнееСловоВперед(const QString& текст) {
    // The blank found stays with the moved-back part, which is why the result ends in a blank. A
    // text that already ends in one has an empty last word and just gains a blank in front.
    const qsizetype p = текст.lastIndexOf(u' ');
    if (p < 0) return текст;
    return текст.mid(p + 1) + u' ' + текст.left(p + 1);
}

QString ОкруглитьДоЦелого(QString& текст) {
    const QString данный = текст;
    const double число = ЧислоТекста(сЗапятойКакТочкой(текст));
    текст = ТекстЧислаСТочкой(число);
    // The argument has been overwritten by now, hence the copy taken at the start. A text that is
    // no number reads as 0 and leaves here too.
    if (число == std::trunc(число)) return данный;
    const double знак = число < 0 ? -1 : 1;
    const double целая = std::trunc(std::abs(число));
    // The first digit after the point of the number's plain decimal form decides.
    const QString запись = ДесятичнаяЗаписьЧисла(число);
    const qsizetype точка = запись.indexOf(u'.');
    const QChar первая = точка >= 0 && точка + 1 < запись.size() ? запись[точка + 1] : u'0';
    // The sign is kept apart so that halves move away from zero: -2,5 has whole part 2 and first
    // decimal 5, which gives 3 and then -3.
    const double результат = знак * (первая >= u'5' ? целая + 1 : целая);
    return ТекстЧисла(результат);
}

QString ОкруглитьДоЦелого(QString&& текст) { return ОкруглитьДоЦелого(текст); }

QString НормализоватьПробелы(QString& текст) {
    if (текст.isEmpty()) return текст;
    текст.replace(u'*', u' ');
    // Asterisks are already blanks here, so those at the ends are trimmed as well: "*a**b" becomes
    // " a  b", then "a  b", then "a b".
    текст = ОбрезатьПробелы(текст);
    УбратьДвойныеПробелы(текст);
    return текст;
}

QString НормализоватьПробелы(QString&& текст) { return НормализоватьПробелы(текст); }

QString ОчиститьТекстЯчейки(QString& текст, bool дефисВПустое) {
    текст = ОбрезатьПробелы(текст);
    while (текст.size() > 1) {
        const QChar last = текст.back();
        if (last != u'\n' && last != u'\r' && last != QChar(0)) break;
        текст.chop(1);
    }
    // Dropping the line breaks can expose blanks that stood before them: "a \n" is "a " at this
    // point.
    текст = ОбрезатьПробелы(текст);
    текст.remove(QChar(30));
    const QString очищенный = текст;
    if (дефисВПустое && текст == u"-") текст.clear();
    if (текст.isEmpty() || текст == u"-" || !текст.contains(u'-')) return текст;
    // One piece with something other than blanks makes it a real text, as in "12-а"; "- -" splits
    // into "", " " and "" and counts as empty.
    for (const QString& часть : текст.split(u'-'))
        if (!ОбрезатьПробелы(часть).isEmpty()) return очищенный;
    return дефисВПустое ? QString() : QStringLiteral("-");
}

QString ОчиститьТекстЯчейки(QString&& текст, bool дефисВПустое) {
    return ОчиститьТекстЯчейки(текст, дефисВПустое);
}
