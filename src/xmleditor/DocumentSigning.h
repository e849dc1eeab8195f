#pragma once

#include <QString>

#include "platform/Service.h"

// The signing of an electronic document that the XML text editor asks for ("Подписать
// электронный документ"): the signing of the plan's package, with the path of the saved
// document. Until the program has it, the editor's command says so in one line.
class ПодписаниеДокумента {
public:
    virtual ~ПодписаниеДокумента() = default;
    virtual void Подписать(const QString& путьДокумента) = 0;
};

// The signing installed in Service<ПодписаниеДокумента>; nullptr while there is none.
inline ПодписаниеДокумента* подписаниеДокумента() { return Service<ПодписаниеДокумента>::installed(); }
