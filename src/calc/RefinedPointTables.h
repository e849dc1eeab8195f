#pragma once

class ПрогонРасчета;
enum class ИтогРасчета;

// УУТочки, ОЧГраницыЧасти, УУУГраницыЧасти, ИУГраницыЧасти (existing and refined points): a
// selected block with an empty designation is numbered; otherwise one question offers the
// ordering of existing and refined points (or the transfer of one pair into the other), the
// copy of coordinates from another table, or the filling of missing designations.
ИтогРасчета ТочкиСУточнением(ПрогонРасчета& прогон);
