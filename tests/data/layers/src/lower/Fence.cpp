// A logic file whose state hides behind spellings a reading of plain declarations passes: a
// structured binding kept at namespace scope and in a function, a pointer to constant text that a
// function sets again, and a pointer to a function. The constants spelt alike beside them (a
// constant binding, a constant pointer, a table of constant pointers, a constant pointer to a
// function, a constant map of pointers) are no state.
#include <map>
#include <utility>

namespace lower {

static auto [пространствоА, пространствоБ] = std::pair{1, 2};
const auto [kПривязкаА, kПривязкаБ] = std::pair{3, 4};

int счет() {
    static auto [функцияА, функцияБ] = std::pair{5, 6};
    return ++функцияА + функцияБ;
}

const char* текущееИмя = "начало";
const char* const kИмя = "постоянное";
static const char* const kИмена[] = {"а", "б"};
const std::map<int, const char*> kТаблица = {{1, "один"}};

void назвать(const char* name) { текущееИмя = name; }

int (*обработчик)(int) = nullptr;
int (*const kОбработчик)(int) = nullptr;
int (*объявленнаяФункция(int))(int);

}  // namespace lower
