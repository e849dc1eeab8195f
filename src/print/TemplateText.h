#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>

class PlanDescriptions;
class PlanDocument;
class TextGrid;

// The template texts of the engineer's conclusion: a template puts the plan's current data
// into text. Three constructs are read at the top level of a template:
//   <name>        the value of a field in the first existing instance of its section, or the
//                 cell of a table column in data row 1 (trailing digits of the name are
//                 dropped, so <ОУАдрес2> names ОУАдрес);
//   [ text ]      the text once for every instance: pass p takes the p-th existing instance
//                 of every repeatable section named in it (one block may hold one block);
//   { text }      the text once for every data row of one table, its column labels replaced
//                 by that row's cells.
// Every other character is copied; a "]" that closes no block is dropped. Failures are
// written into the result at the place of the construct; an unbalanced "[" ends the
// expansion. The plan is read, never changed.

// A piece of a table text: literal text, or the cell of column `графа` of table `таблица`.
struct ЧастьТаблицыШаблона {
    QString текст;
    QString таблица;
    QString графа;
    bool ячейка = false;
};

// A piece of a block's marker form: literal text (the result of a nested block included,
// so "#", "$" and "@@" in values and in the template's own text stay text), a field or
// column label, or a table text.
struct ЧастьБлокаШаблона {
    enum class Вид { Текст, Метка, Таблица };
    Вид вид = Вид::Текст;
    QString текст;  // the literal text, or the label's name
    QList<ЧастьТаблицыШаблона> таблица;
};

// The marker form that the pre-pass makes of a block's inside.
struct ФормаБлокаШаблона {
    QList<ЧастьБлокаШаблона> части;
    // The form written with the marks "#name#", "#$table text$#" and "@@table/column@@".
    QString текст() const;
};

class ШаблонТекста {
public:
    ШаблонТекста(const PlanDocument& план, PlanDescriptions& описания);

    // `РазвернутьШаблон`: the template expanded from `начало` (1 = its first character).
    QString РазвернутьШаблон(int начало, const QString& шаблон);
    // `РазвернутьБлокШаблона`: the marker form of the text from `начало` on.
    ФормаБлокаШаблона РазвернутьБлокШаблона(int начало, const QString& текст);
    // `ПрочитатьМетку`: the name of the label whose "<" stands at `позиция` (1-based), up to
    // the next ">" or the end of the text, without its trailing digits; sets КонецМетки.
    QString ПрочитатьМетку(int позиция, const QString& текст);
    // The position (1-based) of the last character of the label read last.
    int КонецМетки = 0;

    // The message of an unbalanced "[".
    static const QString НеверныеСкобки;

private:
    struct Ссылка {
        int поле = -1;     // field record of a field label, or of the table of a column label
        int графа = -1;    // column record of a column label
        int раздел = -1;   // the section of the field or the table
        QString ключРаздела;
    };

    QString меткаВПределах(const QString& текст, int i, int конец, int& дальше);
    Ссылка найти(const QString& имя);
    Ссылка таблица(const QString& ключТаблицы);
    QList<int> экземпляры(int раздел) const;
    int первый(int раздел) const;
    int выбрать(int раздел, int проход) const;
    QString значениеПоля(int поле, int экземпляр) const;
    const TextGrid* сетка(int поле, int экземпляр) const;
    QString значениеВерхнее(const QString& имя);
    QString таблицаВерхняя(const QString& текст, int от, int до);
    QString проходы(const ФормаБлокаШаблона& форма, bool вложенный);
    QString строкиТаблицы(const QList<ЧастьТаблицыШаблона>& части, const TextGrid& сетка);
    ФормаБлокаШаблона предпроход(const QString& текст, int от);
    // The end of the block whose "[" stands at i (0-based), or nothing when the "[" and "]"
    // after it do not balance up to the end of the text.
    static std::optional<int> конецБлока(const QString& текст, int i, const QList<int>& открытых,
                                         const QList<int>& закрытых);

    const PlanDocument& m_план;
    PlanDescriptions& m_описания;
    QHash<QString, int> m_поля;
    QHash<QString, int> m_графы;  // the first column record of every key
    // The existing instances of each section, read once per expansion (the plan does not
    // change while a template is expanded).
    mutable std::array<std::optional<QList<int>>, 21> m_экземпляры;
};
