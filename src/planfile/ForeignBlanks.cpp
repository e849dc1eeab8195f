/*
 * Finds typographic blanks in a plan and replaces them, and names a single one for a message. One
 * table decides both which characters count and what they are called. The replacement walks the
 * numbered elements first, then the grids, and writes back just the texts that held such a blank,
 * adding up the characters it changed.
 */
#include <algorithm>

#include "planfile/ForeignBlanks.h"

#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"

namespace ЧужиеПробелы {

namespace {

struct ИмяПробела {
    char16_t код;
    const char* имя;
};

// A new entry here is at once recognised, named and replaced. U+00A0 is not listed, so the
// ordinary no-break space stays as it is.
constexpr ИмяПробела кИмена[] = {
    {0x2000, "полукруглый пробел"},      {0x2001, "круглый пробел"},
    {0x2002, "полукруглый пробел"},      {0x2003, "круглый пробел"},
    {0x2004, "пробел в треть круглого"}, {0x2005, "пробел в четверть круглого"},
    {0x2006, "пробел в шестую круглого"}, {0x2007, "цифровой пробел"},
    {0x2008, "пунктуационный пробел"},   {0x2009, "тонкий пробел"},
    {0x200A, "волосяной пробел"},        {0x200B, "пробел нулевой ширины"},
    {0x202F, "узкий неразрывный пробел"}, {0x205F, "математический пробел"},
    {0x3000, "идеографический пробел"},
};

bool естьВ(QStringView text) { return std::any_of(text.begin(), text.end(), Пробел); }

// The blank of no width: it stands between characters that touch, so it goes rather than
// becoming a space.
constexpr char16_t кНулевойШирины = 0x200B;

// The text with every such blank made an ordinary space (the one of no width removed); how many
// were.
int заменитьВ(QString& text) {
    int count = 0;
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (!Пробел(c)) {
            result += c;
            continue;
        }
        // Removed characters count too: "1", U+202F, "234", U+200B becomes "1 234" and gives 2.
        ++count;
        if (c.unicode() != кНулевойШирины)
            result += u' ';
    }
    text = result;
    return count;
}

}  // namespace

bool Пробел(QChar c) {
    return std::any_of(std::begin(кИмена), std::end(кИмена), [c](const ИмяПробела& p) { return p.код == c.unicode(); });
}

QString Имя(QChar c) {
    // Padding keeps four digits for small codes: a tab gives U+0009.
    const QString code = QStringLiteral("U+") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
    for (const ИмяПробела& p : кИмена)
        if (p.код == c.unicode())
            return code + QStringLiteral(", ") + QString::fromUtf8(p.имя);
    return code;
}

int Заменить(PlanDocument& plan) {
    int count = 0;
    // The upper bound is itself an element number, hence the inclusive comparison.
    for (int n = 0; n <= PlanDocument::МаксЭлемент; ++n) {
        if (plan.hasValue(n) && естьВ(plan.value(n))) {
            QString text = plan.value(n);
            count += заменитьВ(text);
            plan.setValue(n, text);
        }
        // Calculated texts are checked separately, since an element without a value may still have
        // one.
        if (естьВ(plan.ТекстыРасчета(n))) {
            QString text = plan.ТекстыРасчета(n);
            count += заменитьВ(text);
            plan.УстановитьТекстРасчета(n, text);
        }
    }
    for (const auto& [n, grid] : plan.gridsInOrder())
        for (int r = 0; r < grid->rows(); ++r)
            for (int c = 0; c < grid->cols(); ++c)
                if (естьВ(grid->textView(r, c))) {
                    // The view is enough for the test; a copy of the text is made just for a cell
                    // that has to change.
                    QString text = grid->text(r, c);
                    count += заменитьВ(text);
                    grid->setText(r, c, text);
                }
    return count;
}

}  // namespace ЧужиеПробелы
