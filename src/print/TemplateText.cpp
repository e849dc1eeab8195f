/*
 * Expands template text over the plan: "<label>" becomes a value, "{...}" repeats once per grid
 * row and "[...]" repeats once per section instance. РазвернутьШаблон scans the top level and
 * resolves labels and tables at once from the first instance of their section. A block takes two
 * steps: предпроход cuts it into text, label and table parts, and проходы prints those parts pass
 * by pass. Both public expansions clear the cache of section instances, which all look-ups share,
 * before they start. Mistakes in a template do not abort with an error; they appear as messages in
 * the resulting text.
 */
#include <QStringView>

#include <algorithm>

#include "print/TemplateText.h"

#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"

namespace {

const QChar кМетка = u'<';
const QChar кКонецМетки = u'>';
const QChar кБлок = u'[';
const QChar кКонецБлока = u']';
const QChar кТаблица = u'{';
const QChar кКонецТаблицы = u'}';

QString кавычки(const QString& text) { return QStringLiteral("\"") + text + QStringLiteral("\""); }

// Counts of a character before every position: counts[k] is the number in text[0, k).
QList<int> счетчик(const QString& text, QChar ch) {
    // For "[a]" and "[" the counts are 0, 1, 1, 1. The number of brackets in text[a, b) is then
    // counts[b] - counts[a], without another scan.
    QList<int> counts(text.size() + 1, 0);
    for (qsizetype k = 0; k < text.size(); ++k)
        counts[k + 1] = counts[k] + (text[k] == ch ? 1 : 0);
    return counts;
}

// The next "}" at or after `from`, remembered while the scan moves on: a search that found
// none stays none for every later position.
class СледующаяСкобка {
public:
    explicit СледующаяСкобка(const QString& text) : m_text(text) {}
    int после(int from) {
        // -2 means not searched yet and -1 that no "}" is left. A remembered position is reused
        // while it is not behind `from`, so callers must ask with positions that never decrease.
        if (m_found == -2 || (m_found >= 0 && m_found < from))
            m_found = static_cast<int>(m_text.indexOf(кКонецТаблицы, from));
        return m_found;
    }

private:
    // A reference, so the scanned text must outlive this object.
    const QString& m_text;
    int m_found = -2;
};

}  // namespace

// Stops the build when the number of sections changes; экземпляры accepts section numbers 0 to 20
// by the same constant.
static_assert(PlanDocument::Разделов == 21);

const QString ШаблонТекста::НеверныеСкобки =
    QStringLiteral(" Неверное количество открывающих \"[\" и закрывающих \"]\" скобок. Проверьте шаблон.");

// Writes the form as one string with markers: a label X becomes "#X#", and a table with column C
// of table T becomes "#$@@T/C@@$#" with its literal text in between. проходы reads the parts
// themselves, not this string.
QString ФормаБлокаШаблона::текст() const {
    QString out;
    for (const ЧастьБлокаШаблона& part : части) {
        switch (part.вид) {
        case ЧастьБлокаШаблона::Вид::Текст:
            out += part.текст;
            break;
        case ЧастьБлокаШаблона::Вид::Метка:
            out += u'#' + part.текст + u'#';
            break;
        case ЧастьБлокаШаблона::Вид::Таблица:
            out += QStringLiteral("#$");
            for (const ЧастьТаблицыШаблона& cell : part.таблица)
                out += cell.ячейка ? QStringLiteral("@@") + cell.таблица + u'/' + cell.графа + QStringLiteral("@@")
                                   : cell.текст;
            out += QStringLiteral("$#");
            break;
        }
    }
    return out;
}

ШаблонТекста::ШаблонТекста(const PlanDocument& план, PlanDescriptions& описания)
    : m_план(план), m_описания(описания) {
    for (int c = 0; c < описания.columnCount(); ++c) {
        const QString key = описания.ГрафИмя(c);
        // When two columns share a name, the first one keeps it and a label always resolves to
        // that column.
        if (!m_графы.contains(key))
            m_графы.insert(key, c);
    }
}

