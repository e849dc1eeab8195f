#pragma once

#include <QString>

class ПрогонРасчета;
enum class ИтогРасчета;

// The estimate of the discrepancy P - Pкад of a refined plot (УУПлощадьРасхождение) from the
// first lines of its two area fields.
ИтогРасчета РасхождениеПлощади(ПрогонРасчета& прогон);

// ОценкаРасхождения over the two area texts: the label before the first ")" of P's first line,
// a blank, the difference of the whole numbers the first lines begin with, and the unit text.
QString ТекстРасхождения(const QString& P, const QString& Pкад, bool единицы);
