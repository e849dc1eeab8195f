#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "model/QuotedLine.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/PlanFileFormat.h"
#include "plan/TextGrid.h"
#include "planfile/PlanFileLines.h"
#include "planfile/PlanReaderRepairs.h"

// The value and cell lines of a plan file as the loading pass of ЧтениеПлана (planfile/PlanReader.h)
// reads them into the plan (Загрузка), and what the passes share: the lines of a text or a file
// (Строки), the items of a line as values, how a field takes them (ВидЗаписи), the instances no
// section line declares (Неуказанные).
namespace ЧтениеПлана::чтение {

using namespace ФорматПлана;

// The passes go through the lines of a text in memory or of a file read piece by piece.
using ОбходСтрок = std::function<void(const std::function<bool(QStringView)>&)>;
// The pass that takes only the lines whose first item may be one of some words, with their
// numbers; it gives the number of lines.
using ОтборСтрок = std::function<qsizetype(const QStringList&, const СтрокиФайлаПлана::ПосетительНомера&)>;
struct Строки {
    ОбходСтрок обойти;
    ОтборСтрок отобрать;
};

// The passes over the lines of a text in memory.
Строки линииТекста(QStringView text);

// Item i of a line as a value: line breaks and doubled quotes decoded; "" when the line has none.
QString decoded(const ЭлементыСтроки& items, qsizetype i);

// The line of "МПВерсияXML" that the plan takes as the field's value, and so as its generation:
// the title section's line of instance 1, its instance item exactly "1". A line of the key under
// another section, of another instance or with another instance item (" 1", "01") is a damaged
// line: the version pass passes it over and the loading pass counts it, so that the generation
// chosen is always the one the field shows and the plan's fields were read for.
bool isVersionLine(const ЭлементыСтроки& items);

// How a value line sets a field of each kind.
enum class ВидЗаписи { Таблица, Расчет, Текст, Комбо, Дата, Галочка, Прочее };

// The kind of record a field of description kind `kind` takes.
ВидЗаписи видЗаписи(const QString& kind);

// Two texts alike: the lengths first (most keys that differ differ in length), then the
// characters from the end (keys of one table differ mostly there).
inline bool same(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = a.size(); i-- > 0;)
        if (a[i] != b[i])
            return false;
    return true;
}

// Value lines of an instance of a section that holds several instances which no section line
// declares (a count one short, an instance marked absent) would be passed over and the instance
// lost at the first save: the loading pass notes them, and the lines are read again with those
// instances made present, so that their values are read and saved. The first line so noted.
struct Неуказанные {
    qsizetype перваяСтрока = -1;
    QSet<std::pair<int, int>> места;  // (section, instance)
};

struct Загрузка {
    Загрузка(СредаПлана& environment, bool forced, qsizetype lines)
        : среда(environment), описания(environment.описания()), force(forced), строкФайла(lines) {}
    Загрузка(const Загрузка&) = delete;
    Загрузка& operator=(const Загрузка&) = delete;

    СредаПлана& среда;
    PlanDescriptions& описания;
    bool force;
    // The memory the tables take is bounded by the file itself: a file holds a line for each
    // cell of each row it records, so the rows a reading adds to all the tables together never
    // outnumber its lines. A cell line that would go beyond that (a hostile or damaged file
    // naming row 100000 in a file of a few lines) is passed over as a damaged line.
    qsizetype строкФайла;
    qsizetype добавленоСтрок = 0;
    // Grids that grew while reading: numbered once at the end rather than at every new row.
    std::vector<int> grown;
    QSet<int> grownSet;
    // Grids whose changes are reported once at the end rather than cell by cell.
    std::vector<TextGrid*> quieted;
    // The lines of one field or table come together: the last lookups are kept, the few
    // latest field keys (lines of two tables may alternate) with their numbers.
    struct Ключ {
        QString текст;
        int номер = -1;
    };
    std::array<Ключ, 4> lastKeys;
    size_t nextKey = 0;
    int lastGridElement = -1;
    TextGrid* lastGrid = nullptr;
    // The columns of a table, as looked up: the lines of a table name its few columns over and
    // over, mostly in their order.
    struct Графа {
        QString ключ;
        int номер = 0;
        // The code of its cell editor (the editor's text as a number, 0 for none): 1 a point
        // symbol, 2 a line type, 3 a colour paint their cells.
        int редактор = 0;
    };
    // What the lines of a field need of its description, looked up at its first line.
    struct Поле {
        bool известно = false;
        ВидЗаписи вид = ВидЗаписи::Прочее;
        QString имя;
        bool версия = false;
        int раздел = -1;  // the section the field belongs to
        bool повторяемый = false;  // and whether it holds several instances
        std::vector<Графа> графы;
        size_t следующая = 0;  // where the search for the next column starts
    };
    std::vector<Поле> поля = std::vector<Поле>(static_cast<size_t>(ЭлементовВЭкземпляре));
    // The version fields that a line has filled.
    QSet<int> версииПрочитаны;
    // The fields (by element number) and the cells (by grid, row x columns + column) that a line
    // has filled, and whether with a value: a second line for one of them with another value (a
    // hand-joined or damaged file) is a damaged line and the first value stays; the same value
    // again, or written another way, is no fault. An empty first line gives no value: a later
    // line with one is taken, and named.
    std::vector<Прочитано> полеПрочитано = std::vector<Прочитано>(static_cast<size_t>(МаксЭкземпляров) * 1000);
    QHash<int, std::vector<Прочитано>> ячейкиПрочитаны;
    // The marks of the table the last cell line went to: the lines of a table come together.
    int lastFilledElement = -1;
    std::vector<Прочитано>* lastFilled = nullptr;
    std::vector<Прочитано>& cellsRead(int n) {
        // Each new table is a lookup that may insert, which may move the hash's values: the
        // pointer kept is always that of the last lookup.
        if (n != lastFilledElement) {
            lastFilledElement = n;
            lastFilled = &ячейкиПрочитаны[n];
        }
        return *lastFilled;
    }
    // The last line read gave a value that an earlier line of its field or cell left empty.
    bool вместоПустого = false;