// --- Labels and look-ups ---------------------------------------------------------------------

QString ШаблонТекста::ПрочитатьМетку(int позиция, const QString& текст) {
    // `позиция` is the 1-based place of the "<", and values below 1 count as 1. Besides returning
    // the name, the call leaves the label's end in КонецМетки.
    int дальше = 0;
    return меткаВПределах(текст, std::max(позиция, 1) - 1, static_cast<int>(текст.size()), дальше);
}

// Reads the label whose "<" stands at i, looking no further than `конец` (exclusive). In "a<bc1>d"
// with i = 1 the ">" is at index 5, so КонецМетки is 5, `дальше` is 6 (the "d") and the name is
// "bc". Without a ">" everything up to `конец` is taken as the name and the scan resumes there.
QString ШаблонТекста::меткаВПределах(const QString& текст, int i, int конец, int& дальше) {
    const QStringView rest = QStringView(текст).mid(i + 1, std::max(0, конец - i - 1));
    const qsizetype g = rest.indexOf(кКонецМетки);
    QString имя;
    if (g >= 0) {
        имя = rest.left(g).toString();
        КонецМетки = i + 1 + static_cast<int>(g);  // 1-based: the character before ">"
        дальше = КонецМетки + 1;
    } else {
        имя = rest.toString();
        КонецМетки = конец;
        дальше = конец;
    }
    // Trailing digits are not part of the name, so "<bc1>" and "<bc2>" look up the same label; a
    // name of digits alone becomes empty.
    while (!имя.isEmpty() && имя.back() >= u'0' && имя.back() <= u'9')
        имя.chop(1);
    return имя;
}

ШаблонТекста::Ссылка ШаблонТекста::таблица(const QString& ключТаблицы) {
    Ссылка r;
    auto found = m_поля.constFind(ключТаблицы);
    if (found != m_поля.constEnd()) {
        r.поле = found.value();
    } else {
        r.поле = m_описания.НомерЗакладки(ключТаблицы);
        // Misses are stored too, so an unknown key is looked up in the descriptions once.
        m_поля.insert(ключТаблицы, r.поле);
    }
    if (r.поле >= 0) {
        r.ключРаздела = m_описания.ЗаклРаздел(r.поле);
        r.раздел = m_описания.номерРаздела(r.ключРаздела);
    }
    return r;
}

// A field of that name wins over a column. The result tells the cases apart: field set and column
// negative is a plain field, column set is a column label whose `поле` is the field of its table,
// and both negative is an unknown label.
ШаблонТекста::Ссылка ШаблонТекста::найти(const QString& имя) {
    Ссылка r = таблица(имя);
    if (r.поле >= 0)
        return r;
    r.графа = m_графы.value(имя, -1);
    if (r.графа < 0)
        return {};
    const int графа = r.графа;
    r = таблица(m_описания.ГрафТаблица(графа));
    // таблица builds a fresh result, so the column number has to be put back after it.
    r.графа = графа;
    return r;
}

QList<int> ШаблонТекста::экземпляры(int раздел) const {
    // A section number out of range yields no instances, so unresolved links flow into the "not
    // added" branches instead of indexing the cache.
    if (раздел < 0 || раздел >= PlanDocument::Разделов)
        return {};
    auto& cached = m_экземпляры[static_cast<size_t>(раздел)];
    if (!cached) {
        QList<int> list = m_план.existingInstances(раздел);
        const int count = m_план.ЧислоЭкземпляров(раздел);
        // Drops instance numbers above the plan's current count; the order of the rest is kept,
        // and выбрать relies on it.
        list.erase(std::remove_if(list.begin(), list.end(), [count](int k) { return k > count; }), list.end());
        cached = list;
    }
    return *cached;
}

