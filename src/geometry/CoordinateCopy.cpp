/*
 * Fills a point table from other point tables of the plan, or hands the act's table straight to
 * the side-length calculation. The command settles which columns of the target receive the data,
 * lets the dialog fill the shared choice, turns that choice into source entries and lists the
 * tables worth copying before it writes a cell. One Цель serves all the copies; it tracks the rows
 * in use and whether the target is still blank, which decides if a row is appended or reused. The
 * closing steps work on the grid directly, so they must come after закончить, and the target
 * object is not used after them.
 */
#include <limits>
#include <vector>

#include "geometry/CoordinateCopy.h"
#include "geometry/BlankCell.h"

#include "app/TextHelpers.h"
#include "geometry/ActSideLengths.h"
#include "geometry/CoordinateSources.h"
#include "geometry/CopyChoice.h"
#include "geometry/InsertOptions.h"
#include "geometry/PlanTables.h"
#include "model/SectionTable.h"
#include "plan/GridHelpers.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"

namespace {


// The target grid with its blankness kept up to date as it is written: blank while no data cell
// holds any text ("-" is text). `строк` counts the rows in use; `закончить` gives the grid
// exactly those.
class Цель {
public:
    explicit Цель(TextGrid& grid) : g(grid), m_rows(grid.rows()) {
        // Counting starts at 1 both ways: row 0 is the caption and column 0 the row number, so a
        // numbered but otherwise empty table counts as blank.
        for (int r = 1; r < g.rows(); ++r)
            for (int c = 1; c < g.cols(); ++c)
                заполнено += !g.isEmpty(r, c);
    }

    bool пустая() const { return заполнено == 0; }
    int строк() const { return m_rows; }
    int последняя() const { return m_rows - 1; }

    void записать(int row, int col, QStringView text) {
        // The limit is the rows in use, not the grid's own; column 0 and columns past the grid are
        // skipped silently.
        if (row < 1 || row >= m_rows || col < 1 || col >= g.cols())
            return;
        // Must run before setText, while the cell still shows its old content: text over an empty
        // cell gives 1 - 0 = +1, empty text over a filled cell 0 - 1 = -1.
        заполнено += (text.isEmpty() ? 0 : 1) - (g.isEmpty(row, col) ? 0 : 1);
        g.setText(row, col, text);
    }
    void добавить() {
        if (m_rows == g.rows())
            g.setRows(m_rows + 1);
        ++m_rows;
    }
    // "Append a row unless the target is blank": a blank target takes the row into its last row.
    void добавитьЕслиНеПустая() {
        if (!пустая())
            добавить();
    }
    void удалитьПоследнюю() {
        const int row = последняя();
        // The row's filled cells leave the count first; otherwise a target emptied by this removal
        // would not count as blank again.
        for (int c = 1; c < g.cols(); ++c)
            заполнено -= !g.isEmpty(row, c);
        g.removeRow(row);
        --m_rows;
    }
    void закончить() { g.setRows(m_rows); }

    TextGrid& g;

private:
    int m_rows;
    long long заполнено = 0;
};

// A cell's text without blanks at its ends, as it stands in the grid, for a text written at
// once: valid until a grid changes.
QStringView обрезаноВид(const TextGrid& grid, int row, int col) {
    return ОбрезатьПробелыВида(grid.textView(row, col));
}

// The same as a text of its own.
QString обрезано(const TextGrid& grid, int row, int col) { return обрезаноВид(grid, row, col).toString(); }

// The sources a dialog choice stands for, in list order.
std::vector<const ИсточникКоординат*> источники(const std::vector<ИсточникКоординат>& list, const QString& code,
                                               bool allTables) {
    std::vector<const ИсточникКоординат*> chosen;
    for (const auto& e : list) {
        bool take = false;
        // Codes -1 and -2 split the text tables into those not of parts and those of parts; with
        // allTables both codes give the same list.
        if (code == u"-1")
            take = !e.ЧертежнаяТаблица && (allTables || !e.ТаблицаЧастей);
        else if (code == u"-2")
            take = !e.ЧертежнаяТаблица && (allTables || e.ТаблицаЧастей);
        else if (code == u"-3")
            take = e.ЧертежнаяТаблица;
        else if (code == u"-4")
            take = true;
        else
            take = e.КлючИсточника == code || (allTables && e.ТаблицыРаздела.contains(code));
        if (take)
            chosen.push_back(&e);
    }
    return chosen;
}

class Копирование {
public:
    // Keeps references only: the target, its entry and the paint function must outlive this
    // object.
    Копирование(Цель& target, const ИсточникКоординат& targetEntry, bool intoAct, const ПокраскаЯчейки& paint)
        : t(target), T(targetEntry), вАкт(intoAct), краска(paint) {}

