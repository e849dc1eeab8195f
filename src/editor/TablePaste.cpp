#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "editor/TablePaste.h"

#include "app/NumberReading.h"
#include "app/TextHelpers.h"
#include "plan/PlanFileFormat.h"
#include "plan/StyleCells.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace ВставкаВТаблицу {

namespace {

const QString кУспешно = QStringLiteral("Вставка успешно выполнена.");
const QString кНеВыполнена = QStringLiteral("Вставка не выполнена.");

// Columns of one generation group: paste first–last / check first–last; 0 for a table the
// group lacks.
struct Колонки {
    int вс, вп, пс, пп;
};

struct СтрокаТаблицы {
    const char* ключ;
    ВидТаблицы вид;
    Колонки в23, в4, в5, в68;
};

constexpr Колонки нет{0, 0, 0, 0};
constexpr Колонки т45_23{4, 5, 2, 3};
constexpr Колонки т46_23{4, 6, 2, 3};
constexpr Колонки т68_25{6, 8, 2, 5};
constexpr Колонки т78_36{7, 8, 3, 6};
constexpr Колонки т79_36{7, 9, 3, 6};
constexpr Колонки г45_12{4, 5, 1, 2};

constexpr ВидТаблицы Т = ВидТаблицы::Точки;
constexpr ВидТаблицы Г = ВидТаблицы::Границы;

const СтрокаТаблицы кТаблицы[] = {
    {"ОУТочкиЗемУч", Т, т46_23, т45_23, т45_23, т45_23},
    {"ОУТочкиЧастиЗемУч", Т, т46_23, т45_23, т45_23, т45_23},
    {"ИУГраницыЧастей", Т, т46_23, т68_25, т45_23, т45_23},
    {"ИУГраницыЧасти", Т, нет, нет, нет, т78_36},
    {"УУТочки", Т, т79_36, т79_36, т78_36, т78_36},
    {"УУГраницыЧасти", Т, т46_23, т68_25, т45_23, т45_23},
    {"УУУГраницыЧасти", Т, нет, нет, нет, т78_36},
    {"ОбразЧастиА", Т, т46_23, т45_23, т45_23, т45_23},
    {"ОЧГраницыЧасти", Т, нет, нет, нет, т78_36},
    {"ОУГраницыЗемУч", Г, г45_12, г45_12, г45_12, г45_12},
    {"ОУГраницыЧастиЗемУч", Г, г45_12, г45_12, г45_12, г45_12},
    {"ИУГраницыЧастиЗемУч", Г, г45_12, г45_12, г45_12, г45_12},
    {"УУГраницы", Г, г45_12, г45_12, г45_12, г45_12},
    {"УУГраницыЧастиЗемУч", Г, г45_12, г45_12, г45_12, г45_12},
    {"ОбразЧастиГраницыЧастиЗемУч", Г, г45_12, г45_12, г45_12, г45_12},
};

bool пустая(const QString& text) { return ОчиститьТекстЯчейки(QString(text), true).isEmpty(); }

// Whether a row holds data by the table's rule, and whether every check column is empty
// (a title row).
bool строкаСДанными(const TextGrid& grid, int r, const ТаблицаСНазваниями& t) {
    int filled = 0;
    const int count = t.проверкаПо - t.проверкаС + 1;
    for (int c = t.проверкаС; c <= t.проверкаПо; ++c)
        if (!пустая(grid.text(r, c)))
            ++filled;
    return t.вид == ВидТаблицы::Точки ? filled > 0 : filled == count;
}

bool строкаНазвания(const TextGrid& grid, int r, const ТаблицаСНазваниями& t) {
    for (int c = t.проверкаС; c <= t.проверкаПо; ++c)
        if (!пустая(grid.text(r, c)))
            return false;
    return true;
}

void выделить(TextGrid& grid, int r1, int c1, int r2, int c2) {
    grid.row = r1;
    grid.col = c1;
    grid.rowSel = r2;
    grid.colSel = c2;
}

// A cell's text on one line: the line ends and Tabs inside it (a spreadsheet's cell of two lines
// or with a Tab, pasted in quotes) become one blank between its words, as a field's paste joins
// the lines; at its start or end they go, with the blanks before them. A Tab kept in a cell would
// make another cell of the program's own copy of its row.
QString безПереводов(const QString& item) {
    QString result;
    result.reserve(item.size());
    bool разрыв = false;
    for (const QChar ch : item) {
        if (ch == u'\r' || ch == u'\n' || ch == u'\t') {
            while (!result.isEmpty() && result.back().isSpace())
                result.chop(1);
            разрыв = true;
            continue;
        }
        if (разрыв && !result.isEmpty() && !result.back().isSpace() && !ch.isSpace())
            result += u' ';
        разрыв = false;
        result += ch;
    }
    return result;
}

// The texts a paste did not write into number columns, for its status: at most a few named, by
// why they were refused (no number; a number beyond the bound).
class Отказы {
public:
    // Whether the text may go into the cell; a refused one is remembered, and said to leave the
    // cell empty where `пустой` says the paste empties it.
    bool принять(const TextGrid& grid, int r, int c, const QString& text, const Параметры& п, bool пустой = false) {
        if (!п.допустимо || п.допустимо(c, text))
            return true;
        QString why = ОтказЧислаГрафы(text);
        if (why.isEmpty())
            why = QStringLiteral("не является числом");
        auto group = std::find_if(m_группы.begin(), m_группы.end(), [&why](const Группа& g) { return g.почему == why; });
        if (group == m_группы.end())
            group = m_группы.insert(m_группы.end(), Группа{why, 0, {}});
        if (group->число++ < 3)
            group->тексты << QStringLiteral("строка %1, графа «%2»: «%3»%4")
                                 .arg(r)
                                 .arg(grid.text(0, c).simplified(), text,
                                      пустой ? QStringLiteral(" (ячейка оставлена пустой)") : QString());
        return false;
    }
    // The status after the paste: the given one, and the refused texts after it.
    QString статус(const QString& status) const {
        QString result = status;
        for (const Группа& g : m_группы) {
            QString list = g.тексты.join(QStringLiteral("; "));
            if (g.число > g.тексты.size())
                list += QStringLiteral(" и еще %1").arg(g.число - g.тексты.size());
            result += QStringLiteral(" Не вставлено, так как ") + g.почему + QStringLiteral(": ") + list + u'.';
        }
        return result;
    }

private:
    struct Группа {
        QString почему;
        int число = 0;
        QStringList тексты;
    };
    QList<Группа> m_группы;
};

// The cells of the block merged over rows, as the paste lays them: which places of the block they
// cover, and where in the grid they were written, for the status.
class ОбъединенияБлока {
public:
    explicit ОбъединенияБлока(const std::vector<ОбъединениеСтрок>& merged) : m_merged(merged) {
        for (size_t k = 0; k < merged.size(); ++k) {
            const ОбъединениеСтрок& m = merged[k];
            for (int t = m.строка + 1; t < m.строка + m.строк; ++t)
                for (int s = m.ячейка; s < m.ячейка + m.ячеек; ++s)
                    m_закрыто.emplace(std::pair{t, s}, static_cast<int>(k));
        }
    }
    // Cell s of line t, written into grid row r: a place a cell merged in a line above covers is
    // remembered with the row the merged cell went into.
    void записана(int t, int s, int r) {
        const auto found = m_закрыто.find({t, s});
        if (found == m_закрыто.end())
            return;
        const ОбъединениеСтрок& m = m_merged[static_cast<size_t>(found->second)];
        std::vector<int>& rows = m_записано[{r - (t - m.строка), found->second}];
        if (rows.empty() || rows.back() != r)
            rows.push_back(r);
    }
    // What the status says of them: the column and the rows of each.
    QString статус(const TextGrid& grid, int c1) const {
        if (m_записано.empty())
            return {};
        QStringList said;
        for (const auto& [where, rows] : m_записано) {
            if (said.size() == 3)
                break;
            const auto [first, k] = where;
            const ОбъединениеСтрок& m = m_merged[static_cast<size_t>(k)];
            const auto caption = [&grid](int c) { return u'«' + grid.text(0, c).simplified() + u'»'; };
            const int c = c1 + m.ячейка;
            const QString columns = m.ячеек > 1 ? QStringLiteral("графы %1–%2").arg(caption(c), caption(c + m.ячеек - 1))
                                                : QStringLiteral("графа %1").arg(caption(c));
            said << QStringLiteral("%1, строки %2–%3").arg(columns).arg(first).arg(rows.back());
        }
        QString list = said.join(QStringLiteral("; "));
        if (m_записано.size() > static_cast<size_t>(said.size()))
            list += QStringLiteral(" и еще %1").arg(m_записано.size() - said.size());
        return QStringLiteral(" Ячейка, объединенная в нескольких строках, вставлена в первую из них, в остальных ее "
                              "графа оставлена пустой: ") +
               list + u'.';
    }

private:
    const std::vector<ОбъединениеСтрок>& m_merged;
    std::map<std::pair<int, int>, int> m_закрыто;
    // By the grid row the merged cell went into and the merged cell: the rows below it written.
    std::map<std::pair<int, int>, std::vector<int>> m_записано;
};

// The single-value path: the value into every selected cell, or at the caret of the target.
Итог одноЗначение(TextGrid& grid, const QString& value, const Параметры& п) {
    Отказы отказы;
    int r1 = grid.row, r2 = grid.rowSel, c1 = grid.col, c2 = grid.colSel;
    if (r2 < r1)
        std::swap(r1, r2);
    if (c2 < c1)
        std::swap(c1, c2);
    выделить(grid, r1, c1, r2, c2);
    const bool several = r1 != r2 || c1 != c2;
    // The value at the caret; with the grid as the target (no caret) it becomes the text of
    // the current cell.
    auto уКурсора = [&]() {
        if (п.цель != Цель::Таблица)
            return Итог::ВставитьУКурсора;
        if (!отказы.принять(grid, r1, c1, value, п)) {
            statusSink().showStatus(отказы.статус(кНеВыполнена));
            return Итог::Готово;
        }
        grid.setText(r1, c1, value);
        ПреобразоватьСтилиТаблицы(grid, r1, c1);
        выделить(grid, r1, c1, r1, c1);
        if (п.нормализовать)
            п.нормализовать();
        statusSink().showStatus(кУспешно + п.примечание);
        return Итог::Готово;
    };
    if (several) {
        if (prompter().message(QStringLiteral("Вставить текст во все выделенные ячейки?"), MessageButtons::YesNo,
                               MessageIcon::Question) != Answer::Yes)
            return уКурсора();
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c)
                if (отказы.принять(grid, r, c, value, п))
                    grid.setText(r, c, value);
    } else if (п.цель == Цель::ICm1 || п.вставлять) {
        return уКурсора();
    }
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            ПреобразоватьСтилиТаблицы(grid, r, c);
    выделить(grid, r1, c1, r2, c2);
    if (п.нормализовать)
        п.нормализовать();
    statusSink().showStatus(отказы.статус(кУспешно) + п.примечание);
    return Итог::Готово;
}

}  // namespace

