#pragma once

#include <QString>

// The side files next to the program are named by generation group: generations 2 and
// 3 share the plain name, generation 4 has its own, and 5, 6 and 8 share the name of 5.
enum class БоковойФайл {
    НастройкиТаблиц,     // ini.txt, ini_04.txt, ini_05.txt: field sizes and column widths
    Списки,              // list.txt, list04.txt, list05.txt: the field value lists
    СпискиТаблиц,        // listt.txt, listt04.txt, listt05.txt: the table column lists
    ТаблицыПоУмолчанию,  // tabl.txt, tabl04.txt, tabl05.txt: default rows of a new plan
};

// The file name (no folder) of the side file for a schema generation.
QString ИмяБоковогоФайла(БоковойФайл kind, int версияXML);
// The name of the copy kept by the writer before it replaces the file: "_bak" in front
// of ".txt" ("ini_bak.txt", "list05_bak.txt").
QString ИмяКопииБоковогоФайла(БоковойФайл kind, int версияXML);

// The side file's path in the program folder.
QString ПутьБоковогоФайла(БоковойФайл kind, int версияXML);
// What a writer does before it replaces a side file: the file, when there is one, copied
// over its copy (ИмяКопииБоковогоФайла). Returns the file's path.
QString СохранитьКопиюБоковогоФайла(БоковойФайл kind, int версияXML);
