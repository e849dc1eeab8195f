#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <map>
#include <optional>

#include <vector>

#include "planfile/PlanReader.h"

#include "app/Globals.h"
#include "app/NumberReading.h"
#include "app/Protocols.h"
#include "app/RegionalFormat.h"
#include "app/TextHelpers.h"
#include "model/QuotedLine.h"
#include "model/SectionTable.h"
#include "plan/DrawingStyles.h"
#include "plan/ElementNumber.h"
#include "plan/FileNameHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/PlanFileFormat.h"
#include "plan/PlanFileState.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"
#include "planfile/PlanCopies.h"
#include "planfile/PlanFileLines.h"
#include "planfile/RecentFiles.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace ЧтениеПлана {

using namespace ФорматПлана;

namespace {

const QString ФайлНеОткрыт = QStringLiteral("Файл не открыт.");

// Raises a flag of the environment for the lifetime of the guard, lowering it on every way out.
class Флаг {
public:
    Флаг(СредаПлана& среда, void (СредаПлана::*set)(bool)) : m_среда(среда), m_set(set) { (m_среда.*m_set)(true); }
    ~Флаг() { (m_среда.*m_set)(false); }
    Флаг(const Флаг&) = delete;
    Флаг& operator=(const Флаг&) = delete;

private:
    СредаПлана& m_среда;
    void (СредаПлана::*m_set)(bool);
};

bool isTextKind(const QString& kind) {
    static const QSet<QString> kinds = {"Текст", "ТекстН", "ТекстДата", "Обзор", "Шрифт", "Цвет", "Исправить"};
    return kinds.contains(kind);
}

// Item i of a line as a value: line breaks and doubled quotes decoded; "" when the line has none.
QString decoded(const ЭлементыСтроки& items, qsizetype i) {
    if (i >= items.size())
        return {};
    return ДекодироватьПереносы(items.текст(i));
}

// The value of a field of instance 1, "" when it has none.
QString valueOfField(СредаПлана& среда, const QString& key) {
    const int d = среда.описания().НомерЗакладки(key);
    return d < 0 ? QString() : среда.план().value(d);
}

// The passes go through the lines of a text in memory or of a file read piece by piece.
using ОбходСтрок = std::function<void(const std::function<bool(QStringView)>&)>;
// The pass that takes only the lines whose first item may be one of some words, with their
// numbers; it gives the number of lines.
using ОтборСтрок = std::function<qsizetype(const QStringList&, const СтрокиФайлаПлана::ПосетительНомера&)>;
struct Строки {
    ОбходСтрок обойти;
    ОтборСтрок отобрать;
};

Строки линииТекста(QStringView text) {
    const ОбходСтрок pass = [text](const std::function<bool(QStringView)>& visit) { ДляКаждойСтроки(text, visit); };
    return {pass, [pass](const QStringList& words, const СтрокиФайлаПлана::ПосетительНомера& visit) {
                return ОтобратьСтрокиОбхода(pass, words, visit);
            }};
}

// The line of "МПВерсияXML" that the plan takes as the field's value, and so as its generation:
// the title section's line of instance 1, its instance item exactly "1". A line of the key under
// another section, of another instance or with another instance item (" 1", "01") is a damaged
// line: the version pass passes it over and the loading pass counts it, so that the generation
// chosen is always the one the field shows and the plan's fields were read for.
bool isVersionLine(const ЭлементыСтроки& items) {
    return items.size() >= 3 && items[2] == КлючВерсииXML && items[0] == РазделКлюч(РазделТитульныйЛист) &&
           items[1] == u"1";
}

// A version line whose section, instance or key differs from the real one only by blanks or
// letter case ("1 ", "мпверсияxml"): where the file holds no real one, it is still read as the
// version (and named as a line read with a correction), so that the plan opens in the generation
// its fields were written for.
bool isNearVersionLine(const ЭлементыСтроки& items) {
    return items.size() >= 3 && items[2].trimmed().compare(КлючВерсииXML, Qt::CaseInsensitive) == 0 &&
           items[0].trimmed().compare(РазделКлюч(РазделТитульныйЛист), Qt::CaseInsensitive) == 0 &&
           items[1].trimmed() == u"1";
}

// The version pass: the generation recorded in the first version line (`isVersionLine`), or,
// when the file holds none, in the first line near it (`isNearVersionLine`). False when the
// file holds no real version line.
bool versionPass(СредаПлана& среда, const ОбходСтрок& lines, bool& force) {
    int generation = 0;
    // The value of the version line, null while none was found; that of the first near one.
    QString found;
    QString near;
    ЭлементыСтроки items;
    lines([&](QStringView line) {
        // Only a line that holds the key can name it as its field.
        if (!line.contains(КлючВерсииXML, Qt::CaseInsensitive))
            return true;
        items.разобрать(line);
        if (!isVersionLine(items)) {
            if (near.isNull() && isNearVersionLine(items))
                near = decoded(items, 3);
            return true;
        }
        found = decoded(items, 3);
        return false;
    });
    const bool exact = !found.isNull();
    if (!exact)
        found = near;
    if (!found.isNull()) {
        const ВерсияИзФайла version = ВерсияПоЗначению(found);
        generation = version.поколение;
        if (version.версия2017)
            force = true;
    }
    if (generation == 0) {
        if (found.isNull())
            prompter().message(QStringLiteral("При открытии в файле не найдено сведений о версии XML-схемы (приказа). "
                                              "Выбрана версия \"08\" по умолчанию."),
                               MessageButtons::Ok, MessageIcon::Information);
        else
            prompter().message(QStringLiteral("В файле указана версия XML-схемы (приказа) \"%1\", которую программа не знает. "
                                              "План открыт в версии \"08\".")
                                   .arg(found),
                               MessageButtons::Ok, MessageIcon::Information);
        generation = 8;
    }
    if (generation != среда.ВерсияXML())
        среда.СменитьВерсиюXML(generation);
    return exact;
}

// A section line sets the section's instances: their count, which exist and which print. With
// `после` above 0 the section already has its instances 1..`после` from an earlier line: only
// those above are taken from this one, and only when it counts more.
bool readSectionLine(СредаПлана& среда, const QStringList& items, int после = 0) {
    if (items.size() < 3)
        return false;
    const int s = НомерРаздела(items[1]);
    if (s < 0)
        return false;
    const std::optional<int> count = ЧислоВНачале(items[2]);
    if (!count || *count < 0)
        return false;
    PlanDocument& plan = среда.план();
    const int n = *count;
    // The editor's tables end at instance 300: a higher count is cut there.
    const int kept = std::min(n, МаксЭкземпляров);
    if (после > 0 && kept <= после)
        return true;
    plan.УстановитьЧислоЭкземпляров(s, kept);
    for (int i = после + 1; i <= kept; ++i) {
        const qsizetype item = i + 2;
        if (item < items.size())
            plan.УстановитьЭкземпляр(s, i, items[item] == u"1");
    }
    // Instances above the count stay off: they would be beyond every tab and every save.
    for (int i = std::max(kept, 1) + 1; i <= МаксЭкземпляров; ++i) {
        plan.УстановитьЭкземпляр(s, i, false);
        plan.УстановитьПечать(s, i, false);
    }
    if (items.size() > static_cast<qsizetype>(n) + 3) {
        for (int i = после + 1; i <= kept; ++i) {
            const qsizetype item = static_cast<qsizetype>(n) + 2 + i;
            if (item < items.size())
                plan.УстановитьПечать(s, i, items[item] == u"1");
        }
    }
    return true;
}

// Paints a cell whose column edits a drawing style: a point symbol or line type gets
// the picture of its name, a colour its background and a contrasting text colour.
void paintStyleCell(TextGrid& grid, int row, int col, const QString& editor, const QString& text) {
    const int code = editor.trimmed().toInt();
    if (code == 1 || code == 2) {
        const auto& items = ЭлементыСтиля(code == 1 ? ВидСтиля::СимволТочки : ВидСтиля::ТипЛинии);
        int picture = 0;
        for (const ЭлементСтиля& item : items)
            if (item.текст == text && item.картинка > 0)
                picture = item.картинка;
        grid.row = row;
        grid.col = col;
        if (picture > 0)
            grid.setPicture(row, col, picture);
    } else if (code == 3) {
        grid.row = row;
        grid.col = col;
        const std::optional<int> colour = ЦветКакЦелое(ЦветПоИмени(text));
        int back = colour && *colour >= 0 && *colour <= 0xFFFFFF ? *colour : 0;
        if (back == 0)
            back = 1;
        grid.setBackColor(row, col, back);
        grid.setForeColor(row, col, КонтрастныйЦвет(back));
    }
}

// A cell's text from its item: "<ENTER>" back to a line break; an empty item gives a null text.
QString cellText(QStringView item) {
    if (item.isEmpty())
        return {};
    // Most cells hold no "<": the search for the whole code is left to those that do.
    if (std::find(item.begin(), item.end(), u'<') == item.end() || !item.contains(КодПереноса))
        return item.toString();
    return ДекодироватьПереносыЯчейки(item.toString());
}

// How a value line sets a field of each kind.
enum class ВидЗаписи { Таблица, Расчет, Текст, Комбо, Дата, Галочка, Прочее };

ВидЗаписи видЗаписи(const QString& kind) {
    if (kind == u"Таблица" || kind == u"ТаблицаН")
        return ВидЗаписи::Таблица;
    if (kind == u"Расчет")
        return ВидЗаписи::Расчет;
    if (isTextKind(kind))
        return ВидЗаписи::Текст;
    if (kind == u"Комбо")
        return ВидЗаписи::Комбо;
    if (kind == u"Дата")
        return ВидЗаписи::Дата;
    if (kind == u"ГалочкаДа" || kind == u"ГалочкаНет")
        return ВидЗаписи::Галочка;
    return ВидЗаписи::Прочее;
}

// Two texts alike: the lengths first (most keys that differ differ in length), then the
// characters from the end (keys of one table differ mostly there).
bool same(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = a.size(); i-- > 0;)
        if (a[i] != b[i])
            return false;
    return true;
}

