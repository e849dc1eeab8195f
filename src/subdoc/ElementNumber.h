#pragma once

// Element numbers of the sub-document editor: n = (instance − 1) × 1000 + description index,
// instances 1 to 300. The controls of element n lie in the control arrays numbered
// Int(n / 30000) + 1 at the index n mod 30000.
namespace НомерЭлементаПоддокумента {

constexpr int ЗаписейВЭкземпляре = 1000;
constexpr int ЭлементовВМассиве = 30000;
constexpr int ЭкземпляровНаибольшее = 300;

constexpr int номер(int экземпляр, int запись) { return (экземпляр - 1) * ЗаписейВЭкземпляре + запись; }
constexpr int запись(int n) { return n % ЗаписейВЭкземпляре; }
constexpr int экземпляр(int n) { return n / ЗаписейВЭкземпляре + 1; }
constexpr int массив(int n) { return n / ЭлементовВМассиве + 1; }
constexpr int индекс(int n) { return n - (массив(n) - 1) * ЭлементовВМассиве; }

}  // namespace НомерЭлементаПоддокумента
