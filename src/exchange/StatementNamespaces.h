#pragma once

#include <QString>

#include <array>

// `ПространстваИменЗаявления`: the thirteen namespace prefixes of the newer statement format
// with the registry's namespace names, in the order they are declared.
struct ПространствоИменЗаявления {
    const char* префикс;
    const char* имя;
};
extern const std::array<ПространствоИменЗаявления, 13> ПространстваИменЗаявления;

// The mode value of the statement schema under which the namespaces are completed.
constexpr int РежимПространствЗаявления = 77;

// `ДобавитьПространстваИменЗаявления`: with `режим` 77, every placeholder declaration
// (xmlns:P="P") is removed, and every prefix the text uses ("P:") that has no real declaration
// yet gets it at the end of the root element's start tag (after its attributes, before "/>",
// past an XML declaration), in table order. Any other mode leaves the text alone; a text
// without a complete root start tag gets no declaration.
void ДобавитьПространстваИменЗаявления(QString& текст, int режим);