int ШаблонТекста::первый(int раздел) const {
    const QList<int> list = экземпляры(раздел);
    return list.isEmpty() ? -1 : list.first();
}

// A section that does not repeat gives its first instance on every pass. A repeating one gives the
// instance of that pass: with instances 1 and 3, pass 2 gives 3 and pass 3 gives -1.
int ШаблонТекста::выбрать(int раздел, int проход) const {
    const QList<int> list = экземпляры(раздел);
    if (!m_описания.разделПовторяемый(раздел))
        return list.isEmpty() ? -1 : list.first();
    return проход >= 1 && проход <= list.size() ? list[проход - 1] : -1;
}

QString ШаблонТекста::значениеПоля(int поле, int экземпляр) const {
    const int n = НомерЭлемента(экземпляр, поле);
    const QString kind = m_описания.ЗаклВид(поле);
    if (kind == u"Расчет")
        return m_план.ТекстыРасчета(n);
    if (kind == u"Таблица" || kind == u"ТаблицаН")
        return {};  // a grid has no text of its own
    return m_план.value(n);
}

const TextGrid* ШаблонТекста::сетка(int поле, int экземпляр) const {
    // Lets callers pass on the -1 of первый or выбрать unchecked and test only the pointer.
    if (поле < 0 || экземпляр < 1)
        return nullptr;
    return m_план.grid(НомерЭлемента(экземпляр, поле));
}

QString ШаблонТекста::строкиТаблицы(const QList<ЧастьТаблицыШаблона>& части, const TextGrid& сетка) {
    QList<int> columns;
    // Column numbers are resolved once, before the row loop; -1 marks literal text and is never
    // used as a column.
    for (const ЧастьТаблицыШаблона& part : части)
        columns.append(part.ячейка ? m_описания.НомерГрафы(part.таблица, part.графа) : -1);
    QString out;
    // Starts at row 1, so a grid with only row 0 prints nothing. Literal parts are repeated with
    // every row: with parts A, ";" and B, a grid of three rows gives "a1;b1a2;b2".
    for (int row = 1; row < сетка.rows(); ++row)
        for (int i = 0; i < части.size(); ++i)
            out += части[i].ячейка ? сетка.text(row, columns[i]) : части[i].текст;
    return out;
}

// Finds the "]" that ends the block opened at i, or nothing when the brackets from i to the end of
// the whole text do not balance. One inner block is stepped over: in "[a[b]c]" the first "]" is at
// 4 with a "[" before it, so the next one, at 6, is the end.
std::optional<int> ШаблонТекста::конецБлока(const QString& текст, int i, const QList<int>& открытых,
                                            const QList<int>& закрытых) {
    const int n = static_cast<int>(текст.size());
    const int opened = 1 + открытых[n] - открытых[i + 1];
    const int closed = закрытых[n] - закрытых[i + 1];
    if (opened != closed)
        return std::nullopt;
    // Equal counts guarantee that this search and the one below find a bracket, so c1 is a valid
    // index into the counts.
    const int c1 = static_cast<int>(текст.indexOf(кКонецБлока, i + 1));
    if (открытых[c1] - открытых[i + 1] > 0)
        return static_cast<int>(текст.indexOf(кКонецБлока, c1 + 1));
    return c1;
}

// --- The top level -----------------------------------------------------------------------------

