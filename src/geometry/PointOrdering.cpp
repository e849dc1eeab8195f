#include <QHash>

#include <algorithm>
#include <limits>
#include <optional>

#include "geometry/PointOrdering.h"

#include "app/NumberReading.h"
#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "geometry/TableRows.h"
#include "plan/TextGrid.h"

namespace {

bool новая(const QString& designation) {
    return !designation.isEmpty() && designation.front().toUpper() == u'Н';
}

// Column 2's new-point mark: Cyrillic "Н" or Latin "H", in either case.
bool новаяВоВторой(const QString& designation) {
    if (designation.isEmpty())
        return false;
    const QChar first = designation.front().toUpper();
    return first == u'Н' || first == u'H';
}

bool пустоИлиДефис(QStringView text) {
    return text.isEmpty() || text == u"-";
}

// What the ordering needs of one data row, read once: the grid is only read until the rewrite.
struct Строка {
    std::array<QString, 10> clean;  // clean texts of columns 0..9 (0 unused)
    bool rawCoordinate = false;     // a raw text of columns 3-6 is not empty
    bool single = false;            // raw single-state
    bool existingOnly = false;
    bool refinedOnly = false;
    bool blank = false;             // columns 1 .. last all "" or "-"
    bool note = false;              // no coordinate, no designation, but some text further right
    QString D;                      // clean column 1, or column 2 when that is empty

    const QString& first1() const { return clean[1].isEmpty() ? clean[2] : clean[1]; }
    const QString& first2() const { return clean[2].isEmpty() ? clean[1] : clean[2]; }
};

// A text that is already a number in its written form: an optional "-", digits without a
// leading zero (or a lone 0), then "." and digits not ending in 0; at most 15 digits.
bool записьЧисла(const QString& text) {
    qsizetype i = text.startsWith(u'-') ? 1 : 0;
    const qsizetype n = text.size();
    if (i >= n || (text[i] == u'0' && i + 1 < n && text[i + 1] != u'.'))
        return false;
    int digits = 0;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            ++digits;
        } else if (c == u'.' && !point && digits > 0 && i + 1 < n) {
            point = true;
        } else {
            return false;
        }
    }
    if (point && text.back() == u'0')
        return false;
    return digits <= 15 && text != u"-0";
}

// A number column's text in its written form: "-" for none where `dash` says so (else 0); a text
// that is no number stays as it stands, never cut to its leading digits.
QString число(const QString& clean, bool dash) {
    if (пустоИлиДефис(clean))
        return dash ? QStringLiteral("-") : ДесятичнаяЗаписьЧисла(0);
    if (записьЧисла(clean))
        return clean;
    const std::optional<double> value = ЧислоГрафы(clean);
    return value ? ДесятичнаяЗаписьЧисла(*value) : clean;
}

// A coordinate compared with another: none ("" or "-") is 0, a text that is no number equals
// nothing.
double координата(const QString& clean) {
    if (пустоИлиДефис(clean))
        return 0;
    return ЧислоГрафы(clean).value_or(std::numeric_limits<double>::quiet_NaN());
}

