/*
 * Holds the program's description tables in one shared object and gives access to them by record
 * index or by key. Installing a current field, column or help table also rebuilds its key index,
 * and the key lookups depend on that. Switching generations copies a stored set into the current
 * tables, so later changes to sizes or widths do not reach the stored set. The section starts are
 * not part of installing a field table and have to be computed again after it. Nothing here locks
 * the shared object.
 */
#include <QHash>

#include <array>

#include "model/DescriptionTables.h"

#include "model/SectionTable.h"

namespace {

// The upper four tables are the current ones. The arrays below them hold the stored sets, where
// set n has index n - 1.
struct Tables {
    ОписанияЗакладок закладки;
    ОписанияГраф графы;
    НаборПодсказок подсказки;
    НаборСправочников справочники;

    std::array<ОписанияЗакладок, ЧислоНаборовОписаний> хранимыеЗакладки;
    std::array<ОписанияГраф, ЧислоНаборовОписаний> хранимыеГрафы;
    std::array<НаборПодсказок, 2> хранимыеПодсказки;
    НаборСправочников полные;
    НаборСправочников краткие;

    // Upper-cased field key -> its first record; upper-cased table key -> its first column.
    QHash<QString, int> поКлючу;
    // Relies on a table's column records standing together, so that the first index is enough to
    // reach the others.
    QHash<QString, int> поТаблице;
    // Help key (exact) -> its first help record.
    QHash<QString, int> поИмениПодсказки;
    std::array<int, 101> началоРаздела{};
    int lAuto = -1;
};

// The object is created at the first call and lives until the program ends, so references into it
// outlast any caller; their contents still change when a table is replaced.
Tables& tables() {
    static Tables t;
    return t;
}

// Gives the accessors an object to refer to when the index is out of range; a reference to a
// temporary would dangle.
const QString& emptyText() {
    static const QString text;
    return text;
}

const QString& at(const QStringList& list, int i) {
    return i >= 0 && i < list.size() ? list.at(i) : emptyText();
}

// An index out of range is ignored. Writing to an element detaches the list from any copy that
// shares its data, which keeps a stored set unchanged when the current one is edited.
void set(QStringList& list, int i, const QString& value) {
    if (i >= 0 && i < list.size())
        list[i] = value;
}

// Keys are upper-cased here and again in НомерЗакладки, which is what makes the lookup ignore
// letter case; both sides must use the same conversion. Records with an empty key get no entry and
// can be reached by index only.
void indexFields() {
    Tables& t = tables();
    t.поКлючу.clear();
    const QStringList& keys = t.закладки.ЗаклИмя;
    t.поКлючу.reserve(keys.size());
    for (int d = 0; d < keys.size(); ++d)
        if (!keys.at(d).isEmpty())
            t.поКлючу.insert(keys.at(d).toUpper(), d);  // later duplicates never replace
}

void indexColumns() {
    Tables& t = tables();
    t.поТаблице.clear();
    const QStringList& owners = t.графы.ГрафТаблица;
    // QHash::insert replaces an existing value, hence the walk from the end: a table with records
    // 5 to 8 is entered as 8, 7, 6 and finally 5.
    for (int c = owners.size() - 1; c >= 0; --c)
        t.поТаблице.insert(owners.at(c).toUpper(), c);  // the first record wins
}

// Keys are entered as they stand, without upper-casing and with empty ones included, so "" can be
// looked up too.
void indexHelp() {
    Tables& t = tables();
    t.поИмениПодсказки.clear();
    const QStringList& names = t.подсказки.ПодскИмя;
    for (int i = names.size() - 1; i >= 0; --i)
        t.поИмениПодсказки.insert(names.at(i), i);  // the first record wins
}

}  // namespace

// Field records -------------------------------------------------------------------------

