/*
 * Bulk entry of connection rows into a line table. The line table's key leads to the key of its
 * point table, whose rows become text labels; the list class holds those labels with a tick for
 * each and pages through them, and the last function turns the ticked labels into rows that share
 * one start label. A label and its tick are tied only by index, and a connection stores the label
 * text itself, so points are told apart by that text alone.
 */
#include <algorithm>

#include "drawing/ExtraConnections.h"

#include "app/Globals.h"
#include "app/TextHelpers.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/StyleCells.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"

const QString НетКаталогаДляСоединений = QStringLiteral(
    "Невозможно добавить дополнительные соединения, так как не заполнен каталог координат точек в выбранном разделе!");

namespace {

// Paired by position with the point keys below: entry i here belongs to entry i there. The lookup
// takes its bound from this array alone, so a new key needs its partner at the same place.
const char* const ключиЛиний[] = {"ГПЛинии",     "РУЛинии",     "ЧУЛинии",         "АбрисАЛинии",  "АбрисБЛинии",
                                  "АбрисВЛинии", "АбрисГЛинии", "СхемаМежЗнЛинии", "СхемаКПТЛинии"};
const char* const ключиТочек[] = {"ГПТочки",     "РУТочки",     "ЧУТочки",         "АбрисАТочки",  "АбрисБТочки",
                                  "АбрисВТочки", "АбрисГТочки", "СхемаМежЗнТочки", "СхемаКПТТочки"};

// Cleans a copy, so the caller's text stays as it was.
QString чистая(const QString& text, bool дефисВПустое) { return ОчиститьТекстЯчейки(QString(text), дефисВПустое); }

void предупредитьОСоединениях(const QString& text) {
    prompter().message(text, MessageButtons::Ok, MessageIcon::Warning, НазваниеПрограммы);
}

}  // namespace

QString ТаблицаТочекЛиний(const QString& ключЛиний) {
    for (size_t i = 0; i < std::size(ключиЛиний); ++i)
        if (ключЛиний == QString::fromUtf8(ключиЛиний[i]))
            return QString::fromUtf8(ключиТочек[i]);
    return {};
}

QStringList МеткиТочекКаталога(const TextGrid& точки) {
    QStringList метки;
    // Column 4 is the highest one read below, so a narrower table gives no labels.
    if (точки.cols() < 5)
        return метки;
    for (int r = 1; r < точки.rows(); ++r) {
        if (чистая(точки.text(r, 3), true).isEmpty() || чистая(точки.text(r, 4), true).isEmpty())
            continue;
        const QString точка = чистая(точки.text(r, 2), true);
        // Without a designation the label falls back on column 0 of the row.
        if (точка.isEmpty())
            метки << QStringLiteral("Строка ") + чистая(точки.text(r, 0), false);
        else
            метки << чистая(чистая(точки.text(r, 1), true) + QStringLiteral(" | ") + точка, false);
    }
    return метки;
}

// The ticks are sized from the member, since the parameter has already been moved from; this
// relies on m_метки being declared before m_отметки.
СписокКонечныхТочек::СписокКонечныхТочек(QStringList метки)
    : m_метки(std::move(метки)), m_отметки(static_cast<size_t>(m_метки.size()), 0) {}

bool СписокКонечныхТочек::отмечена(int k) const {
    return k >= 0 && k < размер() && m_отметки[static_cast<size_t>(k)] != 0;
}

void СписокКонечныхТочек::отметить(int k, bool отмечено) {
    if (k >= 0 && k < размер())
        m_отметки[static_cast<size_t>(k)] = отмечено ? 1 : 0;
}

void СписокКонечныхТочек::отметитьВсе(bool отмечено) { std::fill(m_отметки.begin(), m_отметки.end(), отмечено ? 1 : 0); }

// Rounds up to whole pages, counted from 0: 25 labels give (25 + 9) / 10 - 1 = 2, and 10 give 0.
// An empty list gives -1, raised to 0.
int СписокКонечныхТочек::последняяСтраница() const {
    return std::max(0, (размер() + ТочекНаСтранице - 1) / ТочекНаСтранице - 1);
}

void СписокКонечныхТочек::назад() {
    if (можноНазад())
        --m_страница;
}

void СписокКонечныхТочек::вперед() {
    if (можноВперед())
        ++m_страница;
}

// With 25 labels page 2 yields indexes 20 to 24, the last page stopping short.
std::vector<int> СписокКонечныхТочек::точкиСтраницы() const {
    std::vector<int> result;
    for (int i = 0; i < ТочекНаСтранице; ++i) {
        const int k = m_страница * ТочекНаСтранице + i;
        if (k >= размер())
            break;
        result.push_back(k);
    }
    return result;
}

int ДобавитьСоединения(СредаПлана& среда, int элемент, const СписокКонечныхТочек& точки,
                       const ПараметрыСоединений& параметры) {
    if (параметры.начало.isEmpty()) {
        предупредитьОСоединениях(QStringLiteral("Не выбрана начальная точка!"));
        return 0;
    }
    PlanDocument& plan = среда.план();
    // The rows below fill columns 1 to 6, hence at least seven columns; otherwise it returns 0
    // without a message.
    TextGrid* grid = plan.grid(элемент);
    if (!grid || grid->cols() < 7)
        return 0;
    int count = 0;
    for (int k = 0; k < точки.размер(); ++k) {
        // The start point is never joined to itself, nor to a point of the same label.
        if (!точки.отмечена(k) || точки.метки()[k] == параметры.начало)
            continue;
        // Emptying waits for the first row to be written, so a click that adds nothing leaves the
        // table as it was.
        if (параметры.очищать && count == 0)
            ОчиститьТаблицу(*grid, элемент, среда.описания());
        ++count;
        // With row 0 alone a row is always added, so row 0 is never overwritten.
        if (grid->rows() < 2 || !СтрокаПустая(grid, grid->rows() - 1))
            grid->setRows(grid->rows() + 1);
        const int row = grid->rows() - 1;
        grid->setText(row, 1, параметры.начало);
        grid->setText(row, 2, точки.метки()[k]);
        grid->setText(row, 3, параметры.тип);
        grid->setText(row, 4, параметры.цвет);
        grid->setText(row, 5, параметры.длина ? QStringLiteral("+") : QString());
        grid->setText(row, 6, параметры.примечание);
        ПреобразоватьСтилиТаблицы(*grid, row, 3);
        ПреобразоватьСтилиТаблицы(*grid, row, 4);
    }
    if (count == 0) {
        предупредитьОСоединениях(QStringLiteral("Не выбрана ни одна конечная точка!"));
        return 0;
    }
    // Reached only after at least one row was added, so a refused click does not mark the plan
    // changed.
    среда.УбратьКомбо();
    plan.УстановитьПланИзменен(true);
    среда.ЗаголовокОкна();
    среда.ПронумероватьСтроки(*grid, элемент);
    prompter().message(QStringLiteral("Добавлено соединений: %1.").arg(count), MessageButtons::Ok,
                       MessageIcon::Information, НазваниеПрограммы);
    return count;
}
