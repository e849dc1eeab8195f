/*
 * Brings the program's tables and the version window's view into line with the XML version already
 * chosen; the version itself is read here, not set. The switch replaces classifiers, work goals,
 * hints, address types and field descriptions in a fixed order, then lays the user's field sizes
 * over the new set. The outcome is kept in one shared State that the small getters read, among
 * them the field set number on which the availability rules depend. The window, if one is
 * installed, is told last, when the tables it may consult are in place.
 */
#include "model/GenerationSwitch.h"

#include "app/Globals.h"
#include "model/AddressTypes.h"
#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "model/TableSettings.h"
#include "model/XmlVersion.h"
#include "platform/Paths.h"

namespace {

struct State {
    ВидВерсииОкна вид;
    QStringList цели;
    // Set 1 stands until the first switch, and ПравилаДоступностиДействуют answers false for it.
    int набор = 1;
};

// Built on first use, so it does not depend on the order of static initialisation. The view and
// goal getters return references into it, so text seen through them changes with the next switch.
State& state() {
    static State s;
    return s;
}

const QString КлючЧастей = QStringLiteral("ОбразуемыеЧасти");

}  // namespace

// The position in this array is also the index of the menu tick. The captions must match the
// classifier's version texts exactly, or no item is ticked.
const std::array<QString, ПунктовМенюВерсий>& ПодписиМенюВерсий() {
    static const std::array<QString, ПунктовМенюВерсий> captions = {
        QStringLiteral("Версия 08"), QStringLiteral("Версия 06"), QStringLiteral("Версия 05"),
        QStringLiteral("Версия 04"), QStringLiteral("Версия 03"), QStringLiteral("Версия 02"),
    };
    return captions;
}

const QStringList& ЦелиРаботВерсии(int версияXML) {
    static const QStringList older = {
        QStringLiteral("образованием земельного участка путем объединения земельных участков с кадастровыми "
                       "номерами _"),
        QStringLiteral("образованием _ земельных участков путем раздела земельного участка с кадастровым номером _, "
                       "расположенного _"),
        QStringLiteral("образованием _ земельных участков путем перераспределения земельных участков с кадастровыми "
                       "номерами _"),
        QStringLiteral("исправлением ошибки в местоположении границ земельного участка с кадастровым номером _, "
                       "расположенного _"),
        QStringLiteral("образованием земельного участка путем выдела в счет доли (долей) в праве общей "
                       "собственности на земельный участок с кадастровым номером _, расположенный _"),
        QStringLiteral("образованием _ земельных участков путем выдела в счет доли (долей) в праве общей "
                       "собственности на земельный участок с кадастровым номером _, расположенный _"),
        QStringLiteral("образованием земельного участка (земельных участков) из состава единого землепользования с "
                       "кадастровым номером _"),
        QStringLiteral("образованием земельного участка из земель, находящихся в государственной или муниципальной "
                       "собственности, расположенного _"),
        QStringLiteral("образованием части (частей) земельного участка с кадастровым номером _, расположенного _"),
        QStringLiteral("уточнением местоположения границ и (или) площади земельного участка с кадастровым номером _, "
                       "расположенного _"),
        QStringLiteral("уточнением части (частей) с учетным номером _ земельного участка с кадастровым номером _, "
                       "расположенного _"),
    };
    // Has twelve entries against eleven: the redistribution with state or municipal land is
    // inserted at index 3, so the later goals move down by one. A goal's index therefore does not
    // carry over between the two lists.
    static const QStringList newer = {
        QStringLiteral("образованием земельного участка путем объединения земельных участков с кадастровыми "
                       "номерами _"),
        QStringLiteral("образованием _ земельных участков путем раздела земельного участка с кадастровым номером _"),
        QStringLiteral("образованием _ земельных участков путем перераспределения земельных участков с кадастровыми "
                       "номерами _"),
        QStringLiteral("образованием земельного участка путем перераспределения земельного участка с кадастровым "
                       "номером _ и земель, находящихся в государственной или муниципальной собственности"),
        QStringLiteral("исправлением ошибки в местоположении границ земельного участка с кадастровым номером _"),
        QStringLiteral("образованием земельного участка путем выдела в счет доли (долей) в праве общей "
                       "собственности на земельный участок с кадастровым номером _"),
        QStringLiteral("образованием _ земельных участков путем выдела в счет доли (долей) в праве общей "
                       "собственности на земельный участок с кадастровым номером _"),
        QStringLiteral("образованием земельного участка (земельных участков) из состава земельного участка, "
                       "представляющего собой единое землепользование с кадастровым номером _"),
        QStringLiteral("образованием земельного участка из земель, находящихся в государственной или муниципальной "
                       "собственности, расположенного _"),
        QStringLiteral("образованием части (частей) земельного участка с кадастровым номером _, расположенного _"),
        QStringLiteral("уточнением местоположения границ и (или) площади земельного участка с кадастровым номером _"),
        QStringLiteral("уточнением части (частей) с учетным номером _ земельного участка с кадастровым номером _"),
    };
    return версияXML >= 6 ? newer : older;
}