std::vector<ТаблицаСНазваниями> ТаблицыСНазваниямиКонтуров(int версияXML) {
    std::vector<ТаблицаСНазваниями> result;
    for (const СтрокаТаблицы& row : кТаблицы) {
        Колонки k = нет;
        switch (версияXML) {
        case 2:
        case 3: k = row.в23; break;
        case 4: k = row.в4; break;
        case 5: k = row.в5; break;
        case 6:
        case 8: k = row.в68; break;
        default: return {};
        }
        if (k.вс == 0)
            continue;
        result.push_back({QString::fromUtf8(row.ключ), row.вид, k.вс, k.вп, k.пс, k.пп});
    }
    return result;
}

QStringList СтрокиБуфера(const QString& text) {
    // CR LF (Windows programs, spreadsheets), LF (Linux editors and terminals) and CR alone
    // (older Mac programs) each end a row, as in the plan's files.
    QStringList lines;
    ФорматПлана::ДляКаждойСтроки(text, [&lines](QStringView line) {
        lines << line.toString();
        return true;
    });
    if (lines.isEmpty())
        lines << QString();  // an empty text is one empty row
    return lines;
}

bool ЕстьКонецСтроки(const QString& text) { return text.contains(u'\n') || text.contains(u'\r'); }

namespace {

bool конецЯчейки(QChar c) { return c == u'\t' || c == u'\r' || c == u'\n'; }

// The reading with cells in quotes; nothing when a cell's quotes do not pair.
std::optional<ЯчейкиТекста> ячейкиВКавычках(const QString& text) {
    ЯчейкиТекста result;
    QStringList row;
    QString cell;
    bool cellStart = true;
    bool lineEnded = false;  // the last thing read was a line end
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (cellStart && c == u'"') {
            QString content;
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                if (text[j] != u'"') {
                    content += text[j];
                } else if (j + 1 < n && text[j + 1] == u'"') {
                    content += u'"';
                    ++j;
                } else {
                    break;
                }
            }
            if (j >= n || (j + 1 < n && !конецЯчейки(text[j + 1])))
                return std::nullopt;
            const bool needed = std::any_of(content.cbegin(), content.cend(),
                                            [](QChar k) { return конецЯчейки(k) || k == u'"'; });
            if (needed) {
                cell = content;
                result.вКавычках = true;
            } else {
                cell = text.mid(i, j + 1 - i);
            }
            i = j + 1;
            cellStart = lineEnded = false;
            continue;
        }
        if (c == u'\t') {
            row << cell;
            cell.clear();
            cellStart = true;
            lineEnded = false;
            result.блок = true;
            ++i;
        } else if (c == u'\r' || c == u'\n') {
            row << cell;
            result.строки << row;
            row.clear();
            cell.clear();
            cellStart = lineEnded = result.блок = true;
            i += c == u'\r' && i + 1 < n && text[i + 1] == u'\n' ? 2 : 1;
        } else {
            cell += c;
            cellStart = lineEnded = false;
            ++i;
        }
    }
    if (!lineEnded || result.строки.isEmpty()) {
        row << cell;
        result.строки << row;
    }
    return result;
}

}  // namespace

