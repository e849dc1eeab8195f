/*
 * Turns a typed start number into a usable int and holds the one shared set of default styles.
 */
#include <cmath>
#include <limits>

#include "geometry/InsertOptions.h"

#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "plan/GridHelpers.h"

int НачальныйНомерИзТекста(const QString& text) {
    const double value = ОкруглитьКЧетному(ЧислоЦеликом(text).value_or(0), 0);
    // Written as a negation so that NaN also falls back to 1.
    if (!(value >= 1))
        return 1;
    // Clamped before the cast, because converting an out-of-range double to int is undefined.
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

СтилиТочекПоУмолчанию& стилиТочекПоУмолчанию() {
    static СтилиТочекПоУмолчанию styles;
    return styles;
}
