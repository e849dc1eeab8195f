// A logic file whose state hides from a reading line by line: a variable indented in its
// namespace, a Q_GLOBAL_STATIC and a per-thread cache in a function. The constants, the member
// function's qualifiers and the lambda's local beside them are no state.
#include <QGlobalStatic>
#include <QHash>
#include <QString>

namespace lower {
    int отложенный = 0;
    const int kОтложенный = 1;
    char* const kУказатель = nullptr;
}  // namespace lower

Q_GLOBAL_STATIC(QHash<int, QString>, кэшИмен)

struct Собранный {
    Собранный(Собранный&&) noexcept;
    static const int kЕмкость = 8;
};
Собранный::Собранный(Собранный&&) noexcept = default;

int посчитать(int число) {
    thread_local int последнееЧисло = 0;
    auto прибавить = [](int a) { int сумма = a; return сумма + 1; };
    return прибавить(последнееЧисло += число);
}