    void копировать(const TextGrid& s, const ИсточникКоординат& E, const QString& plotLabel) {
        if (вАкт)
            вАктСдачи(s, E);
        else
            вТаблицу(s, E, plotLabel);
    }

private:
    void вАктСдачи(const TextGrid& s, const ИсточникКоординат& E) {
        // Leaves one empty row between old and new points. With rows 1 to 3 filled, row 4 is added
        // here and the first point goes to row 5; a last row that is already empty serves as the
        // gap.
        if (!СтрокаПустая(&t.g, t.последняя()))
            t.добавить();  // rows past the ones in use are empty
        for (int r = 1; r < s.rows(); ++r) {
            t.добавитьЕслиНеПустая();
            const int row = t.последняя();
            t.записать(row, 1, обрезаноВид(s, r, E.ГрафаОбозначения));
            t.записать(row, 2, обрезаноВид(s, r, E.ГрафаX));
            t.записать(row, 3, обрезаноВид(s, r, E.ГрафаY));
        }
    }

    void стиль(int row, int col, QStringView text) {
        t.записать(row, col, text);
        if (краска && t.g.contains(row, col))
            краска(t.g, row, col);
    }

    void вТаблицу(const TextGrid& s, const ИсточникКоординат& E, QString label) {
        const bool targetDrawing = T.ЧертежнаяТаблица;
        const auto& options = параметрыКопирования();
        const auto& styles = стилиТочекПоУмолчанию();
        QString lastDrawingPlot;
        for (int r = 1; r < s.rows(); ++r) {
            // Such a row holds no point: the text of its column 1 becomes the label for the rows
            // below. In a drawing target the label gets no row of its own but goes into column 1
            // of the points.
            if (СтрокаПустаяСКолонки(&s, r, false)) {
                label = s.text(r, 1);
                const bool wholeEmpty = СтрокаПустаяВСтолбцах(&s, r, false, false, 90);
                const bool labelRow = !label.isEmpty() && !targetDrawing;
                if (wholeEmpty || labelRow)
                    t.добавитьЕслиНеПустая();
                if (labelRow)
                    t.записать(t.последняя(), 1, label);
                continue;
            }
            // Heads the points with the plot label from the section field. A source that opens
            // with its own label row never gets here, so there is no second heading. An empty
            // label in a filled target leaves a blank separating row.
            if (r == 1 && !E.ЧертежнаяТаблица && !targetDrawing) {
                t.добавитьЕслиНеПустая();
                t.записать(t.последняя(), T.ГрафаОбозначения, label);
            }
            t.добавитьЕслиНеПустая();
            // From column 5 on a drawing table holds styles and marks, so a row with nothing in
            // columns 1 to 4 is no point, and the target row taken for it stays empty.
            const int lastCol = E.ЧертежнаяТаблица ? 4 : s.cols() - 1;
            bool noPoint = true;
            for (int c = 1; c <= lastCol && noPoint; ++c)
                noPoint = s.isEmpty(r, c);
            if (noPoint)
                continue;
            if (E.ЧертежнаяТаблица && !targetDrawing) {
                const QString plot = s.text(r, 1);
                // The plot column turns into heading rows: points of plots 1, 1, 2 give heading 1,
                // two points, heading 2, one point.
                if (plot != lastDrawingPlot) {
                    t.записать(t.последняя(), T.ГрафаОбозначения, plot);
                    t.добавить();
                    lastDrawingPlot = plot;
                }
            }
            const int row = t.последняя();
            QString designation = обрезано(s, r, E.ГрафаОбозначения);
            // A refined set reads its designation from column 2; when that is empty, the existing
            // designation in column 1 names the point.
            if (E.ДваНабора && designation.isEmpty())
                designation = обрезано(s, r, 1);
            t.записать(row, T.ГрафаОбозначения, designation);
            t.записать(row, T.ГрафаX, обрезаноВид(s, r, E.ГрафаX));
            t.записать(row, T.ГрафаY, обрезаноВид(s, r, E.ГрафаY));
            // The row names a point that has no coordinates in this pair, so it is taken back. A
            // sole data row stays: with two rows in use, 2 - 1 = 1 is below 2.
            if (E.ДваНабора && !ПустаяЯчейка(t.g.textView(row, T.ГрафаОбозначения)) && ПустаяЯчейка(t.g.textView(row, T.ГрафаX))
                && ПустаяЯчейка(t.g.textView(row, T.ГрафаY))) {
                if (t.строк() - 1 >= 2)
                    t.удалитьПоследнюю();
                continue;
            }
            // For an existing pair the columns two to the right are the refined pair: 3 and 4 lead
            // to 5 and 6, or 2 and 3 to 4 and 5 in generation 4.
            if (targetDrawing && ПустаяЯчейка(s.textView(r, E.ГрафаX + 2)) && ПустаяЯчейка(s.textView(r, E.ГрафаY + 2))) {
                t.записать(row, 10, QStringLiteral("+"));
                t.записать(row, 9, QStringLiteral("+"));
            }
            if (E.ГрафаПримечания > 0 && T.ГрафаПримечания > 0)
                t.записать(row, T.ГрафаПримечания, s.textView(r, E.ГрафаПримечания));
            if (!targetDrawing)
                continue;
            t.записать(row, 1, E.ЧертежнаяТаблица ? обрезано(s, r, 1) : label);
            // Only kind 0 looks at the designation, and at the trimmed one already in the target,
            // so blanks before the "н" do no harm.
            const bool isNew = E.ВидТочек == 1 || (E.ВидТочек == 0 && ЭтоНоваяТочка(t.g.text(row, T.ГрафаОбозначения)));
            // Only a drawing source has style columns to take over; for other sources the options
            // have no effect and the defaults apply.
            if (E.ЧертежнаяТаблица && (isNew ? options.ТипыНовыхИзИсходной : options.ТипыСуществующихИзИсходной)) {
                for (int c = 5; c <= 8; ++c)
                    стиль(row, c, обрезаноВид(s, r, c));
            } else {
                стиль(row, 5, isNew ? styles.ЗнакНовойТочки : styles.ЗнакТочкиПоУмолчанию);
                стиль(row, 7, isNew ? styles.СтильНовойЛинии : styles.СтильЛинииПоУмолчанию);
                стиль(row, 6, isNew ? styles.ЦветНовойТочки : styles.ЦветТочкиПоУмолчанию);
                стиль(row, 8, isNew ? styles.ЦветНовойЛинии : styles.ЦветЛинииПоУмолчанию);
            }
        }
    }