QString ШаблонТекста::РазвернутьШаблон(int начало, const QString& шаблон) {
    // The plan may have changed since the previous call, so the instance lists are read anew.
    for (auto& cached : m_экземпляры)
        cached.reset();
    const int n = static_cast<int>(шаблон.size());
    const QList<int> открытых = счетчик(шаблон, кБлок);
    const QList<int> закрытых = счетчик(шаблон, кКонецБлока);
    СледующаяСкобка скобка(шаблон);
    QString result;
    int i = std::max(начало, 1) - 1;
    while (i < n) {
        const QChar ch = шаблон[i];
        if (ch == кМетка) {
            // i goes in twice: by value as the place of the "<" and by reference as the place to
            // resume.
            const QString имя = меткаВПределах(шаблон, i, n, i);
            result += значениеВерхнее(имя);
        } else if (ch == кБлок) {
            const std::optional<int> конец = конецБлока(шаблон, i, открытых, закрытых);
            // Ends the expansion: the text so far is kept, the message is added and the rest of
            // the template is dropped.
            if (!конец)
                return result + НеверныеСкобки;
            result += проходы(предпроход(шаблон.mid(i + 1, *конец - i - 1), 0), false);
            i = *конец + 1;
        } else if (ch == кТаблица) {
            const int конец = скобка.после(i + 1);
            if (конец < 0) {
                ++i;  // the "{" alone is dropped
                continue;
            }
            result += таблицаВерхняя(шаблон, i + 1, конец);
            i = конец + 1;
        } else {
            // A "]" without an open block is left out of the result.
            if (ch != кКонецБлока)
                result += ch;
            ++i;
        }
    }
    return result;
}

QString ШаблонТекста::значениеВерхнее(const QString& имя) {
    const Ссылка r = найти(имя);
    if (r.поле >= 0 && r.графа < 0) {
        const int k = первый(r.раздел);
        if (k < 0)
            return QStringLiteral("не добавлен ни один раздел ") + кавычки(r.ключРаздела) + QStringLiteral(" с меткой <") +
                   имя + u'>';
        return значениеПоля(r.поле, k);
    }
    if (r.графа >= 0) {
        const int k = первый(r.раздел);
        if (k < 0)
            return QStringLiteral("Ни один раздел с меткой <") + имя + QStringLiteral("> не включен.");
        const TextGrid* grid = сетка(r.поле, k);
        // Row 1 is the first data row; a column label outside braces shows that row only.
        return grid ? grid->text(1, m_описания.НомерГрафы(m_описания.ГрафТаблица(r.графа), имя)) : QString();
    }
    return u'<' + имя + QStringLiteral(" метка не найдена>");
}

// Expands the text between "{" and "}". The first column label whose grid is found fixes the table
// for those after it, and each cell is stored with the literal text before it.
QString ШаблонТекста::таблицаВерхняя(const QString& текст, int от, int до) {
    QList<ЧастьТаблицыШаблона> части;
    QString literal;
    QString ключ;
    QString разделПоследний;
    const TextGrid* grid = nullptr;
    for (int i = от; i < до;) {
        if (текст[i] != кМетка) {
            literal += текст[i++];
            continue;
        }
        const QString имя = меткаВПределах(текст, i, до, i);
        const int графа = m_графы.value(имя, -1);
        if (графа < 0) {
            // The message joins the literal text, so it is repeated in each printed row.
            literal += u'<' + имя + QStringLiteral(" не найдена>");
            continue;
        }
        if (!grid) {
            ключ = m_описания.ГрафТаблица(графа);
            const Ссылка r = таблица(ключ);
            разделПоследний = r.ключРаздела;
            grid = сетка(r.поле, первый(r.раздел));
        }
        части.append({literal, {}, {}, false});
        части.append({{}, ключ, имя, true});
        literal.clear();
    }
    части.append({literal, {}, {}, false});
    // Without a grid the whole construct, literal text included, gives way to this message.
    if (!grid)
        return QStringLiteral("Раздел ") + кавычки(разделПоследний) + QStringLiteral(" с таблицей не добавлен");
    return строкиТаблицы(части, *grid);
}

// --- Blocks --------------------------------------------------------------------------------

ФормаБлокаШаблона ШаблонТекста::РазвернутьБлокШаблона(int начало, const QString& текст) {
    for (auto& cached : m_экземпляры)
        cached.reset();
    return предпроход(текст, std::max(начало, 1) - 1);
}