int КартинкаКнопкиВерсии(int версияXML) {
    switch (версияXML) {
    case 4: return 42;
    case 3: return 41;
    case 5: return 56;
    case 6: return 57;
    case 8: return 60;
    // Versions without a case of their own, such as 2 and 7, share this picture.
    default: return 40;
    }
}

// Gives two characters for a single digit, 8 becoming "08"; a version of 10 would become "010".
QString КодВерсии(int версияXML) { return QStringLiteral("0") + QString::number(версияXML); }

const ВидВерсииОкна& ТекущийВидВерсииОкна() { return state().вид; }
const QStringList& ЦелиРабот() { return state().цели; }
int НаборВИспользовании() { return state().набор; }

void ИзменитьВерсиюXML() { ИзменитьВерсиюXML(ПапкаПрограммы()); }

// Call it after the new version has been stored, since it takes the version from ВерсияXML(). An
// empty folder skips the user's field sizes and leaves those of the set.
void ИзменитьВерсиюXML(const QString& папкаПрограммы) {
    State& st = state();
    const int v = ВерсияXML();
    ВидВерсииОкна вид;

    // The tooltip, and the version text looked up in the classifiers that are current as
    // the switch begins (the short set of the builder has no "08": no item is then checked).
    вид.подсказкаКнопки = QStringLiteral("Изменить версию XML-схемы");
    const QString text = НайтиВКлассификатореТекст(КодВерсии(v), QStringLiteral("dVersion"));
    const auto& captions = ПодписиМенюВерсий();
    // Each tick is written, not just the matching one. If version 6 looks up as "Версия 06", index
    // 1 becomes true and the other five false.
    for (int i = ПунктовМенюВерсий - 1; i >= 0; --i)
        вид.отметкиМенюВерсий[size_t(i)] = !text.isEmpty() && captions[size_t(i)] == text;

    // Must stay below the lookup of the version text, which relies on the classifiers from before
    // the switch.
    СделатьТекущимиСправочники(v == 2);

    // The goals are stored apart from the view as well, so ЦелиРабот() already gives the new list
    // while the old view is still in place.
    st.цели = ЦелиРаботВерсии(v);
    УстановитьПовторяемостьРаздела(НомерРаздела(КлючЧастей), v < 6);
    СделатьТекущимНаборПодсказок(v < 6 ? 1 : 2);
    вид.пунктыМенюЦелей = st.цели;
    вид.картинкаКнопки = КартинкаКнопкиВерсии(v);

    ЗаполнитьТипыАдресаНовые(v);

    // Fresh copies of the set's field and column arrays (the document filter emptied for
    // set 1, the default widths a copy of the new widths) and the section starts.
    const int set = НаборОписанийВерсии(v);
    // Has to come before the user's sizes are applied, because the fresh arrays would overwrite
    // them.
    СделатьТекущимНаборОписаний(set);
    st.набор = set;

    // The user's field sizes of the generation; the default sizes stay the set's own.
    if (!папкаПрограммы.isEmpty())
        ПрименитьРазмерыПолей(Paths::join(папкаПрограммы, ИмяФайлаРазмеровПолей(v)));

    // The key is looked up again after the change of set, since an index from the former set could
    // name a different record.
    УстановитьlAuto(НомерЗакладки(QStringLiteral("МПАвтоФайл")));
    ВычислитьПервыеГрафы(true);

    // The view is filled in a local and stored whole, so ТекущийВидВерсииОкна() does not show a
    // half-built one. It is stored even when no window is installed, and can be read from there
    // later.
    st.вид = вид;
    if (ОкноВерсии* окно = Service<ОкноВерсии>::installed())
        окно->показатьВерсию(st.вид);
}
