#pragma once

class ПрогонРасчета;
class TextGrid;
enum class ИтогРасчета;

// УУДоступ: the new contours of the refined plots that go into the electronic document.
ИтогРасчета НовыеКонтурыУточняемых(ПрогонРасчета& прогон);
// УУТочкиКонтуры: the contours of the refined plot, with their account numbers on request.
ИтогРасчета КонтурыИзТочек(ПрогонРасчета& прогон);

// КонтурВСписке: no row of contour index j (of the contours read last) has a value in the
// column or the next one ("" and "-" count as none).
bool КонтурВСписке(const ПрогонРасчета& прогон, int j, const TextGrid& grid, int column);