// What the lines read so far have put in a field or cell: nothing, an empty value, a value.
enum class Прочитано : unsigned char { Нет, Пусто, Значение };
// What a line of a field or cell does: sets it (the first line, or a value where an earlier line
// left it empty), leaves it (the same value again), or is a damaged line (another value).
enum class Запись { Записать, ЗаписатьВместоПустого, Оставить, Отказ };

// Two values of one field or cell alike: the same text, or the same date or decimal number
// written another way («01.02.2024» and «1.2.2024», «12,50» and «12.5»). Whole numbers are
// compared as texts: «01» and «1» may be two designations.
bool одноЗначение(const QString& a, const QString& b) {
    if (a == b)
        return true;
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (const QDate date = ПрочитатьДатуРегиональную(a); date.isValid())
        return date == ПрочитатьДатуРегиональную(b);
    const auto decimal = [](const QString& text) { return text.contains(u',') || text.contains(u'.'); };
    if (!decimal(a) || !decimal(b))
        return false;
    const std::optional<double> x = ЧислоСГруппами(a);
    const std::optional<double> y = ЧислоСГруппами(b);
    return x && y && *x == *y;
}

// `before` gives what the field or cell holds; it is asked only for a line that repeats a value.
template <typename Before>
Запись ПовторЗначения(Прочитано& read, const Before& before, const QString& value, bool empty) {
    switch (read) {
    case Прочитано::Нет:
        read = empty ? Прочитано::Пусто : Прочитано::Значение;
        return Запись::Записать;
    case Прочитано::Пусто:
        if (empty)
            return Запись::Оставить;
        read = Прочитано::Значение;
        return Запись::ЗаписатьВместоПустого;
    case Прочитано::Значение:
        break;
    }
    return одноЗначение(before(), value) ? Запись::Оставить : Запись::Отказ;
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
        QString редактор;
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
    bool setValue(int n, const QString& value, bool empty) {
        const Запись outcome = записьПоля(n, [&] { return среда.план().value(n); }, value, empty);
        if (outcome == Запись::Записать || outcome == Запись::ЗаписатьВместоПустого)
            среда.план().setValue(n, value);
        return outcome != Запись::Отказ;
    }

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

    Поле& field(int d) {
        Поле& f = поля[static_cast<size_t>(d)];
        if (!f.известно) {
            f.известно = true;
            f.вид = видЗаписи(описания.ЗаклВид(d));
            f.имя = описания.ЗаклИмя(d);
            f.версия = f.имя == КлючВерсииXML;
            for (int s = 0; s < описания.числоРазделов(); ++s)
                if (d >= описания.НачалоРаздела(s) && d < описания.НачалоРаздела(s + 1))
                    f.раздел = s;
            f.повторяемый = f.раздел >= 0 && описания.разделПовторяемый(f.раздел);
        }
        return f;
    }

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
    const Графа& gridColumn(Поле& table, QStringView column) {
        const size_t count = table.графы.size();
        for (size_t k = 0; k < count; ++k) {
            const size_t i = (table.следующая + k) % count;
            if (same(table.графы[i].ключ, column)) {
                table.следующая = i + 1;
                return table.графы[i];
            }
        }
        Графа found;
        found.ключ = column.toString();
        found.номер = описания.НомерГрафы(table.имя, found.ключ);
        if (found.номер > 0)
            if (const std::optional<int> first = описания.НомерНачальныйТаблицы(table.имя))
                found.редактор = описания.ГрафРедактор(*first + found.номер - 1);
        table.графы.push_back(std::move(found));
        table.следующая = table.графы.size();
        return table.графы.back();
    }

    // The first version line near the real one, in a file that holds no real one, is the version.
    bool readNearVersion(const ЭлементыСтроки& items) {
        const int d = описания.НомерЗакладки(КлючВерсииXML);
        if (d < 0)
            return false;
        const int n = НомерЭлемента(1, d);
        if (версииПрочитаны.contains(n))
            return false;
        версииПрочитаны.insert(n);
        QString value = ПереписатьЗначениеВерсии(decoded(items, 3));
        if (force)
            value = среда.ТекстВерсии(среда.ВерсияXML());
        среда.план().setValue(n, value);
        исправлена = true;
        return true;
    }

    bool readCell(int n, Поле& table, const ЭлементыСтроки& items) {
        if (items.size() < 6)
            return false;
        TextGrid* grid = gridOf(n);
        if (!grid)
            return false;
        // A row item that is empty or not a number would address the caption row: the line is passed over.
        const std::optional<int> row = НомерСтрокиЯчейки(items[3]);
        if (!row || *row > строкФайла)
            return false;
        const Графа& column = gridColumn(table, items[4]);
        const int col = column.номер;
        if (col <= 0 || col >= grid->cols())
            return false;
        if (grid->rows() < *row + 1) {
            const qsizetype added = *row + 1 - grid->rows();
            if (добавленоСтрок + added > строкФайла)
                return false;
            добавленоСтрок += added;
            grid->setRows(*row + 1);
            if (!grownSet.contains(n)) {
                grownSet.insert(n);
                grown.push_back(n);
            }
        }
        const QString text = cellText(items[5]);
        std::vector<Прочитано>& filled = ячейкиПрочитаны[n];
        const auto cell = static_cast<size_t>(*row) * static_cast<size_t>(grid->cols()) + static_cast<size_t>(col);
        if (filled.size() <= cell)
            filled.resize(std::max(cell + 1, filled.size() * 2), Прочитано::Нет);
        const Запись outcome = повтор(filled[cell], [&] { return grid->text(*row, col); }, text, text.isEmpty());
        if (outcome == Запись::Отказ || outcome == Запись::Оставить)
            return outcome == Запись::Оставить;
        grid->setText(*row, col, text);
        if (!column.редактор.isEmpty())
            paintStyleCell(*grid, *row, col, column.редактор, text);
        return true;
    }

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
    bool readValue(const ЭлементыСтроки& items) {
        исправлена = создан = вместоПустого = false;
        const bool taken = readValueLine(items);
        if (taken && !неуказанные.isEmpty() && !исправлена) {
            const int d = fieldIndex(items[2]);
            const std::optional<int> instance = ЧислоВНачале(items[1]);
            if (d >= 0 && instance)
                создан = неуказанные.remove({field(d).раздел, *instance});
        }
        return taken;
    }

    bool readValueLine(const ЭлементыСтроки& items) {
        if (items.size() < 3)
            return false;
        if (!естьТочнаяВерсия && !isVersionLine(items) && isNearVersionLine(items))
            return readNearVersion(items);
        const std::optional<int> instance = ЧислоВНачале(items[1]);
        if (!instance || *instance < 1 || *instance > МаксЭкземпляров)
            return false;
        const int d = fieldIndex(items[2]);
        if (d < 0 || d >= ЭлементовВЭкземпляре)
            return false;
        const int n = НомерЭлемента(*instance, d);
        Поле& f = field(d);
        if (найдены && f.повторяемый && !среда.план().ЭкземплярыРазделов(f.раздел, *instance) && givesValue(f, items))
            noteUndeclared(f.раздел, *instance);
        // A value of an instance that was not built would be lost without a word at the first
        // save: the line is a damaged line, so that the file is kept before it is written over.
        if (!built(f.раздел, *instance))
            return false;
        PlanDocument& plan = среда.план();
        switch (f.вид) {
        case ВидЗаписи::Таблица:
            return readCell(n, f, items);
        case ВидЗаписи::Расчет: {
            const QString value = decoded(items, 3);
            const Запись outcome = записьПоля(n, [&] { return plan.ТекстыРасчета(n); }, value, value.isEmpty());
            if (outcome == Запись::Отказ || outcome == Запись::Оставить)
                return outcome == Запись::Оставить;
            plan.УстановитьТекстРасчета(n, value);
            break;
        }
        case ВидЗаписи::Текст: {
            QString value = decoded(items, 3);
            if (f.версия) {
                // The first version line chose the generation: a second one (a damaged or
                // hand-joined file), or a line of the key that is no version line, would show
                // another generation than the fields read for it and switch the plan at its next
                // opening, so it is a damaged line.
                if (!isVersionLine(items) || версииПрочитаны.contains(n))
                    return false;
                версииПрочитаны.insert(n);
                value = ПереписатьЗначениеВерсии(value);
                if (force)
                    value = среда.ТекстВерсии(среда.ВерсияXML());
                plan.setValue(n, value);
                break;
            }
            return setValue(n, value, value.isEmpty());
        }
        case ВидЗаписи::Комбо: {
            const QString value = decoded(items, 3);
            return setValue(n, value, value.isEmpty());
        }
        case ВидЗаписи::Дата: {
            // An empty or unreadable date stays as the file holds it until the user sets one:
            // a date of the works is never made up.
            const QString item = items.текст(3);
            const QDate date = ПрочитатьДатуРегиональную(item);
            const bool taken = setValue(n, date.isValid() ? ДатаРегиональная(date) : item, item.isEmpty());
            if (taken)
                plan.файл().датыБезСтроки.remove(n);
            return taken;
        }
        case ВидЗаписи::Галочка: {
            const bool ticked = items[3].toString().toUpper() == u"ДА";
            const Запись outcome = записьПоля(n, [&] { return plan.checked(n) ? QStringLiteral("1") : QStringLiteral("0"); },
                                              ticked ? QStringLiteral("1") : QStringLiteral("0"), items[3].isEmpty());
            if (outcome == Запись::Отказ || outcome == Запись::Оставить)
                return outcome == Запись::Оставить;
            plan.setChecked(n, ticked);
            break;
        }
        case ВидЗаписи::Прочее:
            break;
        }
        return true;
    }
};

