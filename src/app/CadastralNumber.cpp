/*
 * Classifies a cadastral number by counting its colons, then checks the length and digits of its
 * groups. The expected kind is a starting guess that the colon count may replace. A part after "/"
 * is cut off first, so that the number before it is checked by itself, and is put back trimmed
 * before returning.
 */
#include <QStringList>

#include "app/CadastralNumber.h"

#include "app/TextHelpers.h"

namespace {

bool длинаВерна(int группа, qsizetype длина) {
    switch (группа) {
    case 0:
    case 1: return длина == 2;
    case 2: return длина == 6 || длина == 7;
    case 3:
    case 4: return длина >= 1;
    default: return false;  // a sixth group has no length of its own
    }
}

}  // namespace

QString ВидКадастровогоНомера(QString& текст, short вид) {
    QString результат = QString::number(вид);
    if (!текст.contains(u':')) return QStringLiteral("-1");
    if (текст.count(u':') == 1 && СимволыКадНомера(текст.left(текст.indexOf(u':') + 1)) == u":")
        return QStringLiteral("3");  // a designation such as ":ЗУ1"

    QString часть;
    bool естьЧасть = false;
    if (const qsizetype косая = текст.indexOf(u'/'); косая >= 0) {
        часть = текст.mid(косая + 1);
        текст = текст.left(косая);
        // With the part cut off, what remains of a kind 5 text is a plot number, so it is checked
        // as kind 2.
        if (вид == 5) вид = 2;
        естьЧасть = true;
    }
    const auto вернутьЧасть = [&] { текст += u'/' + ОбрезатьПробелы(часть); };

    const int двоеточий = static_cast<int>(текст.count(u':'));
    // Kinds 0 to 3 need one colon more than their number, kinds 4 and 5 exactly their number.
    // "50:20:0010203" asked for as kind 2 has 2 colons instead of 3 and becomes kind 1.
    const int ожидается = вид <= 3 ? вид + 1 : вид;
    if (двоеточий != ожидается) {
        вид = static_cast<short>(двоеточий - 1);
        результат = QString::number(вид);
    }
    const QStringList группы = текст.split(u':');

    int обозначение = -1;  // the group that holds a designation rather than digits
    if (вид == 2 && группы.size() > 3 && группы[3].left(2).toLower() == u"зу" &&
        !СимволыКадНомера(группы[3].mid(2)).isEmpty()) {
        результат = QStringLiteral("3");
        вид = 3;
        обозначение = 3;
    }

    // The index of the last group to check: 3 for kind 2, whose four groups are 0 to 3.
    const int последняя = вид <= 2 ? вид + 1 : вид;
    for (int g = 0; g <= последняя && g < группы.size(); ++g) {
        if (!длинаВерна(g, группы[g].size())) {
            if (естьЧасть) {
                вернутьЧасть();
                return QStringLiteral("51");
            }
            // A text already found not to be a number stays so: "-1" says more than "-11".
            return результат == u"-1" ? результат : результат + u'1';
        }
        // The loop goes on after a non-digit group, so a later wrong length meets "-1" and leaves
        // it unchanged.
        if (g <= 3 && g != обозначение && ОставитьЦифры(группы[g], 0) != группы[g])
            результат = QStringLiteral("-1");
    }
    if (естьЧасть) {
        вернутьЧасть();
        результат = ОбрезатьПробелы(часть).isEmpty() ? QStringLiteral("51") : QStringLiteral("5");
    }
    return результат;
}

QString ВидКадастровогоНомера(QString&& текст, short вид) {
    // A named rvalue reference is an lvalue, so this calls the other overload and not itself; the
    // rewritten text is dropped with the temporary.
    return ВидКадастровогоНомера(текст, вид);
}