// Cuts a block into parts without repeating anything yet. Only labels and tables whose section has
// an instance become marks; the others turn into message text at once. Inner blocks are expanded
// completely here, so their result is plain text that is the same in every pass of the outer
// block.
ФормаБлокаШаблона ШаблонТекста::предпроход(const QString& текст, int от) {
    ФормаБлокаШаблона форма;
    QString literal;
    // Pending text is stored before the mark, which keeps the parts in template order.
    auto mark = [&](ЧастьБлокаШаблона part) {
        if (!literal.isEmpty())
            форма.части.append({ЧастьБлокаШаблона::Вид::Текст, literal, {}});
        literal.clear();
        форма.части.append(std::move(part));
    };
    const int n = static_cast<int>(текст.size());
    const QList<int> открытых = счетчик(текст, кБлок);
    const QList<int> закрытых = счетчик(текст, кКонецБлока);
    СледующаяСкобка скобка(текст);
    int i = от;
    while (i < n) {
        const QChar ch = текст[i];
        if (ch == кМетка) {
            const QString имя = меткаВПределах(текст, i, n, i);
            const Ссылка r = найти(имя);
            if (r.поле < 0 && r.графа < 0)
                literal += u'<' + имя + QStringLiteral(" метка не найдена>");
            else if (первый(r.раздел) > 0)
                mark({ЧастьБлокаШаблона::Вид::Метка, имя, {}});
            else if (r.графа < 0)
                literal += QStringLiteral("не добавлен ни один раздел ") + кавычки(r.ключРаздела) +
                           QStringLiteral(" с меткой <") + имя + u'>';
            else
                literal += QStringLiteral("Ни один раздел с меткой таблицы <") + имя + QStringLiteral("> не включен.");
        } else if (ch == кБлок) {
            const std::optional<int> конец = конецБлока(текст, i, открытых, закрытых);
            // The parts found so far stay valid; the message is added after them and the rest of
            // the block is dropped.
            if (!конец) {
                literal += НеверныеСкобки;
                break;
            }
            literal += проходы(предпроход(текст.mid(i + 1, *конец - i - 1), 0), true);
            i = *конец + 1;
        } else if (ch == кТаблица) {
            const int конец = скобка.после(i + 1);
            if (конец < 0) {
                ++i;
                continue;
            }
            QList<ЧастьТаблицыШаблона> части;
            QString cellText;
            QString ключ;
            bool найдена = false;
            for (int j = i + 1; j < конец;) {
                if (текст[j] != кМетка) {
                    cellText += текст[j++];
                    continue;
                }
                const QString имя = меткаВПределах(текст, j, конец, j);
                const int графа = m_графы.value(имя, -1);
                if (графа < 0) {
                    cellText += u'<' + имя + QStringLiteral(" не найдена>");
                    continue;
                }
                if (!найдена) {
                    ключ = m_описания.ГрафТаблица(графа);
                    найдена = первый(таблица(ключ).раздел) > 0;
                }
                // Text and cells alternate, with text first and last: "<A>;<B>" gives "", A, ";",
                // B and "".
                части.append({cellText, {}, {}, false});
                части.append({{}, ключ, имя, true});
                cellText.clear();
            }
            части.append({cellText, {}, {}, false});
            // If no column belongs to a table with an instance, the collected parts are discarded
            // for the message.
            if (найдена)
                mark({ЧастьБлокаШаблона::Вид::Таблица, {}, части});
            else
                literal += QStringLiteral("Метки для таблицы неверны");
            i = конец + 1;
        } else {
            literal += ch;
            ++i;
        }
    }
    if (!literal.isEmpty())
        форма.части.append({ЧастьБлокаШаблона::Вид::Текст, literal, {}});
    return форма;
}

