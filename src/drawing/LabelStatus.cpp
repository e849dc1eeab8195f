/*
 * Words the outcome of a label placement for the viewer in Russian. The placement's lists of names
 * are first gathered into one record with repeats taken out; that record then feeds either a
 * status sentence, counts before names, or the longer lines of a tooltip. Since both texts read
 * the same record, their names agree, and a count is of different texts rather than of labels on
 * the drawing. Nothing is kept between calls.
 */
#include <algorithm>

#include "drawing/LabelStatus.h"

namespace {

// The form of a noun or verb after a count: 1, 21 (`одна`); 2..4, 22..24 (`две`); else (`пять`).
QString форма(qsizetype n, const char16_t* одна, const char16_t* две, const char16_t* пять) {
    // The last two digits are tested before the last one, because 11..14 take the third form
    // whatever they end in: 111 leaves 11 and gives «подписей», while 121 leaves 21, then 1, and
    // gives «подпись».
    const qsizetype n100 = n % 100, n10 = n % 10;
    if (n100 >= 11 && n100 <= 14)
        return QString::fromUtf16(пять);
    if (n10 == 1)
        return QString::fromUtf16(одна);
    if (n10 >= 2 && n10 <= 4)
        return QString::fromUtf16(две);
    return QString::fromUtf16(пять);
}

QString подписей(qsizetype n) { return QString::number(n) + u' ' + форма(n, u"подпись", u"подписи", u"подписей"); }
QString подписейКонтуров(qsizetype n) {
    return подписей(n) + u' ' + форма(n, u"контура", u"контуров", u"контуров");
}

// The first three names, and how many more.
QString названы(const QStringList& имена) {
    // An empty list would still come out as an empty pair of quotes, so the caller checks for that
    // first.
    QString итог = QStringLiteral("«") + имена.mid(0, 3).join(QStringLiteral("», «")) + QStringLiteral("»");
    if (имена.size() > 3)
        итог += QStringLiteral(" и еще %1").arg(имена.size() - 3);
    return итог;
}

}  // namespace

ПодписиВСостоянии ПодписиДляСостояния(const РасстановкаПодписейТочек& р) {
    ПодписиВСостоянии п;
    // The three lists are merged before repeats are dropped, so a point's label and a length
    // figure that both read «20,00» count as one. The first of equal texts stays, which keeps
    // points ahead of captions and captions ahead of figures.
    п.нечитаемые << р.поверх << р.контурыНеЧитаются << р.длиныНеЧитаются;
    п.нечитаемые.removeDuplicates();
    п.вСоседних = р.контурыВСоседних;
    п.вСоседних.removeDuplicates();
    п.вынесены = р.контурыВынесены;
    п.вынесены.removeDuplicates();
    return п;
}

QString СостояниеПодписей(const ПодписиВСостоянии& п, bool нечитаемые) {
    QStringList сколько;
    // A zero here silences the unreadable labels in both halves of the text, the counts and the
    // names; the two caption counts do not depend on the flag.
    const qsizetype н = нечитаемые ? п.нечитаемые.size() : 0, с = п.вСоседних.size(), в = п.вынесены.size();
    if (н)
        сколько << подписей(н) +
                       форма(н, u" легла на другую и не читается", u" легли одна на другую и не читаются",
                             u" легли одна на другую и не читаются") +
                       QStringLiteral(" в этом масштабе");
    if (с)
        сколько << подписейКонтуров(с) + форма(с, u" не поместилась", u" не поместились", u" не поместились") +
                       форма(с, u" ни в своем контуре", u" ни в своих контурах", u" ни в своих контурах") +
                       QStringLiteral(", ни рядом и ") + форма(с, u"стоит", u"стоят", u"стоят") +
                       QStringLiteral(" в соседних контурах");
    if (в)
        сколько << подписейКонтуров(в) + форма(в, u" не поместилась", u" не поместились", u" не поместились") +
                       форма(в, u" внутри своего контура", u" внутри своих контуров", u" внутри своих контуров") +
                       QStringLiteral(" и ") + форма(в, u"стоит", u"стоят", u"стоят") +
                       QStringLiteral(" рядом, с выноской");
    if (сколько.isEmpty())
        return {};
    // The advice is added once after the joined clauses, however many of the three there are.
    QString итог = сколько.join(QStringLiteral("; ")) + QStringLiteral(" — увеличьте чертеж.");
    bool неВсе = false;
    const auto назвать = [&](const QString& заголовок, const QStringList& имена) {
        if (имена.isEmpty())
            return;
        итог += u' ' + заголовок + QStringLiteral(": ") + названы(имена) + u'.';
        // One shortened list is enough to point to the tooltip: of 8 names three are shown with «и
        // еще 5», and the closing sentence follows.
        неВсе = неВсе || имена.size() > 3;
    };
    // The check is on the count, not the list: with the flag off the list may still hold names,
    // and `назвать` would print them.
    if (н)
        назвать(QStringLiteral("Не читаются"), п.нечитаемые);
    назвать(QStringLiteral("В соседних контурах"), п.вСоседних);
    назвать(QStringLiteral("С выноской"), п.вынесены);
    if (неВсе)
        итог += QStringLiteral(" Список — в подсказке.");
    return итог;
}

QStringList ПодсказкаПодписей(const ПодписиВСостоянии& п) {
    // Ten names a line; a crowd of thousands of labels at the fitted view is named by its first
    // three hundred, the tooltip kept within the screen.
    constexpr qsizetype kВСтроке = 10, kНазвать = 300;
    QStringList строки;
    const auto список = [&](const QString& заголовок, const QStringList& имена) {
        if (имена.isEmpty())
            return;
        строки << заголовок;
        // With 25 names i runs 0, 10, 20 and the last line holds five. The inner minimum keeps the
        // last line within kНазвать even if that stops being a multiple of kВСтроке.
        for (qsizetype i = 0; i < std::min(имена.size(), kНазвать); i += kВСтроке)
            строки << QStringLiteral("«") + имена.mid(i, std::min(kВСтроке, kНазвать - i)).join(QStringLiteral("», «")) +
                          QStringLiteral("»");
        if (имена.size() > kНазвать)
            строки << QStringLiteral("и еще %1.").arg(имена.size() - kНазвать);
    };
    список(QStringLiteral("Не читаются подписи:"), п.нечитаемые);
    список(QStringLiteral("Подписи контуров в соседних контурах:"), п.вСоседних);
    список(QStringLiteral("Подписи контуров рядом с контурами, с выноской:"), п.вынесены);
    return строки;
}
