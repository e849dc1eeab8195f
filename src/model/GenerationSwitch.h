#pragma once

#include <QString>
#include <QStringList>

#include <array>

#include "platform/Service.h"

// The schema generation switch (ИзменитьВерсиюXML): makes the description of the
// generation held in ВерсияXML current and brings into line what depends on it.
//
// What it makes current, by ВерсияXML (v):
//   field and column set   4 -> 2, 5 -> 3, 6 -> 4, 8 -> 5, any other value -> 1
//   help texts             set 1 below 6, set 2 otherwise
//   classifiers            the short set for 2, the full set otherwise
//   purpose phrases        11 below 6, 12 otherwise (ЦелиРабот)
//   ОбразуемыеЧасти        repeatable below 6, not from 6 on
//   toolbar picture        4 -> 42, 3 -> 41, 5 -> 56, 6 -> 57, 8 -> 60, any other -> 40
//   field sizes            "ini_04.txt" for 4, "ini_05.txt" from 5 on, "ini.txt" otherwise
//   address type lists     those of generation 2 for 2, the later ones otherwise
// So generation 7 (which a plan file may name) gets field set 1 with help set 2, the full
// classifiers, 12 phrases, no repetition, picture 40 and the sizes of "ini_05.txt".
//
// The switch neither rebuilds the editor nor touches the open plan's values, and leaves the
// column widths at the set's built-in values (the editor reset applies the user's widths).
// The caller sets ВерсияXML first. The switch reports nothing and runs to its end.
void ИзменитьВерсиюXML();

// The same with the program folder in which the table-settings files are looked for.
void ИзменитьВерсиюXML(const QString& папкаПрограммы);

// --- What the main window shows of the generation ------------------------------------------

// Captions of the items of the version menu (Версия1), item 0 first: "Версия 08",
// "Версия 06", "Версия 05", "Версия 04", "Версия 03", "Версия 02". Item k stands for the
// generation 7 - k, where 7 means 8.
constexpr int ПунктовМенюВерсий = 6;
const std::array<QString, ПунктовМенюВерсий>& ПодписиМенюВерсий();

// The state of the main window's generation controls as the switch last left it.
struct ВидВерсииОкна {
    // Tooltip of the toolbar button "keyChange".
    QString подсказкаКнопки;
    // Picture of that button: a number of the toolbar's image list.
    int картинкаКнопки = 40;
    // Check marks of the items of Версия1, item 0 first.
    std::array<bool, ПунктовМенюВерсий> отметкиМенюВерсий{};
    // The visible items of the pop-up menu КРНаименование1, item 0 first: the phrases of
    // ЦелиРабот; items beyond them are hidden.
    QStringList пунктыМенюЦелей;

    bool operator==(const ВидВерсииОкна&) const = default;
};
const ВидВерсииОкна& ТекущийВидВерсииОкна();

// The window that shows the generation controls (the toolbar button, the version menu and
// the phrase menu) implements this; every switch tells the one in Service<ОкноВерсии> (none:
// the switch shows nothing) what to show. Whoever installs a window tells it the present
// state (ТекущийВидВерсииОкна) at once.
class ОкноВерсии {
public:
    virtual ~ОкноВерсии() = default;
    virtual void показатьВерсию(const ВидВерсииОкна& вид) = 0;
};

// ЦелиРабот: the phrases for the purpose of the cadastral works of the current generation,
// indexed from 0; "_" marks a place the engineer fills in.
const QStringList& ЦелиРабот();
// The phrases of a generation: 11 below 6, 12 otherwise.
const QStringList& ЦелиРаботВерсии(int версияXML);

// The picture of the toolbar button "keyChange" for a generation.
int КартинкаКнопкиВерсии(int версияXML);

// The generation code of the classifier "dVersion": "0" followed by the digits of the
// generation ("08" for 8, "07" for 7).
QString КодВерсии(int версияXML);

// The field set that the switch last made current (1 to 5); 1 before the first switch, as
// the builder leaves set 1 current.
// ОпределитьВерсиюСхемы may change ВерсияXML without a switch, so the set in use is not
// always НаборОписанийВерсии(ВерсияXML()).
int НаборВИспользовании();
