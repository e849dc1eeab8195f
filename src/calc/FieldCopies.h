#pragma once

#include <QString>

class ПрогонРасчета;
enum class ИтогРасчета;

// Text fields filled from other fields of the plan or from the file system.

// ЗИСРО (generation 8): the engineer's self-regulating organisation from the title sheet.
ИтогРасчета СведенияОСРО(ПрогонРасчета& прогон);
// АктСогласКН, АктСогласПлощ: the number or area of a formed or refined plot the user chooses.
ИтогРасчета НомерИлиПлощадьАкта(ПрогонРасчета& прогон);
// СхКПТНаим: the approving document's name from the document kind and the authors.
ИтогРасчета НаименованиеСхемы(ПрогонРасчета& прогон);
// ПутьККладр: the path of the address classifier database found on the computer.
ИтогРасчета ПутьКлассификатора(ПрогонРасчета& прогон);

// ОрганизацияСхемыКПТ: the kind, a line break, and the authors joined by ", ".
QString ОрганизацияСхемыКПТ(ПрогонРасчета& прогон);
// The database file the address classifier is looked for at, "" when there is none.
QString НайтиКлассификаторАдресов();