    Цель& t;
    const ИсточникКоординат& T;
    bool вАкт;
    const ПокраскаЯчейки& краска;
};

// Nothing to copy in the instance's grid: a coordinate set whose X column and the next are empty
// in every row; any other table without any text.
bool нечегоКопировать(const TextGrid* grid, const ИсточникКоординат& e) {
    // Without the test on the pair's own columns, a table filled only in its other pair would
    // still add label rows here.
    return e.ДваНабора ? ТаблицаПустая(grid, e.ГрафаX) : ТаблицаПустая(grid, 0);
}

}  // namespace

bool РасстоянияИПереносКоординат(TextGrid& grid, const QString& key, const ТаблицыПлана& plan,
                                 ДиалогКопированияКоординат& dialog, Prompter& asker, const ПокраскаЯчейки& paint) {
    const bool intoAct = key == u"АСТочки";
    if (intoAct) {
        const Answer answer = asker.message(ВопросАктаСдачи, MessageButtons::YesNoCancel, MessageIcon::Question, {}, Answer::No);
        if (answer == Answer::Cancel)
            return false;
        if (answer == Answer::Yes)
            return РассчитатьРасстояния(grid, asker);
    }
    const int version = plan.ВерсияXML();
    const auto& list = ИсточникиКоординат(version);
    QString targetKey = key;
    if (ТаблицаСУточнением(key, version)) {
        const Answer answer = asker.message(ВопросГрафКопирования, MessageButtons::YesNoCancel, MessageIcon::Question, {}, Answer::Yes);
        if (answer == Answer::Cancel)
            return false;
        // The letter makes the table key an entry key: УУТочки becomes УУТочкиС for Yes and
        // УУТочкиУ for No.
        targetKey += answer == Answer::Yes ? u'С' : u'У';
    }
    const ИсточникКоординат* found = НайтиИсточник(list, targetKey);
    // A key without an entry takes the column layout of the first entry: designation 1, X 2, Y 3,
    // no drawing table.
    const ИсточникКоординат& targetEntry = found ? *found : list.front();

    if (!dialog.Показать(plan, targetEntry.ЧертежнаяТаблица))
        return false;
    const ВыборИсточника& choice = выборРастра();
    auto& options = параметрыКопирования();
    const bool group = choice.КодРастра == u"-1" || choice.КодРастра == u"-2" || choice.КодРастра == u"-3"
                       || choice.КодРастра == u"-4";
    // A group code names no instance, so every instance is taken. The option is shared and keeps
    // this value for the dialog's next showing.
    if (group)
        options.КопироватьВсеЭкземпляры = ТекстИстины(true);
    const bool allTables = ИстинаИзТекста(options.КопироватьВсеТаблицы).value_or(false);
    const bool allInstances = ИстинаИзТекста(options.КопироватьВсеЭкземпляры).value_or(false);
    const auto sources = источники(list, choice.КодРастра, allTables);
    if (sources.empty())
        return false;

    // From here to the restoring call there is no early return; a new one would have to restore
    // the redraw state too.
    const bool redraw = grid.redraw();
    grid.setRedraw(false);
    // The tables that are copied, in their order.
    struct Копируемая {
        const ИсточникКоординат* e;
        int m;
        const TextGrid* source;
    };
    std::vector<Копируемая> copied;
    long long sourceRows = 0;
    for (const ИсточникКоординат* e : sources) {
        const QString table = e->КлючТаблицы();
        const int section = НомерРаздела(e->Раздел);
        // At least one pass, so instance 1 is looked at even when the section reports none.
        const int count = std::max(plan.ЧислоЭкземпляров(section), 1);
        for (int m = 1; m <= count; ++m) {
            // The chosen number is taken without asking whether the instance exists; the null
            // check on its table covers that case.
            if (!((plan.ЭкземплярЕсть(section, m) && allInstances) || m == choice.НомерРастра))
                continue;
            const TextGrid* source = plan.Таблица(m, table);
            if (!source || source == &grid || нечегоКопировать(source, *e))
                continue;
            copied.push_back({e, m, source});
            // Five rows with the caption count as 6. The sum is a long long, cut to the int range
            // before it is passed on.
            sourceRows += source->rows() + 1;
        }
    }
    // A row of the target for each row of the sources and a label row each: room made at once.
    grid.reserveRows(static_cast<int>(std::min<long long>(grid.rows() + sourceRows, std::numeric_limits<int>::max())));
    Цель target(grid);
    Копирование copy(target, targetEntry, intoAct, paint);
    for (const auto& [e, m, source] : copied) {
        QString label;
        if (!e->ПолеОбозначенияУчастка.isEmpty())
            label = ОбрезатьПробелы(plan.Значение(m, e->ПолеОбозначенияУчастка).value_or(QString()));
        copy.копировать(*source, *e, label);
    }
    target.закончить();
    // A blank target takes its first row at its end, which can leave row 1 empty. It goes only if
    // another data row remains.
    if (grid.rows() > 2 && СтрокаПустая(&grid, 1))
        grid.removeRow(1);
    for (int r = 1; r < grid.rows(); ++r)
        grid.setText(r, 0, QString::number(r));
    // Needs the final rows, so it follows the trimming and the removal of row 1.
    if (intoAct)
        РассчитатьРасстояния(grid, asker);
    grid.setRedraw(redraw);
    return true;
}