int ЧислоЗакладок() { return tables().закладки.size(); }
// The returned reference points into the current table. Copy the text if it must survive a change
// of that item or a switch to another set.
const QString& ЗаклРаздел(int d) { return at(tables().закладки.ЗаклРаздел, d); }
const QString& ЗаклИмя(int d) { return at(tables().закладки.ЗаклИмя, d); }
const QString& ЗаклНадпись(int d) { return at(tables().закладки.ЗаклНадпись, d); }
const QString& ЗаклПодсказка(int d) { return at(tables().закладки.ЗаклПодсказка, d); }
const QString& ЗаклВид(int d) { return at(tables().закладки.ЗаклВид, d); }
const QString& ЗаклРазмер(int d) { return at(tables().закладки.ЗаклРазмер, d); }
const QString& ЗаклРазмерИсходный(int d) { return at(tables().закладки.ЗаклРазмерИсходный, d); }
const QString& ЗаклВысота(int d) { return at(tables().закладки.ЗаклВысота, d); }
const QString& ЗаклПерваяГрафа(int d) { return at(tables().закладки.ЗаклПерваяГрафа, d); }
const QString& ЗаклВыделение(int d) { return at(tables().закладки.ЗаклВыделение, d); }
const QString& ЗаклРежим(int d) { return at(tables().закладки.ЗаклРежим, d); }
const QString& ЗаклПутьXML(int d) { return at(tables().закладки.ЗаклПутьXML, d); }
const QString& ЗаклПризнакXML(int d) { return at(tables().закладки.ЗаклПризнакXML, d); }
const QString& ЗаклСПодобъектами(int d) { return at(tables().закладки.ЗаклСПодобъектами, d); }
const QString& ЗаклМаксДлина(int d) { return at(tables().закладки.ЗаклМаксДлина, d); }
const QString& ЗаклСправочник(int d) { return at(tables().закладки.ЗаклСправочник, d); }
const QString& ЗаклПутьИмпортаСтарый(int d) { return at(tables().закладки.ЗаклПутьИмпортаСтарый, d); }
const QString& ЗаклВидНомера(int d) { return at(tables().закладки.ЗаклВидНомера, d); }
const QString& ЗаклФормат(int d) { return at(tables().закладки.ЗаклФормат, d); }
const QString& ЗаклПутьИмпортаНовый(int d) { return at(tables().закладки.ЗаклПутьИмпортаНовый, d); }
const QString& ЗаклРезерв(int d) { return at(tables().закладки.ЗаклРезерв, d); }
const QString& ЗаклИменаИмпорта(int d) { return at(tables().закладки.ЗаклИменаИмпорта, d); }
// The three setters change the current table only. None of them touches a key, so the index needs
// no rebuilding.
void УстановитьЗаклРазмер(int d, const QString& размер) { set(tables().закладки.ЗаклРазмер, d, размер); }
void УстановитьЗаклВысота(int d, const QString& высота) { set(tables().закладки.ЗаклВысота, d, высота); }
void УстановитьЗаклПерваяГрафа(int d, const QString& индекс) { set(tables().закладки.ЗаклПерваяГрафа, d, индекс); }

// Column records ------------------------------------------------------------------------

int ЧислоГраф() { return tables().графы.size(); }
const QString& ГрафРаздел(int c) { return at(tables().графы.ГрафРаздел, c); }
const QString& ГрафТаблица(int c) { return at(tables().графы.ГрафТаблица, c); }
const QString& ГрафИмя(int c) { return at(tables().графы.ГрафИмя, c); }
const QString& ГрафНадпись(int c) { return at(tables().графы.ГрафНадпись, c); }
const QString& ГрафШирина(int c) { return at(tables().графы.ГрафШирина, c); }
const QString& ГрафРедактор(int c) { return at(tables().графы.ГрафРедактор, c); }
const QString& ГрафФормат(int c) { return at(tables().графы.ГрафФормат, c); }
const QString& ГрафМаксДлина(int c) { return at(tables().графы.ГрафМаксДлина, c); }
const QString& ГрафСправочник(int c) { return at(tables().графы.ГрафСправочник, c); }
const QString& ГрафВидНомера(int c) { return at(tables().графы.ГрафВидНомера, c); }
const QString& ГрафПутьXML(int c) { return at(tables().графы.ГрафПутьXML, c); }
const QString& ГрафОбязателенВXML(int c) { return at(tables().графы.ГрафОбязателенВXML, c); }
const QString& ГрафФильтрДокументов(int c) { return at(tables().графы.ГрафФильтрДокументов, c); }
const QString& ГрафШиринаИсходная(int c) { return at(tables().графы.ГрафШиринаИсходная, c); }
void УстановитьГрафШирина(int c, const QString& ширина) { set(tables().графы.ГрафШирина, c, ширина); }

// Help texts and classifiers ------------------------------------------------------------

