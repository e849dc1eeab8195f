#pragma once

#include <QString>

struct СканИзвлечения;

// The kinds of document the import command hands to an importer, by the root element.
enum class ВидИзвлечения {
    Украина,      // "UkrainianCadastralExchangeFile": ИмпортУкраина
    Стоимость,    // "Ground_Rating": ИмпортКадастровойСтоимости
    Старое,       // "Region_Cadastr..." with eDocument: ИмпортВыпискиГКН
    Второе,       // "Region_Cadastr..." without eDocument: ИмпортВыпискиГКННовый
    ЕГРН,         // the lower-case extract schemas: ИмпортВыпискиЕГРН
    ОКС,          // buildings: ИмпортОКС
    Выписка2015,  // every other root: ИмпортВыпискиГКН2015
};
inline constexpr int ЧислоВидовИзвлечения = 7;

// The recognition of a scanned document: its kind and the mode passed on (0 plan of
// territory, 1 extract, 2 passport for the "Region_Cadastr" roots; 0 otherwise), or the
// refusal message.
struct РаспознаниеИзвлечения {
    ВидИзвлечения вид = ВидИзвлечения::Выписка2015;
    int режим = 0;
    QString отказ;  // "" when accepted
};

// The root is compared as written (letter case and prefix count). For the three
// "Region_Cadastr" roots an "eDocument" child decides the generation: its Version must be
// the older value; without it the root's Version must be the newer one; anything else
// (" 08", "8", a missing Version) is refused.
РаспознаниеИзвлечения РаспознатьИзвлечение(const СканИзвлечения& скан);

extern const QString СообщениеВерсияСхемы;