class Упорядочение {
public:
    Упорядочение(const TextGrid& grid, Графа9 графа9) : g(grid), m_графа9(графа9) {
        const int rows = grid.rows();
        const int cols = grid.cols();
        строки.resize(static_cast<size_t>(rows));
        записи.reserve(static_cast<size_t>(rows));
        обработана.assign(static_cast<size_t>(rows), 0);
        // The rows not handled yet, linked in table order (0 heads the list, rows ends it).
        следующая.resize(static_cast<size_t>(rows) + 1);
        предыдущая.resize(static_cast<size_t>(rows) + 1);
        for (int r = 0; r <= rows; ++r) {
            следующая[static_cast<size_t>(r)] = r + 1;
            предыдущая[static_cast<size_t>(r)] = r - 1;
        }
        // The same for the rows without coordinates, which alone matter while a pass is not
        // collecting.
        следующаяБез.assign(static_cast<size_t>(rows) + 1, rows);
        предыдущаяБез.assign(static_cast<size_t>(rows) + 1, 0);
        for (int r = 1; r < rows; ++r) {
            Строка& s = строки[static_cast<size_t>(r)];
            for (int c = 1; c <= 9; ++c) {
                if (c < cols)
                    s.clean[static_cast<size_t>(c)] = ОчищенныйТекст(grid.text(r, c), false);
            }
            const bool r3 = !grid.isEmpty(r, 3);
            const bool r4 = !grid.isEmpty(r, 4);
            const bool r5 = !grid.isEmpty(r, 5);
            const bool r6 = !grid.isEmpty(r, 6);
            s.rawCoordinate = r3 || r4 || r5 || r6;
            s.single = (r3 && r4 && !r5 && !r6) || (!r3 && !r4 && r5 && r6);
            auto both = [&](int a, int b, bool empty) {
                const QString& x = s.clean[static_cast<size_t>(a)];
                const QString& y = s.clean[static_cast<size_t>(b)];
                return empty ? ((x.isEmpty() && y.isEmpty()) || (x == u"-" && y == u"-")) : (!x.isEmpty() && !y.isEmpty());
            };
            s.existingOnly = both(3, 4, false) && both(5, 6, true);
            s.refinedOnly = both(5, 6, false) && both(3, 4, true);
            s.blank = true;
            for (int c = 1; c < cols && s.blank; ++c)
                s.blank = пустоИлиДефис(grid.textView(r, c));
            s.D = s.first1();
            s.note = !s.rawCoordinate && s.D.isEmpty() && !s.blank;
        }
        откуда.assign(static_cast<size_t>(rows), -1);
        // A note row takes no part in the passes: it neither heads, closes nor opens a contour,
        // and it keeps its place after the row above it (see заметки()).
        for (int r = 1; r < rows; ++r) {
            if (!строки[static_cast<size_t>(r)].note)
                continue;
            const int before = предыдущая[static_cast<size_t>(r)];
            const int after = следующая[static_cast<size_t>(r)];
            следующая[static_cast<size_t>(before)] = after;
            предыдущая[static_cast<size_t>(after)] = before;
        }
        int previousFree = 0;
        for (int r = 1; r < rows; ++r) {
            if (строки[static_cast<size_t>(r)].rawCoordinate || строки[static_cast<size_t>(r)].note)
                continue;
            следующаяБез[static_cast<size_t>(previousFree)] = r;
            предыдущаяБез[static_cast<size_t>(r)] = previousFree;
            previousFree = r;
        }
        следующаяБез[static_cast<size_t>(previousFree)] = rows;
        предыдущаяБез[static_cast<size_t>(rows)] = previousFree;
    }

    std::vector<ЗаписьСтрокиТочки> run(ИтогУпорядочения& итог) {
        const int last = g.rows() - 1;
        int first = 1;
        while (first <= last && строки[static_cast<size_t>(first)].note)
            ++first;
        bool wholeDone = false;
        bool безОдиночных = false;
        bool collecting = false;
        while (true) {
            QString heading;
            bool started = false;
            std::vector<int> list;
            int singles = 0;
            const size_t handledBefore = handledCount;
            // While not collecting, only the rows without coordinates can change anything.
            auto after = [&](int i) {
                return collecting ? следующая[static_cast<size_t>(i)] : следующаяБез[static_cast<size_t>(i)];
            };
            for (int i = after(0); i <= last; i = after(i)) {
                const Строка& s = строки[static_cast<size_t>(i)];
                if (!s.rawCoordinate) {
                    if (!started && !s.D.isEmpty()) {
                        ЗаписьСтрокиТочки record;
                        record[0] = s.D;
                        append(record, i);
                        heading = s.D;
                        handle(i);
                        list.clear();
                        singles = 0;
                        started = true;
                        collecting = true;
                    } else if (s.D == heading) {
                        collecting = true;
                        handle(i);
                    } else if (!s.blank) {
                        collecting = false;
                    }
                } else if (collecting) {
                    list.push_back(i);
                    if (s.single)
                        ++singles;
                }
            }
            bool whole = false;
            if (!wholeDone && heading.isEmpty() && list.empty() && first <= last &&
                строки[static_cast<size_t>(first)].rawCoordinate) {
                wholeDone = true;
                whole = true;
                for (int r = 1; r <= last; ++r) {
                    if (строки[static_cast<size_t>(r)].rawCoordinate) {
                        list.push_back(r);
                        if (строки[static_cast<size_t>(r)].single)
                            ++singles;
                    }
                }
            }
            // A table in which every row already holds both pairs has nothing to order.
            if (whole && singles == 0) {
                безОдиночных = true;
                break;
            }
            if (list.empty()) {
                if (handledCount == handledBefore)
                    break;
                continue;
            }
            core(list);
        }
        for (int r = 1; r <= last; ++r) {
            if (строки[static_cast<size_t>(r)].rawCoordinate && !обработана[static_cast<size_t>(r)]) {
                итог = безОдиночных ? ИтогУпорядочения::НечегоУпорядочить : ИтогУпорядочения::СтрокиБезМеста;
                return {};  // a row found no place: the table stays as it is
            }
        }
        итог = записи.empty() ? ИтогУпорядочения::НечегоУпорядочить : ИтогУпорядочения::Упорядочено;
        return записи.empty() ? std::move(записи) : заметки();
    }

private:
    void handle(int row) {
        if (!обработана[static_cast<size_t>(row)]) {
            обработана[static_cast<size_t>(row)] = 1;
            ++handledCount;
            const int before = предыдущая[static_cast<size_t>(row)];
            const int after = следующая[static_cast<size_t>(row)];
            следующая[static_cast<size_t>(before)] = after;
            предыдущая[static_cast<size_t>(after)] = before;
            if (!строки[static_cast<size_t>(row)].rawCoordinate) {
                const int beforeFree = предыдущаяБез[static_cast<size_t>(row)];
                const int afterFree = следующаяБез[static_cast<size_t>(row)];
                следующаяБез[static_cast<size_t>(beforeFree)] = afterFree;
                предыдущаяБез[static_cast<size_t>(afterFree)] = beforeFree;
            }
        }
    }

