#pragma once

// A field of the plan is addressed by its element number: (instance - 1) * 1000 +
// description index. Instances run from 1 to 300 and description indexes from 0 to 999,
// so element numbers run from 0 to 299999; -1 stands for "no element".
constexpr int ЭлементовВЭкземпляре = 1000;
constexpr int НетЭлемента = -1;

constexpr int НомерЭлемента(int instance, int descriptionIndex) {
    return (instance - 1) * ЭлементовВЭкземпляре + descriptionIndex;
}
// The description index of an element number (n mod 1000).
constexpr int ИндексОписания(int n) { return n % ЭлементовВЭкземпляре; }
// The instance of an element number (n \ 1000 + 1).
constexpr int ЭкземплярЭлемента(int n) { return n / ЭлементовВЭкземпляре + 1; }