// The line as the protocol shows it, appended to `shown`: control characters (U+0000..U+001F,
// U+007F..U+009F) as "?", at most 120 characters.
void appendShownLine(QString& shown, QStringView line) {
    const qsizetype start = shown.size();
    shown.append(line.left(120));
    for (qsizetype i = start; i < shown.size(); ++i) {
        const char16_t c = shown.at(i).unicode();
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
            shown[i] = u'?';
    }
    if (line.size() > 120)
        shown.append(u'…');
}

QString shownLine(QStringView line) {
    QString shown;
    appendShownLine(shown, line);
    return shown;
}

// The closing steps, also run after a read failure.
void closingSteps(СредаПлана& среда) {
    static const QStringList known = {"Версия 02", "Версия 03", "Версия 04", "Версия 05", "Версия 06", "Версия 08"};
    const int d = среда.описания().НомерЗакладки(КлючВерсииXML);
    if (d >= 0 && среда.план().hasValue(d) && !known.contains(среда.план().value(d)))
        среда.план().setValue(d, среда.ТекстВерсии(среда.ВерсияXML()));
    среда.ОбновитьСостояниеОтправки();
    if (среда.ВерсияXML() != 8)
        среда.ПредупредитьОНовойВерсииXML();
}

QString withoutExtension(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot > slash ? path.left(dot) : path;
}

