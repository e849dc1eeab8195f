/*
 * Breaks cell texts into lines and lays rows of such cells on pages. строкиЯчейки records each
 * line as a range of positions in the text, measured with the font or, without a GUI application,
 * estimated by character count. A row's height and its parts are then reckoned from these ranges,
 * so the lines must be filled in before сверстать runs. That function fills pages from the top,
 * splits rows between lines, repeats table headers and marks the rows that begin a page.
 */
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

#include "print/OdfSheetLayout.h"

namespace odf_write {

namespace {

constexpr double kМмВДюйме = 25.4;

// The lines without a measured font: a character as wide as the widest common letters of a
// sans-serif font at 10 pt (wider in bold), words wrapped at blanks and a word wider than the
// line broken, so that a row is never too low for its text.
void строкиБезШрифта(СтрокиЯчейки& я, qsizetype начало, qsizetype конец, double ширина, double пунктов, bool жирный) {
    const double знак = жирный ? 2.3 : 2.1;  // mm a character, 10 pt
    // The width is scaled to 10 pt, where the character widths hold: 100 mm at 10 pt gives (100 -
    // 2) / 2.1, so 46 characters; at 12 pt bold (83.3 - 2) / 2.3, so 35. At least 1, or the loop
    // that breaks long words would not advance.
    const qsizetype вСтроке = std::max(1, static_cast<int>((ширина * 10 / пунктов - 2) / знак));
    qsizetype строкаС = начало, строкаДо = начало, занято = 0;
    for (qsizetype i = начало; i < конец;) {
        if (я.текст[i] == u' ') {
            ++i;
            continue;
        }
        const qsizetype словоС = i;
        while (i < конец && я.текст[i] != u' ')
            ++i;
        qsizetype длина = i - словоС;
        if (занято > 0 && занято + 1 + длина <= вСтроке) {
            занято += 1 + длина;
            строкаДо = i;
            continue;
        }
        if (занято > 0)
            я.строки.append({строкаС, строкаДо});
        строкаС = словоС;
        // With 46 characters a line, a word of 100 gives two full lines and leaves 8 characters on
        // the open line, where the next word may join them.
        for (; длина > вСтроке; длина -= вСтроке, строкаС += вСтроке)
            я.строки.append({строкаС, строкаС + вСтроке});
        занято = длина;
        строкаДо = строкаС + длина;
    }
    // Closes the open line. An empty or blank paragraph gets an empty range here, so it still
    // takes a line's height.
    я.строки.append({строкаС, std::max(строкаС, строкаДо)});
}

// The start of a value for a remark: its first words.
QString началоЗначения(const РядФормы& ряд) {
    for (const ЯчейкаЛиста& я : ряд.ячейки) {
        const QString t = я.текст.simplified();
        if (!t.isEmpty())
            return t.size() > 40 ? t.left(40) + QStringLiteral("…") : t;
    }
    return {};
}

}  // namespace

QString СтрокиЯчейки::часть(qsizetype first, qsizetype last) const {
    // Limits are clamped, so a cell shorter than its neighbours yields an empty text once its
    // lines are used up. Line breaks inside the part stay, since the text is cut in one piece.
    first = std::clamp<qsizetype>(first, 0, число());
    last = std::clamp<qsizetype>(last, first, число());
    if (first == last)
        return {};
    QString t = текст.mid(строки[first].first, строки[last - 1].second - строки[first].first);
    while (t.endsWith(u' '))
        t.chop(1);
    return t;
}

СтрокиЯчейки строкиЯчейки(const QString& текст, double ширина, double пунктов, bool жирный) {
    СтрокиЯчейки я;
    я.текст = текст;
    // The pair goes first; replacing a lone "\r" before it would turn each "\r\n" into two breaks.
    я.текст.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const bool шрифты = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    // Measured at a fine resolution, where the font's outlines and not its screen hinting count.
    constexpr double dpi = 1200;
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(static_cast<int>(std::lround(dpi / kМмВДюйме * 1000)));
    device.setDotsPerMeterY(device.dotsPerMeterX());
    QFont шрифт(kШрифтЛиста);
    шрифт.setPointSizeF(пунктов);
    шрифт.setBold(жирный);
    const QFontMetricsF метрика(шрифт, &device);
    const double пикселейНаМм = dpi / kМмВДюйме;
    я.высотаСтроки = шрифты ? метрика.lineSpacing() / пикселейНаМм : пунктов / 72 * kМмВДюйме * 1.3;
    // Less the padding and a millimetre the spreadsheet keeps from a cell's edge when it wraps.
    const double доступно = std::max(1.0, ширина - 2 * kПолеЯчейки - 1) * пикселейНаМм;
    // The "<=" gives an empty text one line and "a\n" two, the last of them empty.
    for (qsizetype начало = 0; начало <= я.текст.size();) {
        qsizetype конец = я.текст.indexOf(u'\n', начало);
        if (конец < 0)
            конец = я.текст.size();
        if (!шрифты) {
            строкиБезШрифта(я, начало, конец, ширина, пунктов, жирный);
        } else if (конец == начало) {
            я.строки.append({начало, начало});
        } else {
            QTextLayout layout(я.текст.mid(начало, конец - начало), шрифт, &device);
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                // The width must be set before the line's start and length are read: it decides
                // how much text the line takes.
                line.setLineWidth(доступно);
                я.строки.append({начало + line.textStart(),
                                 std::min(конец, начало + line.textStart() + line.textLength())});
            }
            layout.endLayout();
        }
        начало = конец + 1;
    }
    return я;
}

