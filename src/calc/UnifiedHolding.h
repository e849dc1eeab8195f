#pragma once

class ПрогонРасчета;
enum class ИтогРасчета;

// УУВключЕЗНовые: the new separate and conditional plots of a unified land holding from the
// refined plot's point table, one row per plot with its kind, area, admissible error and, from
// generation 5 on, the cadastral quarter of its designation.
ИтогРасчета НовыеУчасткиЕЗ(ПрогонРасчета& прогон);