// Whether a line is one of a plan: a section or raster line of a known section, or a
// value or cell line of a known section, an instance number and a field of the description.
bool isPlanLine(СредаПлана& среда, const ЭлементыСтроки& items) {
    if (items.size() < 3)
        return false;
    if (items[0] == СловоРаздел || items[0] == СловоРастр)
        return НомерРаздела(items.текст(1)) >= 0;
    return НомерРаздела(items.текст(0)) >= 0 && ЧислоВНачале(items[1]) &&
           среда.описания().НомерЗакладки(items.текст(2)) >= 0;
}

bool hasPlanLine(СредаПлана& среда, const ОбходСтрок& lines) {
    bool found = false;
    ЭлементыСтроки items;
    lines([&](QStringView line) {
        items.разобрать(line);
        found = isPlanLine(среда, items);
        return !found;
    });
    return found;
}

// What the loading pass tells of a line: passed over, taken only as far as it goes (cut inside
// quotes), taken with a correction (a version line near the real one, a value given where an
// earlier line of the field left it empty), or the first value line of an instance no section line
// declared, built for it.
enum class ВидОшибки { Пропущена, НеПолностью, Исправлена, ВместоПустого, СозданЭкземпляр };
// What the loading pass does with such a line: its number from 1 and its text, valid during the call.
using ПриемПропуска = std::function<void(int номер, ВидОшибки вид, QStringView line)>;

