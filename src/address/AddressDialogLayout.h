#pragma once

#include <QString>

#include <array>

// Who opened the address dialog. It decides the owner marks of the captions and what
// confirming does in mode 0 (AddressConfirmation.h).
enum class ОткрывательАдреса {
    КнопкаОбзора,          // the main window's browse button of an older address field (mode 0)
    КомандаРедактирования, // the main window's edit command (modes 1, 2, 4)
    РедакторЗаписей,       // the structured record editor's "Адрес..." (mode 0)
    РедакторПоддокумента,  // the sub-document editor (modes 0, 1, 3, 4)
};

// What the dialog shows for a mode: the captions of the labels `Label1`(0..16), which of
// them and which controls are shown, and where the mode moves them (places in twips, as
// designed: 1 twip is 1/15 of a pixel at 96 dpi).
struct РазметкаАдреса {
    static constexpr int ЧислоПодписей = 17;
    std::array<QString, ЧислоПодписей> подписи;
    std::array<bool, ЧислоПодписей> подписьВидна{};
    QString заголовок;                // the window's caption
    bool chkRFВиден = false;          // generation 8
    bool txt3Виден = false;           // and enabled: modes 1 to 4
    bool noteВиден = true;            // not in mode 4
    int сдвигЛевойКолонки = 0;        // 360 at generation 8: left column, buttons, window
    int верхTxt1 = 1920, верхTxt2 = 2280, верхtxt3 = 2640;  // closed up under "Иное" in mode 4
    int ширинаОкна = 11085, высотаОкна = 4365;
};

// The layout of a showing. The owner marks ("! " before "Код КЛАДР:", "Регион:" and
// "Код ОКАТО:") are set at generation 4 when the main window opened the dialog; a caption
// carries "! " once at most. A classifier that is not open reads "не найден" in the caption,
// or "не открыт" when its file is there (empty, damaged or not a database).
РазметкаАдреса РазметкаДиалогаАдреса(int режим, int версияXML, ОткрывательАдреса открыватель,
                                      bool классификаторОткрыт, bool файлКлассификатораЕсть = false);

// Label indices that name their controls (as designed).
namespace ПодписиАдреса {
inline constexpr int Город = 0, Улица = 1, ОКАТО = 2, КЛАДР = 3, Корпус = 4, Строение = 5, Квартира = 6,
                     Примечание = 7, Индекс = 8, Регион = 9, Район = 10, НаселенныйПункт = 11, Дом = 12,
                     Сельсовет = 13, ГородскойРайон = 14, Иное = 15, ОКТМО = 16;
}