ЯчейкиТекста ЯчейкиБуфера(const QString& text) {
    if (text.contains(u'"'))
        if (std::optional<ЯчейкиТекста> quoted = ячейкиВКавычках(text))
            return *std::move(quoted);
    ЯчейкиТекста result;
    for (const QString& line : СтрокиБуфера(text))
        result.строки << line.split(QLatin1Char('\t'));
    result.блок = ЕстьКонецСтроки(text) || text.contains(QLatin1Char('\t'));
    return result;
}

namespace {

// The selection a paste covers, its corners in order (a corner at 0 counts as 1).
struct Выделение {
    int r1, c1, r2, c2;
    int строк() const { return r2 - r1 + 1; }
    int граф() const { return c2 - c1 + 1; }
};

// The block as the paste lays it: its lines of cells, how many lines and columns it writes and
// how often it repeats down and across, and whether title rows are skipped.
struct Заполнение {
    int строк = 1;
    int граф = 1;
    int вниз = 1;
    int вширь = 1;
    bool пропускатьНазвания = false;
};

// Reads the block: its cells, the number of its lines, and its width, that of its widest line (a
// first line of one cell, a contour's marker «:ЗУ1(2)» before its points, leaves the columns of
// the later lines in the block).
Заполнение прочитатьБлок(const ЯчейкиТекста& ячейки) {
    Заполнение з;
    з.строк = static_cast<int>(ячейки.строки.size());
    for (const QStringList& line : ячейки.строки)
        з.граф = std::max(з.граф, static_cast<int>(line.size()));
    return з;
}

// Chooses the target: the grid's selection ordered and selected so.
Выделение выбратьЦель(TextGrid& grid) {
    Выделение в{std::max(grid.row, 1), std::max(grid.col, 1), std::max(grid.rowSel, 1), std::max(grid.colSel, 1)};
    if (в.r2 < в.r1)
        std::swap(в.r1, в.r2);
    if (в.c2 < в.c1)
        std::swap(в.c1, в.c2);
    выделить(grid, в.r1, в.c1, в.r2, в.c2);
    return в;
}

// The table with title rows the paste is offered to skip them in: a one-line block no wider
// than the selection, laid within the table's paste columns over both title and data rows.
std::optional<ТаблицаСНазваниями> таблицаСНазваниями(const TextGrid& grid, const Параметры& п, const Выделение& в,
                                                     const Заполнение& блок) {
    std::optional<ТаблицаСНазваниями> кандидат;
    for (const ТаблицаСНазваниями& t : ТаблицыСНазваниямиКонтуров(п.версияXML))
        if (t.ключ.compare(п.ключТаблицы, Qt::CaseInsensitive) == 0)
            кандидат = t;
    if (!кандидат || !(кандидат->вставкаС <= в.c1 && в.c1 <= кандидат->вставкаПо && кандидат->вставкаС <= в.c2 &&
                       в.c2 <= кандидат->вставкаПо))
        return std::nullopt;
    if (блок.строк > 1 || в.граф() < блок.граф)
        return std::nullopt;
    bool title = false, data = false;
    for (int r = в.r1; r <= в.r2 && !(title && data); ++r) {
        if (строкаНазвания(grid, r, *кандидат))
            title = true;
        else
            data = true;
    }
    return title && data ? кандидат : std::nullopt;
}

// The question of a paste over title rows: whether to skip them; nothing when cancelled.
std::optional<bool> пропускатьНазвания(const ТаблицаСНазваниями& t) {
    const QString which = t.вид == ВидТаблицы::Точки ? QStringLiteral("координатами точек") : QStringLiteral("границами");
    const Answer a = prompter().message(
        QStringLiteral("Вставить во все строки - \"Да\", вставить только в строки с заполненными ") + which +
            QStringLiteral(", т.е. не вставлять в строки с названиями контуров, частей и участков - \"Нет\", "
                           "не вставлять - \"Отмена\"."),
        MessageButtons::YesNoCancel, MessageIcon::Question, {}, Answer::No);
    if (a == Answer::Cancel)
        return std::nullopt;
    return a == Answer::No;
}

// The answers of the size questions given so far in a paste: a question answered is not asked
// again when the block, read after them, turns out another size.
struct ОтветыОРазмере {
    std::optional<Answer> расширить;
    std::optional<Answer> безСтолбцов;
    std::optional<Answer> вОбласть;
};

Answer спросить(std::optional<Answer>& ответ, const QString& text, MessageButtons buttons) {
    if (!ответ)
        ответ = prompter().message(text, buttons, MessageIcon::Question);
    return *ответ;
}

// The questions of a block laid over a selection of another size: the block cut to the
// selection, or the selection grown to the block (cut at the grid's last column); false when
// the paste is refused.
bool спроситьРазмер(const TextGrid& grid, const Выделение& в, Заполнение& з, ОтветыОРазмере& ответы) {
    if (в.граф() < з.граф || в.строк() < з.строк) {
        const Answer a = спросить(
            ответы.расширить,
            QStringLiteral("Выделенная Вами область меньше вставляемой. Расширить выделенную область? \"Да\" - "
                           "расширить, \"Нет\" - вставить только в выделенную область, \"Отмена\" - не вставлять."),
            MessageButtons::YesNoCancel);
        if (a == Answer::Cancel)
            return false;
        if (a == Answer::Yes) {
            if (в.c1 + з.граф - 1 > grid.cols() - 1) {
                if (спросить(ответы.безСтолбцов, QStringLiteral("Не хватает столбцов для вставки. Все равно вставить?"),
                             MessageButtons::YesNo) != Answer::Yes)
                    return false;
                з.граф = grid.cols() - в.c1;
            }
        } else {
            з.граф = в.граф();
            з.строк = в.строк();
            з.вширь = з.вниз = 1;
        }
        return true;
    }
    if (в.строк() > 1 || в.граф() > 1)
        return спросить(ответы.вОбласть, QStringLiteral("Вставить данные в выделенную область?"),
                        MessageButtons::YesNo) == Answer::Yes;
    return true;
}

// Grows the grid by the row a line of the block reaches past its end; true when it did.
bool добавитьСтроку(TextGrid& grid, int r) {
    if (r < grid.rows())
        return false;
    grid.setRows(r + 1);
    return true;
}

// A long write goes in slices of about this many milliseconds, the window's events between them
// (Параметры::пауза).
constexpr qint64 kДоляЗаписиМс = 8;
// A block of more cells than this (about a millisecond's writing) takes its end's steps (the
// numbers tidied, the rows numbered, the grid shown) a slice each as well.
constexpr qsizetype kЯчеекБезПаузы = 2000;

// Writes the block, repeated down and across, each cell admitted by its column; true when rows
// were added. A row at a time, the window's events let run between slices where the caller gives
// the pause.
bool записатьБлок(TextGrid& grid, const QList<QStringList>& lines, const Выделение& в, const Заполнение& з,
                  const std::optional<ТаблицаСНазваниями>& названия, const Параметры& п, Отказы& отказы,
                  ОбъединенияБлока& объединения) {
    bool rowsAdded = false;
    QElapsedTimer доля;
    доля.start();
    for (int v = 0; v < з.вниз; ++v)
        for (int h = 0; h < з.вширь; ++h)
            for (int t = 0; t < з.строк && t < lines.size(); ++t) {
                if (п.пауза && доля.hasExpired(kДоляЗаписиМс)) {
                    п.пауза();
                    доля.restart();
                }
                const QStringList& items = lines[t];
                const int r = в.r1 + v * з.строк + t;
                rowsAdded = добавитьСтроку(grid, r) || rowsAdded;
                const bool skip = з.пропускатьНазвания && !строкаСДанными(grid, r, *названия);
                // The line writes more cells of the row than one: a text refused leaves its cell
                // empty rather than with the value the row held before.
                const bool строкаБлока = std::min(з.граф, static_cast<int>(items.size())) * з.вширь > 1;
                for (int s = 0; s < з.граф && s < items.size(); ++s) {
                    const int c = в.c1 + h * з.граф + s;
                    const QString item = skip ? QString() : безПереводов(items[s]);
                    if (!отказы.принять(grid, r, c, item, п, строкаБлока)) {
                        if (!строкаБлока)
                            continue;
                        grid.setText(r, c, QString());
                    } else {
                        grid.setText(r, c, item);
                        if (!skip)
                            объединения.записана(t, s, r);
                    }
                    ПреобразоватьСтилиТаблицы(grid, r, c);
                }
            }
    return rowsAdded;
}

// After the block: the numbers of the table tidied, the rows renumbered where rows were added
// (which paints the cells of nested documents by making each current: the pasted block is
// selected again after it, as it is shown), and the status.
void завершитьБлок(TextGrid& grid, const QString& text, const QList<QStringList>& lines, const Выделение& в,
                   const Заполнение& з, bool rowsAdded, const Параметры& п, const Отказы& отказы,
                   const ОбъединенияБлока& объединения) {
    const int lastRow = в.r1 + з.строк * з.вниз - 1;
    const int lastCol = в.c1 + з.граф * з.вширь - 1;
    // Each step of a long block's end a slice of its own.
    const auto пауза = [&п, длинный = lines.size() * з.вниз * з.вширь * з.граф > kЯчеекБезПаузы] {
        if (п.пауза && длинный)
            п.пауза();
    };
    выделить(grid, в.r1, в.c1, lastRow, lastCol);
    пауза();
    if (п.нормализовать)
        п.нормализовать();
    // The rows numbered while the redraw is still off: the grid is shown once, numbers and all,
    // not told of each number of a block of thousands of rows.
    if (rowsAdded && п.перенумеровать) {
        пауза();
        п.перенумеровать();
        выделить(grid, в.r1, в.c1, lastRow, lastCol);
    }
    пауза();
    grid.setRedraw(true);
    // Lines without a Tab into a table of several columns (a word processor's text of a table is
    // one cell a line): each line went into one cell of the column, which the status says.
    const bool одинСтолбец = lines.size() > 1 && з.граф == 1 && grid.cols() > 2 && !text.contains(u'\t');
    statusSink().showStatus(отказы.статус(п.статусБлока) + объединения.статус(grid, в.c1) +
                            (одинСтолбец ? QStringLiteral(" В тексте буфера обмена нет знаков табуляции: он вставлен "
                                                          "в один столбец, строка текста в строку таблицы.")
                                         : QString()) +
                            п.примечание);
}

// The paste of a block's text, the size questions already answered in `ответы` not asked again.
Итог вставитьТекст(TextGrid& grid, const QString& text, const Параметры& п, ОтветыОРазмере& ответы) {
    // The redraw switch is on again on every way out.
    struct Перерисовка {
        TextGrid& g;
        ~Перерисовка() { g.setRedraw(true); }
    } перерисовка{grid};
    grid.setRedraw(false);

    const Выделение в = выбратьЦель(grid);
    const ЯчейкиТекста ячейки = п.ячейки ? *п.ячейки : ЯчейкиБуфера(text);
    Заполнение з = прочитатьБлок(ячейки);
    const std::optional<ТаблицаСНазваниями> названия = таблицаСНазваниями(grid, п, в, з);
    з.вширь = в.граф() > з.граф ? в.граф() / з.граф : 1;
    з.вниз = в.строк() > з.строк ? в.строк() / з.строк : 1;

    if (названия) {
        const std::optional<bool> пропускать = пропускатьНазвания(*названия);
        if (!пропускать) {
            statusSink().showStatus(кНеВыполнена);
            return Итог::Готово;
        }
        з.пропускатьНазвания = *пропускать;
    } else if (!ячейки.блок) {
        grid.setRedraw(true);
        // One cell in quotes (a spreadsheet's cell holding a line break) is put on one line as
        // a cell of a block is.
        return одноЗначение(grid, ячейки.вКавычках ? безПереводов(ячейки.строки.first().first()) : text, п);
    } else if (!спроситьРазмер(grid, в, з, ответы)) {
        statusSink().showStatus(кНеВыполнена);
        return Итог::Готово;
    }

    Отказы отказы;
    ОбъединенияБлока объединения(п.объединения);
    const bool rowsAdded = записатьБлок(grid, ячейки.строки, в, з, названия, п, отказы, объединения);
    завершитьБлок(grid, text, ячейки.строки, в, з, rowsAdded, п, отказы, объединения);
    return Итог::Готово;
}

}  // namespace