// The protocol of the lines passed over, written as the loading pass finds them (a damaged
// file may hold hundreds of thousands): each line is composed in one reused buffer and goes
// straight into the protocol, which is made at the first of them.
class ПротоколПропусков {
public:
    explicit ПротоколПропусков(const QString& path) : m_path(path) {}

    void Добавить(int номер, ВидОшибки вид, QStringView line) {
        (вид == ВидОшибки::Пропущена ? m_passed : вид == ВидОшибки::НеПолностью ? m_cut : m_fixed) += 1;
        if (!m_protocol) {
            m_protocol.emplace(ФайлПротоколаОткрытия, QStringLiteral("Строки плана, которые не удалось прочитать"));
            m_protocol->Добавить(QString(QStringLiteral("Файл: ") + m_path));
            m_protocol->Добавить(QStringView());
        }
        m_line.resize(0);
        m_line.append(QStringLiteral("Строка "));
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, номер).ptr;
        m_line.append(QLatin1StringView(digits, end - digits));
        switch (вид) {
        case ВидОшибки::Пропущена: m_line.append(QStringLiteral(" пропущена: ")); break;
        case ВидОшибки::НеПолностью:
            m_line.append(QStringLiteral(" прочитана не полностью (оборвана внутри кавычек): "));
            break;
        case ВидОшибки::Исправлена:
            m_line.append(QStringLiteral(" записана с ошибкой и прочитана как строка версии XML-схемы: "));
            break;
        case ВидОшибки::ВместоПустого:
            m_line.append(QStringLiteral(" повторяет строку того же поля с пустым значением: взято значение этой строки: "));
            break;
        case ВидОшибки::СозданЭкземпляр:
            m_line.append(QStringLiteral(" относится к экземпляру раздела, которого нет в строке раздела: экземпляр "
                                         "создан по строкам своих значений: "));
            break;
        }
        appendShownLine(m_line, line);
        m_protocol->Добавить(m_line);
    }

    bool пусто() const { return m_passed + m_cut + m_fixed == 0; }
    int пропущено() const { return m_passed; }
    int неПолностью() const { return m_cut; }
    int исправлено() const { return m_fixed; }
    // The protocol's path, or "" with `error` set when it could not be written.
    QString Завершить(QString* error) { return m_protocol ? m_protocol->Завершить(error) : QString(); }

private:
    QString m_path;
    std::optional<ПротоколОперации> m_protocol;
    QString m_line;
    int m_passed = 0;
    int m_cut = 0;
    int m_fixed = 0;
};