// Prints a form once per pass. Each mark is first paired with the text before it, then the number
// of passes is counted, and then every pass prints the pairs and the closing text. A form without
// marks is returned once as it is.
QString ШаблонТекста::проходы(const ФормаБлокаШаблона& форма, bool вложенный) {
    enum class Вид { Поле, Графа, Таблица, Нет };
    struct Кусок {
        QString перед;
        // Points into `форма`, which therefore has to stay unchanged while the pieces are in use.
        const ЧастьБлокаШаблона* часть = nullptr;
        Вид вид = Вид::Нет;
        Ссылка ссылка;
        int графа = 0;  // the grid column of a column label
    };
    QList<Кусок> куски;
    QString literal;
    for (const ЧастьБлокаШаблона& part : форма.части) {
        if (part.вид == ЧастьБлокаШаблона::Вид::Текст) {
            literal += part.текст;
            continue;
        }
        куски.append({literal, &part, Вид::Нет, {}, 0});
        literal.clear();
    }
    const QString остаток = literal;
    if (куски.isEmpty())
        return остаток;

    // The counting pass: the number of passes is the largest instance count named.
    QString direct;
    const auto нетМетки = [](const QString& name) { return u'<' + name + QStringLiteral(" метка таблицы не найдена>"); };
    qsizetype passes = 0;
    for (Кусок& piece : куски) {
        const ЧастьБлокаШаблона& part = *piece.часть;
        if (part.вид == ЧастьБлокаШаблона::Вид::Таблица) {
            QString ключ;
            for (const ЧастьТаблицыШаблона& cell : part.таблица)
                if (cell.ячейка) {
                    ключ = cell.таблица;
                    break;
                }
            piece.вид = Вид::Таблица;
            piece.ссылка = таблица(ключ);
        } else {
            // In an inner block labels are looked up as fields only, so a column label outside
            // braces ends in the message for an unknown table label there.
            piece.ссылка = вложенный ? таблица(part.текст) : найти(part.текст);
            if (piece.ссылка.поле >= 0 && piece.ссылка.графа < 0) {
                piece.вид = Вид::Поле;
            } else if (piece.ссылка.графа >= 0) {
                piece.вид = Вид::Графа;
                piece.графа = m_описания.НомерГрафы(m_описания.ГрафТаблица(piece.ссылка.графа), part.текст);
            } else {
                direct += нетМетки(part.текст);
                continue;
            }
        }
        // The section with the most instances decides: with 2 and 3 instances there are 3 passes.
        // If no piece resolves, passes stays 0 and only `direct` is returned.
        passes = std::max(passes, экземпляры(piece.ссылка.раздел).size());
    }

    QString text;
    for (int p = 1; p <= passes; ++p) {
        for (const Кусок& piece : куски) {
            if (piece.вид == Вид::Нет) {
                direct += нетМетки(piece.часть->текст);
                continue;
            }
            // Printed even when the section has no instance left for this pass, so only the value
            // is missing.
            text += piece.перед;
            const int k = выбрать(piece.ссылка.раздел, p);
            switch (piece.вид) {
            case Вид::Поле:
                if (k > 0)
                    text += значениеПоля(piece.ссылка.поле, k);
                else if (passes == 1)
                    text += QStringLiteral("Раздел ") +
                            кавычки(вложенный ? m_описания.ЗаклНадпись(piece.ссылка.поле) : piece.ссылка.ключРаздела) +
                            QStringLiteral(" не добавлен.");
                break;
            case Вид::Графа:
                if (const TextGrid* grid = сетка(piece.ссылка.поле, k))
                    text += grid->text(1, piece.графа);
                break;
            case Вид::Таблица:
                if (k > 0) {
                    if (const TextGrid* grid = сетка(piece.ссылка.поле, k))
                        text += строкиТаблицы(piece.часть->таблица, *grid);
                } else if (passes == 1) {
                    text += QStringLiteral("Раздел ") + кавычки(piece.ссылка.ключРаздела) + QStringLiteral(" не добавлен.");
                }
                break;
            case Вид::Нет:
                break;
            }
        }
        text += остаток;
    }
    // Messages about unknown labels stand ahead of the text of all passes, not where the labels
    // were.
    return direct + text;
}
