#pragma once

class ПрогонРасчета;
enum class ИтогРасчета;

// УУСмежные: the adjacent plots of a refined plot, copied from its boundary parts (УУГраницы):
// "from-to" and the cadastral numbers of each side.
ИтогРасчета СмежныеУточняемого(ПрогонРасчета& прогон);

// ОУСведСмеж: the check of a formed plot's adjacent plots against its point table: the rows that
// name points the plot does not have (left from the parent after a division) are said, row by
// row; nothing is changed.
ИтогРасчета СмежныеОбразуемого(ПрогонРасчета& прогон);