// What the user is told of a file read in part: the status bar's line and the message box
// shown once on opening (the file, the counts, the protocol, the copy kept before a save).
struct СообщенияОПропусках {
    QString строка;
    QString окно;
};

СообщенияОПропусках СообщениеОПропусках(const QString& path, ПротоколПропусков& problems) {
    QString error;
    const QString protocol = problems.Завершить(&error);
    QString counts = QStringLiteral("пропущено строк: %1").arg(problems.пропущено());
    if (problems.неПолностью() > 0)
        counts += QStringLiteral(", прочитано не полностью: %1").arg(problems.неПолностью());
    if (problems.исправлено() > 0)
        counts += QStringLiteral(", прочитано с исправлением: %1").arg(problems.исправлено());
    СообщенияОПропусках texts;
    texts.строка = QStringLiteral("Файл открыт с ошибками: ") + counts;
    texts.строка += protocol.isEmpty() ? QStringLiteral(" (протокол записать не удалось: %1).").arg(error)
                                       : QStringLiteral(". Номера строк - в протоколе \"%1\".").arg(protocol);
    texts.строка += QStringLiteral(" Перед сохранением поверх файла его копия будет сохранена в папке \"Резервные копии\".");
    texts.окно = QStringLiteral("Файл \"%1\" открыт с ошибками: %2.\n\n").arg(QDir::toNativeSeparators(path), counts);
    texts.окно += protocol.isEmpty()
                      ? QStringLiteral("Протокол этих строк записать не удалось: %1\n\n").arg(error)
                      : QStringLiteral("Номера и текст этих строк записаны в протокол \"%1\".\n\n")
                            .arg(QDir::toNativeSeparators(protocol));
    texts.окно += QStringLiteral("Перед первым сохранением поверх этого файла его копия в том виде, в каком он был "
                                 "открыт, будет сохранена в папке \"%1\".")
                      .arg(QDir::toNativeSeparators(КопииПлана::ПапкаРезервныхКопий()));
    return texts;
}

void refuse(const QString& message) {
    statusSink().showStatus(ФайлНеОткрыт);
    prompter().message(message, MessageButtons::Ok, MessageIcon::Warning);
}

}  // namespace

