// A logic file that keeps state for the whole run: a variable at namespace scope and a static one
// in a function. The constants, the declaration and the function beside them are no state.
#include <QString>

extern int объявлена;
const QString kПостоянная = QStringLiteral("x");
constexpr int kЧисло = 3;
static const int kТоже = 4;

namespace {

int счетчик = 0;

}  // namespace

QString& запомненное() {
    static QString текст;
    static const QString образец = QStringLiteral("y");
    return текст;
}

int следующий() { return ++счетчик + kЧисло + kТоже; }