    // A record and the rows it was made of.
    void append(ЗаписьСтрокиТочки record, int row, int other = -1) {
        откуда[static_cast<size_t>(row)] = static_cast<int>(записи.size());
        if (other >= 0)
            откуда[static_cast<size_t>(other)] = static_cast<int>(записи.size());
        записи.push_back(std::move(record));
    }

    // The records with the note rows put back: each note follows the record of the nearest row
    // above it that went into one (notes above every such row open the table), notes one after
    // another keep their order. A note row comes back as it stood.
    std::vector<ЗаписьСтрокиТочки> заметки() {
        const int last = g.rows() - 1;
        std::vector<std::vector<int>> after(записи.size() + 1);  // index 0: before every record
        int anchor = 0;
        for (int r = 1; r <= last; ++r) {
            const Строка& s = строки[static_cast<size_t>(r)];
            if (s.note)
                after[static_cast<size_t>(anchor)].push_back(r);
            else if (откуда[static_cast<size_t>(r)] >= 0)
                anchor = откуда[static_cast<size_t>(r)] + 1;
        }
        if (std::all_of(after.begin(), after.end(), [](const auto& notes) { return notes.empty(); }))
            return std::move(записи);
        std::vector<ЗаписьСтрокиТочки> result;
        result.reserve(записи.size() + static_cast<size_t>(last));
        auto put = [&](size_t slot) {
            for (int r : after[slot]) {
                ЗаписьСтрокиТочки note;
                for (int c = 1; c <= 9 && c < g.cols(); ++c)
                    note[static_cast<size_t>(c - 1)] = g.text(r, c);
                result.push_back(std::move(note));
            }
        };
        put(0);
        for (size_t k = 0; k < записи.size(); ++k) {
            result.push_back(std::move(записи[k]));
            put(k + 1);
        }
        return result;
    }

    // The records by their first field, indexed up to the records made so far.
    void index() const {
        for (; проиндексировано < записи.size(); ++проиндексировано)
            поПервому[записи[проиндексировано][0]].push_back(проиндексировано);
    }

    ЗаписьСтрокиТочки copied(int k) const {
        const Строка& s = строки[static_cast<size_t>(k)];
        return {s.first1(), s.first2(), число(s.clean[3], true), число(s.clean[4], true), число(s.clean[5], true),
                число(s.clean[6], true), число(s.clean[7], false), s.clean[8], s.clean[9]};
    }

    // r and its twin c; r is the earlier row when r is refined-only.
    ЗаписьСтрокиТочки merged(int r, int c, const QString& key, bool rRefined) const {
        const Строка& R = строки[static_cast<size_t>(r)];
        const Строка& C = строки[static_cast<size_t>(c)];
        const Строка& existing = rRefined ? C : R;
        const Строка& refined = rRefined ? R : C;
        // Each column from the row of the point it describes, or from the other row where that
        // one holds nothing: Mt and the fixing are the refined point's; column 9 is the
        // existing point's when it holds that point's accuracy.
        const auto либо = [](const QString& own, const QString& other) -> const QString& {
            return пустоИлиДефис(own) ? other : own;
        };
        const bool ninthExisting = m_графа9 == Графа9::ТочностьСуществующей;
        return {key,
                key,
                число(existing.clean[3], true),
                число(existing.clean[4], true),
                число(refined.clean[5], true),
                число(refined.clean[6], true),
                число(либо(refined.clean[7], existing.clean[7]), false),
                либо(refined.clean[8], existing.clean[8]),
                ninthExisting ? либо(existing.clean[9], refined.clean[9]) : либо(refined.clean[9], existing.clean[9])};
    }

