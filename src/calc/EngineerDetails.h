#pragma once

class ПрогонРасчета;
enum class ИтогРасчета;

// The sender's details of the XML settings (XMLОргОтправителя .. XMLТелефон) and the notice's
// details of the engineer (ИзвещениеФИО .. ИСНИЛС) copied from the title sheet: every field of
// the group, or the current one alone.
ИтогРасчета ДанныеИнженера(ПрогонРасчета& прогон);