namespace {

// The dates of the built instances start empty: a date field takes the value of its line, and
// one the text holds no line for stays empty (only a new plan's dates take the day). Their
// element numbers, so that a save writes no line for a date still empty either.
QSet<int> emptyDates(СредаПлана& среда) {
    PlanDocument& plan = среда.план();
    PlanDescriptions& описания = среда.описания();
    QSet<int> dates;
    const int fields = std::min(описания.fieldCount(), ЭлементовВЭкземпляре);
    for (int s = 0; s < описания.числоРазделов(); ++s) {
        QList<int> dateFields;
        for (int d = std::max(0, описания.НачалоРаздела(s)); d < std::min(описания.НачалоРаздела(s + 1), fields); ++d)
            if (описания.ЗаклВид(d) == u"Дата")
                dateFields << d;
        if (dateFields.isEmpty())
            continue;
        for (int j : plan.instancesToBuild(s))
            for (int d : dateFields)
                if (const int n = НомерЭлемента(j, d); plan.hasValue(n)) {
                    plan.setValue(n, QString());
                    dates.insert(n);
                }
    }
    return dates;
}

// Makes the instances present. One the section line counts (marked absent) keeps the print flag
// that line gives it; one beyond its count is printed, as a new instance is.
void построитьНеуказанные(PlanDocument& plan, const QSet<std::pair<int, int>>& made) {
    for (const auto& [s, instance] : made) {
        if (plan.ЧислоЭкземпляров(s) < instance) {
            plan.УстановитьЧислоЭкземпляров(s, instance);
            plan.УстановитьПечать(s, instance, true);
        }
        plan.УстановитьЭкземпляр(s, instance, true);
    }
}

// One reading of the lines into a reset editor: the section and raster lines first, then the
// instances `made` built, then the values. Lines before `reportedBefore` are not reported (an
// earlier reading did); with `found`, the lines of undeclared instances are noted there, and no
// line from the first of them on is reported (the reading that builds them will).
void прочитатьСтроки(СредаПлана& среда, const Строки& lines, bool force, bool exactVersion,
                     const QSet<std::pair<int, int>>& made, qsizetype reportedBefore, const ПриемПропуска& пропуск,
                     Неуказанные* found) {
    PlanDocument& plan = среда.план();
    среда.ОчиститьРедактор();
    среда.растры().очистить();
    statusSink().repaint();

    // The section and raster lines are taken first, wherever they stand, so that every
    // instance they record is built before the values are filled in: a section line that
    // a damaged file holds after value lines loses no instance's values.
    const QString programFolder = Paths::dataRoot();
    ЭлементыСтроки items;
    // The section and raster lines by number (from 0), with whether each was taken.
    std::vector<std::pair<qsizetype, bool>> headed;
    // A section has one section line: a second one for it (a damaged or hand-joined file) is a
    // damaged line and the first one rules the instances it records. Where the second counts
    // more instances, those above the first's are built from it, so that no value line of
    // theirs is passed over.
    std::array<bool, ЧислоРазделов> sectionRead{};
    const qsizetype count = lines.отобрать({СловоРаздел, СловоРастр}, [&](qsizetype i, QStringView line) {
        items.разобрать(line);
        if (items.isEmpty())
            return;
        if (items[0] == СловоРаздел) {
            const int s = items.size() > 1 ? НомерРаздела(items.текст(1)) : -1;
            const bool again = s >= 0 && sectionRead[static_cast<size_t>(s)];
            if (again)
                readSectionLine(среда, items.список(), std::max(plan.ЧислоЭкземпляров(s), 1));
            const bool taken = !again && readSectionLine(среда, items.список());
            if (taken)
                sectionRead[static_cast<size_t>(s)] = true;
            headed.emplace_back(i, taken);
        } else if (items[0] == СловоРастр) {
            headed.emplace_back(i, ПрочитатьЗаписьРастра(items.список(), среда.растры(), programFolder));
        }
    });

    построитьНеуказанные(plan, made);
    среда.ПостроитьРаздел();
    QSet<int>& undated = plan.файл().датыБезСтроки;
    undated = emptyDates(среда);
    Загрузка load(среда, force, count);
    load.естьТочнаяВерсия = exactVersion;
    load.неуказанные = made;
    load.найдены = found;
    const int step = std::max<int>(1, static_cast<int>(count / 50));
    int sinceTick = 0;
    int tick = 0;
    size_t nextHeaded = 0;
    qsizetype i = 0;
    lines.обойти([&](QStringView line) {
        if (++sinceTick > step) {
            sinceTick = 0;
            ++tick;
            statusSink().showStatus(ТекстПрогресса(std::min(tick, 50)));
            statusSink().repaint();
        }
        items.разобрать(line);
        load.строка = i;
        // Blank lines and the header count as taken.
        bool taken = true;
        if (nextHeaded < headed.size() && headed[nextHeaded].first == i) {
            taken = headed[nextHeaded++].second;
        } else if (items.isEmpty()) {
            taken = line.trimmed().isEmpty();
        } else {
            const QStringView head = items[0];
            if (!same(head, МаркерПродукта) && !same(head, МаркерКартаПлан) && !same(head, СловоРаздел) &&
                !same(head, СловоРастр))
                taken = load.readValue(items);
        }
        const int number = static_cast<int>(i) + 1;
        const bool reported = i >= reportedBefore && !(found && found->перваяСтрока >= 0);
        ++i;
        if (!reported)
            return true;
        // A line cut inside a quoted item: its last item was read only as far as the line goes.
        if (!taken || items.оборвана())
            пропуск(number, taken ? ВидОшибки::НеПолностью : ВидОшибки::Пропущена, line);
        else if (load.исправлена)
            пропуск(number, ВидОшибки::Исправлена, line);
        else if (load.вместоПустого)
            пропуск(number, ВидОшибки::ВместоПустого, line);
        else if (load.создан)
            пропуск(number, ВидОшибки::СозданЭкземпляр, line);
        return true;
    });

    for (int n : load.grown)
        if (TextGrid* grid = plan.grid(n))
            среда.ПронумероватьСтроки(*grid, n);
    load.report();
}

// The loading passes over the lines: each line is split into views of its items that the next
// line reuses, and only the values the plan keeps are copied out of it.
void загрузить(СредаПлана& среда, const Строки& lines, bool& force, const ПриемПропуска& пропуск) {
    bool exactVersion = true;
    if (!force)
        exactVersion = versionPass(среда, lines.обойти, force);

    PlanDocument::ChangeMarkSuspender quiet(среда.план());
    Неуказанные found;
    прочитатьСтроки(среда, lines, force, exactVersion, {}, 0, пропуск, &found);
    if (found.перваяСтрока >= 0)
        прочитатьСтроки(среда, lines, force, exactVersion, found.места, found.перваяСтрока, пропуск, nullptr);

    {
        Флаг rebuilding(среда, &СредаПлана::УстановитьИдетПерестройкаВкладок);
        среда.ПоказатьВкладки();
    }
    среда.ПеренумероватьТаблицы();
    if (valueOfField(среда, QStringLiteral("МПШиринаГраф")) != u"1")
        среда.ШиринаГрафПоОписанию();
}

}  // namespace

QList<СтрокаСОшибкой> ЗагрузитьТекст(СредаПлана& среда, QStringView text, bool& force) {
    QList<СтрокаСОшибкой> problems;
    загрузить(среда, линииТекста(text), force, [&problems](int номер, ВидОшибки вид, QStringView line) {
        problems.append({номер, вид != ВидОшибки::Пропущена, shownLine(line)});
    });
    return problems;
}