Итог PasteClipboard(TextGrid& grid, const QString& text, const Параметры& п) {
    if ((п.версияXML == 2 || п.версияXML == 3) && п.ключТаблицы.compare(u"СДПриложения", Qt::CaseInsensitive) == 0) {
        statusSink().showStatus(кНеВыполнена);
        return Итог::Готово;
    }
    ОтветыОРазмере ответы;
    if (!п.дочитать || !п.размер)
        return вставитьТекст(grid, text, п, ответы);
    // A block read after the questions: they are asked of the size it will have, and a refusal
    // leaves it unread.
    {
        const Выделение в = выбратьЦель(grid);
        Заполнение з;
        з.строк = std::max(п.размер->строк, 1);
        з.граф = std::max(п.размер->граф, 1);
        if (!спроситьРазмер(grid, в, з, ответы)) {
            statusSink().showStatus(кНеВыполнена);
            return Итог::Готово;
        }
    }
    const std::optional<БлокБуфера> блок = п.дочитать();
    if (!блок)
        return Итог::Готово;
    Параметры прочитанный = п;
    прочитанный.дочитать = nullptr;
    прочитанный.размер.reset();
    прочитанный.примечание = блок->примечание;
    прочитанный.объединения = блок->объединения;
    прочитанный.ячейки = блок->ячейки;
    return вставитьТекст(grid, блок->текст, прочитанный, ответы);
}

}  // namespace ВставкаВТаблицу