    // What a line does with field n, holding what `before` gives, that it would set to `value`.
    template <typename Before>
    Запись записьПоля(int n, const Before& before, const QString& value, bool empty) {
        const auto i = static_cast<size_t>(n);
        if (i >= полеПрочитано.size())
            return Запись::Записать;
        return повтор(полеПрочитано[i], before, value, empty);
    }
    template <typename Before>
    Запись повтор(Прочитано& read, const Before& before, const QString& value, bool empty) {
        const Запись outcome = ПовторЗначения(read, before, value, empty);
        вместоПустого = outcome == Запись::ЗаписатьВместоПустого;
        return outcome;
    }
    // Sets field n to the value of a line, unless the field holds it already; false for a damaged line.
    bool setValue(int n, const QString& value, bool empty);

    ~Загрузка() { report(); }

    // Reports the changes of the quieted grids, one change of each.
    void report() {
        for (TextGrid* grid : quieted)
            grid->setRedraw(true);
        quieted.clear();
    }

    int fieldIndex(QStringView key) {
        for (const Ключ& known : lastKeys)
            if (!known.текст.isNull() && same(key, known.текст))
                return known.номер;
        Ключ& taken = lastKeys[nextKey];
        nextKey = (nextKey + 1) % lastKeys.size();
        taken.текст = key.toString();
        taken.номер = описания.НомерЗакладки(taken.текст);
        return taken.номер;
    }

    Поле& field(int d);

    // Whether a line of the field gives a value: it holds one, and a cell line names its row.
    static bool givesValue(const Поле& f, const ЭлементыСтроки& items) {
        if (f.вид == ВидЗаписи::Таблица)
            return items.size() >= 6 && НомерСтрокиЯчейки(items[3]).has_value();
        return items.size() >= 4;
    }
    void noteUndeclared(int s, int instance) {
        if (найдены->перваяСтрока < 0)
            найдены->перваяСтрока = строка;
        найдены->места.insert({s, instance});
    }

    // The instances built for each section: a value or cell line of any other instance (one no
    // section line declared, or one declared absent) has no field to go to.
    std::vector<std::vector<bool>> построены;
    bool built(int s, int instance) {
        if (s < 0)
            return true;
        if (построены.empty())
            построены.resize(static_cast<size_t>(ЧислоРазделов));
        std::vector<bool>& section = построены[static_cast<size_t>(s)];
        if (section.empty()) {
            section.assign(static_cast<size_t>(МаксЭкземпляров) + 1, false);
            for (int j : среда.план().instancesToBuild(s))
                if (j >= 1 && j <= МаксЭкземпляров)
                    section[static_cast<size_t>(j)] = true;
        }
        return section[static_cast<size_t>(instance)];
    }

    TextGrid* gridOf(int n) {
        if (n != lastGridElement) {
            lastGridElement = n;
            lastGrid = среда.план().grid(n);
            if (lastGrid && lastGrid->redraw()) {
                lastGrid->setRedraw(false);
                quieted.push_back(lastGrid);
            }
        }
        return lastGrid;
    }

    // The grid column of a column key and its cell editor.
    const Графа& gridColumn(Поле& table, QStringView column);

    // The first version line near the real one, in a file that holds no real one, is the version.
    bool readNearVersion(const ЭлементыСтроки& items);

    bool readCell(int n, Поле& table, const ЭлементыСтроки& items);

    // The file holds a real version line (or the version pass did not look).
    bool естьТочнаяВерсия = true;
    // The last line read was taken with a correction (a version line near the real one).
    bool исправлена = false;
    // The instances (section, instance) built for value lines no section line declared, until a
    // line of each is taken; the last line read was the first such line of its instance.
    QSet<std::pair<int, int>> неуказанные;
    bool создан = false;
    // Where the value lines of instances no section line declares are noted (none: they are
    // damaged lines), and the number of the line read (from 0).
    Неуказанные* найдены = nullptr;
    qsizetype строка = 0;

    // False for a line passed over.
    bool readValue(const ЭлементыСтроки& items);

    bool readValueLine(const ЭлементыСтроки& items);
};

}  // namespace ЧтениеПлана::чтение