qsizetype РядФормы::всегоСтрок() const {
    qsizetype n = 1;
    for (const СтрокиЯчейки& с : строки)
        n = std::max(n, с.число());
    return n;
}

double РядФормы::высота(qsizetype first, qsizetype count) const {
    double текст = 0;
    // A cell counts only the lines it has from `first` on: with cells of 5 and 2 lines, first 2
    // and count 2, the first gives 2 lines and the second none. The tallest cell sets the height.
    for (const СтрокиЯчейки& с : строки)
        текст = std::max(текст, static_cast<double>(std::clamp<qsizetype>(с.число() - first, 0, count)) *
                                    с.высотаСтроки);
    return текст + kРамкаСтроки;
}

СтрокаЛиста РядФормы::часть(qsizetype first, qsizetype count) const {
    СтрокаЛиста s;
    s.ячейки = ячейки;
    // `строки` runs parallel to `ячейки`. Only the text is replaced, so a continued row keeps its
    // columns, spans and styles.
    for (qsizetype i = 0; i < s.ячейки.size(); ++i)
        s.ячейки[i].текст = строки[i].часть(first, first + count);
    s.высота = высота(first, count);
    return s;
}

QList<СтрокаЛиста> сверстать(const QList<РядФормы>& ряды, double страница, QStringList* замечания) {
    QList<СтрокаЛиста> result;
    double занято = 0;
    bool новая = false;        // the next row begins a page
    bool толькоШапка = true;   // the page holds nothing but a header row repeated
    const РядФормы* шапка = nullptr;
    const auto положить = [&](СтрокаЛиста s, bool повтор) {
        // The break goes to one row only: on a page that opens with a repeated header, the header
        // takes it and the row below does not.
        s.сНовойСтраницы = новая && !result.isEmpty();
        новая = false;
        занято += s.высота;
        толькоШапка = толькоШапка && повтор;
        result.append(std::move(s));
    };
    const auto новаяСтраница = [&](int таблица) {
        новая = true;
        занято = 0;
        // Set before the header is placed, which leaves it true, so a page with only a repeated
        // header still counts as empty.
        толькоШапка = true;
        if (таблица >= 0 && шапка && шапка->таблица == таблица)
            положить(шапка->часть(0, шапка->всегоСтрок()), true);
    };
    for (qsizetype i = 0; i < ряды.size(); ++i) {
        const РядФормы& р = ряды[i];
        if (р.шапка)
            шапка = &р;
        const qsizetype n = р.всегоСтрок();
        // The table's first row carries the height of all its rows. With 200 of 270 mm used, a
        // table of 100 mm moves to a new page; one of 300 mm fits no page and flows on from here.
        if (р.вместе > 0 && !толькоШапка && р.вместе <= страница && занято + р.вместе > страница)
            новаяСтраница(-1);
        if (р.соСледующим && !толькоШапка) {
            // The heading, the header rows under it and the first line of what follows them.
            double вместеСоСледующим = 0;
            qsizetype j = i;
            for (; j < ряды.size() && ряды[j].соСледующим; ++j)
                вместеСоСледующим += ряды[j].высота(0, ряды[j].всегоСтрок());
            if (j < ряды.size())
                вместеСоСледующим += ряды[j].высота(0, 1);
            // With 262 of 270 mm used, a heading of 6 mm and a first line of 5 mm need 273, so the
            // heading moves along with that line.
            if (вместеСоСледующим <= страница && занято + вместеСоСледующим > страница)
                новаяСтраница(-1);
        }
        for (qsizetype s = 0; s < n;) {
            if (занято + р.высота(s, n - s) <= страница) {
                положить(р.часть(s, n - s), false);
                break;
            }
            // Finds how many lines still fit: with 18 mm free and lines of 4 mm, the row's frame
            // aside, 4 of 10 go here and 6 to the next page.
            qsizetype k = 0;
            while (k + 1 < n - s && занято + р.высота(s, k + 1) <= страница)
                ++k;
            if (k == 0 && толькоШапка) {
                // Not a line of it fits a page: what fits is printed, the rest is cut.
                СтрокаЛиста cut = р.часть(s, n - s);
                // Even one line is taller than the space left, so the page counts as full and the
                // next row starts another.
                cut.высота = std::max(р.высота(s, 1), страница - занято);
                положить(std::move(cut), false);
                if (замечания)
                    *замечания << QStringLiteral("значение «%1» выше страницы и напечатано не полностью.")
                                      .arg(началоЗначения(р));
                break;
            }
            if (k > 0) {
                положить(р.часть(s, k), false);
                s += k;
            }
            // With k at 0 the same lines are tried again on the new page; being empty, it either
            // takes some or cuts the row, so the loop ends. A header row passes -1 so as not to be
            // repeated above its own continuation.
            новаяСтраница(р.шапка ? -1 : р.таблица);
        }
    }
    return result;
}

}  // namespace odf_write