void Открыть(СредаПлана& среда, const QString& path, bool& force) {
    statusSink().showStatus(QStringLiteral("Открытие файла: ") + path);
    statusSink().repaint();
    Флаг loading(среда, &СредаПлана::УстановитьИдетЗагрузка);

    if (!QFileInfo(path).isFile()) {
        refuse(QStringLiteral("Файл не существует. ") + path);
        return;
    }
    if (path.size() <= 4) {
        refuse(QStringLiteral("Длина имени файла меньше необходимой."));
        return;
    }
    if (path.right(4).toUpper() != u'.' + РасширениеПлана) {
        refuse(QStringLiteral("Расширение файла не соответствует необходимому расширению *.") + РасширениеПлана.toLower() +
               u'.');
        return;
    }

    // The file is read piece by piece in every pass: neither its bytes nor its whole text
    // are held at once.
    const СтрокиФайлаПлана file(path);
    if (!file.открыт()) {
        QFile failed(path);
        failed.open(QIODevice::ReadOnly);
        // The plan on screen stays, and so does its name: a save must not write it over
        // the file that failed to open.
        statusSink().showStatus(ФайлНеОткрыт);
        prompter().message(QStringLiteral("Возникла ошибка при открытии файла: ") +
                               QString::number(static_cast<int>(failed.error())) + u' ' + failed.errorString() +
                               QStringLiteral(" Файл не был открыт."),
                           MessageButtons::Ok, MessageIcon::Warning);
        closingSteps(среда);
        return;
    }
    const bool utf8 = file.utf8();
    const Строки lines{[&file](const std::function<bool(QStringView)>& visit) { file.обойти(visit); },
                       [&file](const QStringList& words, const СтрокиФайлаПлана::ПосетительНомера& visit) {
                           return file.отобрать(words, visit);
                       }};
    // A file that holds no line of a plan (an empty file, a picture, a text of another
    // program) is not read: the plan on screen and its name stay, so that a save cannot
    // write over the foreign file.
    if (!hasPlanLine(среда, lines.обойти)) {
        refuse(QStringLiteral("Файл \"%1\" не является файлом межевого плана: в нем нет ни одной строки плана. "
                              "Файл не был открыт.")
                   .arg(path));
        return;
    }

    СостояниеФайлаПлана& state = среда.план().файл();
    const QString folder = ПапкаПути(path);
    QString name = withoutExtension(path);
    const QString plansFolder = Paths::dataRoot() + u'/' + ИменаПапок::Планы;
    if (!folder.isEmpty() &&
        QDir::cleanPath(folder).toUpper() == QDir::cleanPath(plansFolder).toUpper())
        name = name.mid(folder.size() + 1);
    state.TextFile = name;
    state.MainSFile = path;
    // What the file is like as it is read: a save over it asks first when it changes meanwhile.
    // Its size and time now, the hash of the bytes as the reading takes them.
    const QFileInfo before(path);
    const qint64 sizeBefore = before.isFile() ? before.size() : -1;
    const QDateTime modifiedBefore = before.lastModified();
    state.отпечаток = {};

    ПротоколПропусков problems(path);
    загрузить(среда, lines, force, [&problems](int номер, ВидОшибки вид, QStringView line) {
        problems.Добавить(номер, вид, line);
    });
    state.отпечаток = ОтпечатокСХэшем(sizeBefore, modifiedBefore, file.хэш());
    // A file read only in part is not written over before a copy of it is kept.
    state.ФайлСПропусками = problems.пусто() ? QString() : path;

    PlanDocument& plan = среда.план();
    plan.УстановитьПланИзменен(force);
    среда.ЗаголовокОкна();
    const bool oneFolder = valueOfField(среда, QStringLiteral("МПВсеФайлыОдинПуть")) == u"1";
    if (const auto entries =
            ПоследниеФайлы::ПоследнийФайл(state.TextFile, oneFolder, valueOfField(среда, QStringLiteral("МППутьПлана"))))
        среда.ПоказатьПоследниеФайлы(*entries);
    std::optional<СообщенияОПропусках> damaged;
    if (!problems.пусто()) {
        damaged = СообщениеОПропусках(path, problems);
        statusSink().showStatus(damaged->строка);
    } else
        statusSink().showStatus(utf8 ? QStringLiteral("Файл успешно открыт. Он записан в кодировке UTF-8; "
                                                      "при сохранении план будет записан в Windows-1251.")
                                     : QStringLiteral("Файл успешно открыт."));
    if (!folder.isEmpty())
        среда.ЗапомнитьПапкуПланов(folder);
    if (oneFolder) {
        const QString shown = state.TextFile;
        state.TextFile = withoutExtension(shown.mid(shown.lastIndexOf(u'/') + 1));
    }
    {
        PlanDocument::ChangeMarkSuspender quiet(plan);
        closingSteps(среда);
    }
    // Once, over the plan as it was read: the status bar's line is cut on a narrow screen.
    if (damaged)
        prompter().message(damaged->окно, MessageButtons::Ok, MessageIcon::Warning);
    // A save in place of this plan that was cut (a crash while it was written over in a folder
    // that takes no new file) offers the copy kept before it.
    QString copy;
    if (КопииПлана::у(среда).предложитьКопию(path, {problems.неПолностью() > 0, problems.пусто()}, copy))
        Открыть(среда, copy, force);
}

}  // namespace ЧтениеПлана