int ЧислоПодсказок() { return tables().подсказки.size(); }
const QString& ПодскРаздел(int i) { return at(tables().подсказки.ПодскРаздел, i); }
const QString& ПодскИмя(int i) { return at(tables().подсказки.ПодскИмя, i); }
const QString& ПодскТекст(int i) { return at(tables().подсказки.ПодскТекст, i); }
const QString& ПодскНадписьТаблицы(int i) { return at(tables().подсказки.ПодскНадписьТаблицы, i); }
int НомерПодсказки(const QString& ключ) { return tables().поИмениПодсказки.value(ключ, -1); }

const НаборСправочников& ТекущиеСправочники() { return tables().справочники; }

QString НайтиВКлассификатореТекст(const QString& код, const QString& имяКлассификатора) {
    return tables().справочники.НайтиВКлассификатореТекст(код, имяКлассификатора);
}

QString НайтиВКлассификаторе(const QString& текст, const QString& имяКлассификатора) {
    return tables().справочники.НайтиВКлассификаторе(текст, имяКлассификатора);
}

// Lookups -------------------------------------------------------------------------------

int НомерЗакладки(const QString& ключ) {
    if (ключ.isEmpty())
        return -1;
    return tables().поКлючу.value(ключ.toUpper(), -1);
}

std::optional<int> НомерНачальныйТаблицы(const QString& таблица, bool) {
    const auto& index = tables().поТаблице;
    const auto it = index.constFind(таблица.toUpper());
    // A missing table is reported as empty rather than by a number, since 0 is a valid first
    // record.
    if (it == index.constEnd())
        return std::nullopt;
    return it.value();
}

int НомерГрафы(const QString& таблица, const QString& графа) {
    const std::optional<int> first = НомерНачальныйТаблицы(таблица);
    if (!first)
        return 0;
    const ОписанияГраф& g = tables().графы;
    // The owner is taken from the first record as stored, because the argument may differ from it
    // in letter case and the loop compares exactly.
    const QString owner = g.ГрафТаблица.at(*first);
    // The run ends at the first record of another table. With the first record at 12, a match at
    // record 14 gives 14 - 12 + 1 = 3.
    for (int c = *first; c < g.size() && g.ГрафТаблица.at(c) == owner; ++c)
        if (g.ГрафИмя.at(c) == графа)
            return c - *first + 1;
    return 0;
}

