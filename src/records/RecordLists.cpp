/*
 * Fills combos from numbered lists in a resource file and looks up the registry code belonging to
 * a list position. Entries and codes are separate blocks named by the same rule, so a position
 * means the same entry only while both blocks keep the same order.
 */
#include "records/RecordLists.h"

#include "app/ComboState.h"
#include "records/EngineerList.h"
#include "records/ResourceBlocks.h"

namespace {

const QString ФайлСписков = QStringLiteral(":/records/lists.txt");

// The block of a list or code table in its generation's form.
QString имяБлока(const QString& основа, int номер, int версияXML) {
    // List 2 under generation 2 gives "list2.short", and list 4 under generation 3 gives
    // "list4.long"; code tables get the same endings.
    QString имя = основа + QString::number(номер);
    if ((номер == 2 || номер == 3) && версияXML == 2)
        имя += QStringLiteral(".short");
    if (номер == 4 && версияXML == 3)
        имя += QStringLiteral(".long");
    return имя;
}

const QStringList& блок(const QString& имя) {
    // Static, because the function returns a reference that must outlive the call.
    static const QStringList пусто;
    const auto& блоки = БлокиРесурса(ФайлСписков);
    const auto found = блоки.constFind(имя);
    return found == блоки.constEnd() ? пусто : found.value();
}

}  // namespace

void ЗаполнитьСписок(СостояниеКомбо& комбо, int номер, bool сохранить, int фильтр, int версияXML,
                     СписокИнженеров* инженеры) {
    if (!сохранить)
        комбо.очистить();
    if (номер >= 0 && номер <= 7) {
        for (const QString& строка : блок(имяБлока(QStringLiteral("list"), номер, версияXML))) {
            const qsizetype tab = строка.indexOf(u'\t');
            // Without a tab the index is -1, so the whole line becomes both the text and the
            // source of the number.
            комбо.добавить(строка.left(tab), строка.mid(tab + 1).toInt());
        }
    } else if (номер == 177 && инженеры) {
        инженеры->загрузить(комбо, фильтр);
    }
}

int ЧислоПунктовСписка(int номер, int версияXML) {
    if (номер < 0 || номер > 7)
        return 0;
    return static_cast<int>(блок(имяБлока(QStringLiteral("list"), номер, версияXML)).size());
}

std::optional<QString> КодСписка(int строка, int вид, int позиция, int версияXML) {
    int номер = -1;
    if (строка == 0)
        номер = 2;
    else if (строка == 13 && (вид == 3 || вид == 6))
        номер = 3;
    else if (строка == 13 && (вид == 4 || вид == 7))
        номер = 4;
    if (номер < 0)
        return std::nullopt;
    const QStringList& коды = блок(имяБлока(QStringLiteral("codes"), номер, версияXML));
    if (позиция < 0 || позиция >= коды.size())
        return std::nullopt;
    return коды[позиция];
}
