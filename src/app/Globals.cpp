/*
 * Supplies the version numbers fixed by the build and their dotted text form.
 */
#include "app/Globals.h"

НомерВерсии ВерсияПрограммы() { return {TESSERA_VERSION_MAJOR, TESSERA_VERSION_MINOR, TESSERA_VERSION_PATCH}; }

QString ТекстВерсииПрограммы() {
    const НомерВерсии v = ВерсияПрограммы();
    return QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision);
}