// Scans the columns of all tables in record order, since the key is not tied to a table; a column
// of that key without a classifier item is passed over and the search goes on.
int НайтиИдентификаторСправочника(const QString& графа) {
    const ОписанияГраф& g = tables().графы;
    for (int c = 0; c < g.size(); ++c)
        if (!g.ГрафСправочник.at(c).isEmpty() && g.ГрафИмя.at(c).compare(графа, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int НачалоРаздела(int s) {
    return s >= 0 && s <= 100 ? tables().началоРаздела[size_t(s)] : 0;
}

int lAuto() { return tables().lAuto; }
void УстановитьlAuto(int индекс) { tables().lAuto = индекс; }

// Stored sets ---------------------------------------------------------------------------

int НаборОписанийВерсии(int версияXML) {
    switch (версияXML) {
    case 4: return 2;
    case 5: return 3;
    case 6: return 4;
    case 8: return 5;
    default: return 1;
    }
}

// An unknown set number yields a shared empty set, so making such a set current empties the tables
// instead of reading outside the array.
const ОписанияЗакладок& ХранимыеЗакладки(int набор) {
    static const ОписанияЗакладок empty;
    return набор >= 1 && набор <= ЧислоНаборовОписаний ? tables().хранимыеЗакладки[size_t(набор - 1)] : empty;
}

const ОписанияГраф& ХранимыеГрафы(int набор) {
    static const ОписанияГраф empty;
    return набор >= 1 && набор <= ЧислоНаборовОписаний ? tables().хранимыеГрафы[size_t(набор - 1)] : empty;
}

const НаборПодсказок& ХранимыеПодсказки(int набор) {
    static const НаборПодсказок empty;
    return набор >= 1 && набор <= 2 ? tables().хранимыеПодсказки[size_t(набор - 1)] : empty;
}

const НаборСправочников& СправочникиПолные() { return tables().полные; }
const НаборСправочников& СправочникиКраткие() { return tables().краткие; }
const ОписанияЗакладок& ТекущиеЗакладки() { return tables().закладки; }
const ОписанияГраф& ТекущиеГрафы() { return tables().графы; }
const НаборПодсказок& ТекущиеПодсказки() { return tables().подсказки; }

// A set number out of range drops the records without a report.
void УстановитьХранимыеЗакладки(int набор, ОписанияЗакладок записи) {
    if (набор >= 1 && набор <= ЧислоНаборовОписаний)
        tables().хранимыеЗакладки[size_t(набор - 1)] = std::move(записи);
}

void УстановитьХранимыеГрафы(int набор, ОписанияГраф записи) {
    if (набор >= 1 && набор <= ЧислоНаборовОписаний)
        tables().хранимыеГрафы[size_t(набор - 1)] = std::move(записи);
}

void УстановитьХранимыеПодсказки(int набор, НаборПодсказок записи) {
    if (набор >= 1 && набор <= 2)
        tables().хранимыеПодсказки[size_t(набор - 1)] = std::move(записи);
}

void УстановитьСправочникиПолные(НаборСправочников записи) { tables().полные = std::move(записи); }
void УстановитьСправочникиКраткие(НаборСправочников записи) { tables().краткие = std::move(записи); }

// The index has to be rebuilt right after the exchange, since its numbers refer to the former
// records. The section starts still describe the former table until ВычислитьНачалаРазделов runs.
void УстановитьТекущиеЗакладки(ОписанияЗакладок записи) {
    tables().закладки = std::move(записи);
    indexFields();
}

void УстановитьТекущиеГрафы(ОписанияГраф записи) {
    tables().графы = std::move(записи);
    indexColumns();
}

void УстановитьТекущиеПодсказки(НаборПодсказок записи) {
    tables().подсказки = std::move(записи);
    indexHelp();
}
// No index step is needed here, as a classifier set carries its own name index with it.
void УстановитьТекущиеСправочники(НаборСправочников записи) { tables().справочники = std::move(записи); }

// Finds where each section's run of field records begins, then gives sections without records the
// start of the next section. It reads the current field table, so that table must be installed
// first.
void ВычислитьНачалаРазделов() {
    Tables& t = tables();
    auto& starts = t.началоРаздела;
    starts.fill(0);
    // -1 marks a section not found yet; 0 would not do, as it is a valid start.
    for (int s = 0; s < ЧислоРазделов; ++s)
        starts[size_t(s)] = -1;
    const QStringList& sections = t.закладки.ЗаклРаздел;
    QString previous;
    for (int d = 0; d < sections.size(); ++d) {
        const QString& key = sections.at(d);
        // Only the first record of a run is looked up. The records of a section must stand
        // together, as a second run of the same key would replace the start. Records with an empty
        // key at the very beginning are skipped, because a null QString equals an empty one.
        if (key == previous)
            continue;
        previous = key;
        for (int s = 0; s < ЧислоРазделов; ++s)
            if (РазделКлюч(s) == key) {
                starts[size_t(s)] = d;
                break;
            }
    }
    // The end mark must be set before the backward pass, which hands it to the last section when
    // that one has no records.
    starts[ЧислоРазделов] = int(sections.size());
    // Going backwards means the next start is already final. Starts 0, -1, -1, 7 become 0, 7, 7,
    // 7, so the two sections without records get the empty range from 7 to 6.
    for (int s = ЧислоРазделов - 1; s >= 0; --s)
        if (starts[size_t(s)] == -1)
            starts[size_t(s)] = starts[size_t(s + 1)];
}

void СделатьТекущимНаборОписаний(int набор) {
    // Works on a copy, so clearing the filters below leaves the stored set as it was.
    ОписанияГраф графы = ХранимыеГрафы(набор);
    if (набор == 1)
        for (QString& filter : графы.ГрафФильтрДокументов)
            filter.clear();
    графы.ГрафШиринаИсходная = графы.ГрафШирина;
    УстановитьТекущиеЗакладки(ХранимыеЗакладки(набор));
    УстановитьТекущиеГрафы(std::move(графы));
    // Must follow the installation of the new field table, from which it takes the section keys.
    ВычислитьНачалаРазделов();
}

void СделатьТекущимиСправочники(bool краткие) {
    УстановитьТекущиеСправочники(краткие ? СправочникиКраткие() : СправочникиПолные());
}

void СделатьТекущимНаборПодсказок(int набор) { УстановитьТекущиеПодсказки(ХранимыеПодсказки(набор)); }