    bool duplicate(int r) const {
        index();
        const Строка& s = строки[static_cast<size_t>(r)];
        const double v[4] = {координата(s.clean[3]), координата(s.clean[4]), координата(s.clean[5]),
                             координата(s.clean[6])};
        auto test = [&](const QString& designation) {
            const auto found = поПервому.constFind(designation);
            if (found == поПервому.constEnd())
                return false;
            for (size_t index : *found) {
                const auto& rec = записи[index];
                double w[4];
                for (int k = 0; k < 4; ++k)
                    w[k] = координата(rec[static_cast<size_t>(k + 2)]);
                const bool existingDiffers = v[0] != w[0] && v[1] != w[1];
                const bool existingEqual = v[0] == w[0] && v[1] == w[1];
                const bool refinedDiffers = v[2] != w[2] && v[3] != w[3];
                const bool refinedEqual = v[2] == w[2] && v[3] == w[3];
                if ((existingDiffers && refinedEqual) || (refinedDiffers && existingEqual))
                    return true;
            }
            return false;
        };
        return test(s.clean[1]) || (s.clean[2] != s.clean[1] && test(s.clean[2]));
    }

    void core(const std::vector<int>& list) {
        // Twin candidates by designation, in list order.
        QHash<QString, std::vector<int>> existingBy;
        QHash<QString, std::vector<int>> refinedBy;
        for (int c : list) {
            const Строка& s = строки[static_cast<size_t>(c)];
            if (s.existingOnly)
                existingBy[s.first1()].push_back(c);
            if (s.refinedOnly)
                refinedBy[s.first2()].push_back(c);
        }
        const int last = g.rows() - 1;
        for (int r : list) {
            if (обработана[static_cast<size_t>(r)])
                continue;
            const Строка& s = строки[static_cast<size_t>(r)];
            QString key;
            bool refinedOnly = false;
            if (s.existingOnly) {
                if (!s.clean[1].isEmpty())
                    key = новая(s.clean[1]) ? QString() : s.clean[1];
                else
                    key = новаяВоВторой(s.clean[2]) ? QString() : s.clean[2];
            }
            if (s.refinedOnly) {
                refinedOnly = true;
                if (!s.clean[2].isEmpty())
                    key = новаяВоВторой(s.clean[2]) ? QString() : s.clean[2];
                else
                    key = новая(s.clean[1]) ? QString() : s.clean[1];
            }
            if (!key.isEmpty()) {
                const auto& bucket = refinedOnly ? existingBy : refinedBy;
                const auto found = bucket.constFind(key);
                if (found != bucket.constEnd()) {
                    for (int c : *found) {
                        if (c == r || обработана[static_cast<size_t>(c)])
                            continue;
                        append(merged(r, c, key, refinedOnly), r, c);
                        handle(c);
                        handle(r);
                        bool stopped = false;
                        for (int k = c == last ? c : c + 1; k <= last; ++k) {
                            const Строка& n = строки[static_cast<size_t>(k)];
                            if (n.note)
                                continue;  // a note between the point and its new points
                            if (!новая(n.clean[1]) && !новая(n.clean[2])) {
                                stopped = true;
                                break;
                            }
                            if (!обработана[static_cast<size_t>(k)]) {
                                append(copied(k), k);
                                handle(k);
                            }
                        }
                        if (stopped)
                            break;
                    }
                }
                if (!обработана[static_cast<size_t>(r)] && !duplicate(r))
                    append(copied(r), r);
            } else {
                append(copied(r), r);
            }
            handle(r);
        }
    }

    const TextGrid& g;
    const Графа9 m_графа9;
    std::vector<Строка> строки;
    std::vector<char> обработана;
    std::vector<int> следующая;
    std::vector<int> предыдущая;
    std::vector<int> следующаяБез;
    std::vector<int> предыдущаяБез;
    std::vector<int> откуда;  // by row: the index of the record made of it, -1 for none
    size_t handledCount = 0;
    std::vector<ЗаписьСтрокиТочки> записи;
    mutable QHash<QString, std::vector<size_t>> поПервому;
    mutable size_t проиндексировано = 0;
};

}  // namespace

std::vector<ЗаписьСтрокиТочки> УпорядоченныеЗаписи(const TextGrid& grid, ИтогУпорядочения* итог, Графа9 графа9) {
    ИтогУпорядочения own = ИтогУпорядочения::НечегоУпорядочить;
    ИтогУпорядочения& result = итог ? *итог : own;
    result = ИтогУпорядочения::НечегоУпорядочить;
    if (grid.rows() < 2)
        return {};
    return Упорядочение(grid, графа9).run(result);
}

bool УпорядочитьТочки(TextGrid& grid, ИтогУпорядочения* итог, Графа9 графа9) {
    const auto records = УпорядоченныеЗаписи(grid, итог, графа9);
    if (records.empty())
        return false;
    const int cols = grid.cols();
    const bool redraw = grid.redraw();
    grid.setRedraw(false);
    grid.setRows(1);
    grid.setRows(static_cast<int>(records.size()) + 1);
    for (size_t k = 0; k < records.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        grid.setText(row, 0, QString::number(row));
        for (int c = 1; c <= 9 && c < cols; ++c)
            grid.setText(row, c, records[k][static_cast<size_t>(c - 1)]);
    }
    grid.setRedraw(redraw);
    return true;
}
