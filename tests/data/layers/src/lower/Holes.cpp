// A logic file whose state hides where a reading of one name a declaration misses it: a static
// local of a lambda that initialises a constant at namespace scope and one in a class, a
// declaration of two names, and a Q_APPLICATION_STATIC. The constants of one declaration beside
// them are no state.
#include <QtCore/qapplicationstatic.h>
#include <QString>

namespace lower {

const int kИзЛямбды = [] {
    static int вЛямбде = 0;
    return ++вЛямбде;
}();

struct Счетчики {
    static inline const int kЧлен = [] {
        static int вЧлене = 0;
        return вЧлене;
    }();
};

static int первый, второй;
const int kПостоянныйА = 1, kПостоянныйБ = 2;

}  // namespace lower

Q_APPLICATION_STATIC(QString, общаяСтрока)
