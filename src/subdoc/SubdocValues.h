#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <memory>

#include "plan/TextGrid.h"

class ОписаниеПоддокумента;

// The values of one open sub-document, by element number as in the plan: the text of a
// text, list or date field (dates as "ДД.ММ.ГГГГ"), "1" or "0" for a check box, the XML of
// a nested sub-document, and a text grid for a table (row 0 captions, column 0 row numbers,
// grid column c showing the table's column record first + c − 1).
class ЗначенияПоддокумента {
public:
    ЗначенияПоддокумента() = default;
    ЗначенияПоддокумента(const ЗначенияПоддокумента& other);
    ЗначенияПоддокумента& operator=(const ЗначенияПоддокумента& other);

    // Empty values for every field of the description and a grid of one empty data row for
    // every table, with a column per column record and the captions in row 0.
    static ЗначенияПоддокумента дляОписания(const ОписаниеПоддокумента& описание);

    QString значение(int n) const { return m_значения.value(n); }
    void установить(int n, const QString& текст) { m_значения.insert(n, текст); }
    bool отмечено(int n) const { return значение(n) == u"1"; }

    TextGrid* таблица(int n);
    const TextGrid* таблица(int n) const;
    TextGrid& создатьТаблицу(int n, int rows, int cols);

    // Fields whose control is locked (the request fields switched by the delivery rule).
    QSet<int> заблокированные;
    // Fields and tables whose control is disabled (the choice-dependent availability).
    QSet<int> недоступные;
    bool доступно(int n) const { return !недоступные.contains(n); }
    // The ticked item of the declarant menu (ОПФ1 or Точки1), counted from 0; -1 none.
    int выборЗаявителя = 0;
    // Fields the user edited since the open (the window records them): a password field is
    // stored only when edited, as the open leaves it empty.
    QSet<int> изменённые;
    // NoSaveM: the sub-document holds changes not yet saved.
    bool изменен = false;
    // Codes of the stored text that the program's classifiers lack (a newer list of the
    // registry): shown as they stand, accepted by the checks and written back unchanged.
    QSet<QString> кодыВнеСписка;

private:
    QHash<int, QString> m_значения;
    QHash<int, std::shared_ptr<TextGrid>> m_таблицы;
};
