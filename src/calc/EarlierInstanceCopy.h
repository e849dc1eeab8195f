#pragma once

class ПрогонРасчета;
enum class ИтогРасчета;

// ОУАдресЗемУч, ОУСведОбОгр, ИУСведенияОбОгр, УУСведенияОбОгр, ОбразЧастиСведенияОбОгр: the
// value and its structured companion copied from the nearest earlier instance of the same
// section whose companion is filled, after asking.
ИтогРасчета КопияИзПредыдущего(ПрогонРасчета& прогон);
