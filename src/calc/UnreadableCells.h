#pragma once

// The cells a calculation cannot read: ЧитаемаяТаблица, ЧислаТаблицЧитаются.

#include <QList>
#include <QString>

class ПрогонРасчета;

// A table a calculation reads: its field's description index, the element number of its grid and,
// where the tables of several section instances are read, the tab that holds it ("Образуемые (2)").
struct ЧитаемаяТаблица {
    int поле = -1;
    int элемент = -1;
    QString вкладка;
};

// Whether the tables hold no text their number columns refuse (typing refuses it; an older plan or
// another program may have stored it) and no point that leaves a coordinate empty: such a text is
// never read to its leading digits nor joined into another number, an empty coordinate never read
// as 0. Else a message names every such cell (the first ten: the tab, the table, the row, the
// column and why), the status says «Расчет не выполнен.» and the calculation must not run. `где`
// says where the message looks: «в таблицах раздела».
bool ЧислаТаблицЧитаются(ПрогонРасчета& прогон, const QList<ЧитаемаяТаблица>& таблицы, const QString& где);
