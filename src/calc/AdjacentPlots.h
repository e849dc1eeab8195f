#pragma once

class ПрогонРасчета;
enum class ИтогРасчета;

// УУСмежные: the adjacent plots of a refined plot, copied from its boundary parts (УУГраницы):
// "from-to" and the cadastral numbers of each side.
ИтогРасчета СмежныеУточняемого(ПрогонРасчета& прогон);
