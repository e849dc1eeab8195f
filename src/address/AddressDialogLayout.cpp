/*
 * Works out the look of the address dialog as a plain value: captions, what is visible, title and
 * positions. It starts from the layout common to all modes, then amends it by opener, mode and XML
 * version. Later steps overwrite earlier ones, so their order matters.
 */
#include "address/AddressDialogLayout.h"

namespace {

// Marks a caption once only: КЛАДР can be marked for XML version 4 and again for mode 1.
void отметить(QString& подпись) {
    if (!подпись.startsWith(QStringLiteral("! "))) подпись.prepend(QStringLiteral("! "));
}

}  // namespace

РазметкаАдреса РазметкаДиалогаАдреса(int режим, int версияXML, ОткрывательАдреса открыватель,
                                      bool классификаторОткрыт, bool файлКлассификатораЕсть) {
    using namespace ПодписиАдреса;
    РазметкаАдреса р;
    // The captions stand in the order of the indices in ПодписиАдреса, which the steps below use
    // to reach them.
    р.подписи = {QStringLiteral("Город:"),     QStringLiteral("Улица:"),     QStringLiteral("Код ОКАТО:"),
                 QStringLiteral("Код КЛАДР:"), QStringLiteral("Корпус:"),    QStringLiteral("Строение:"),
                 QStringLiteral("Квартира:"),  QStringLiteral("Неформализованное описание:"),
                 QStringLiteral("Почтовый индекс:"), QStringLiteral("Регион:"), QStringLiteral("Район:"),
                 QStringLiteral("Населенный пункт:"), QStringLiteral("Дом:"), QStringLiteral("Сельсовет:"),
                 QStringLiteral("Городской район:"), QStringLiteral("Иное:"), QStringLiteral("ОКТМО:")};
    р.подписьВидна.fill(true);
    р.подписьВидна[ОКТМО] = false;
    р.заголовок = классификаторОткрыт     ? QStringLiteral("Адрес")
                  : файлКлассификатораЕсть ? QStringLiteral("Адрес (классификатор не открыт)")
                                           : QStringLiteral("Адрес (классификатор не найден)");
    // An unknown mode, such as 7, is laid out as mode 0.
    if (режим < 0 || режим > 4) режим = 0;
    const bool главноеОкно = открыватель == ОткрывательАдреса::КнопкаОбзора ||
                             открыватель == ОткрывательАдреса::КомандаРедактирования;
    if (главноеОкно && версияXML == 4)
        for (int i : {КЛАДР, Регион, ОКАТО}) отметить(р.подписи[i]);
    if (режим == 1) {
        отметить(р.подписи[КЛАДР]);
        р.подписьВидна[ОКТМО] = true;
    }
    if (режим >= 1) {
        отметить(р.подписи[Регион]);
        р.txt3Виден = true;
        р.подписи[Город] = QStringLiteral("Муниципальное образование:");
        р.подписи[Иное] = QStringLiteral("Иное описание местоположения:");
    }
    // Whole captions are replaced, so a mark set earlier on ОКАТО disappears, while КЛАДР gets its
    // mark in the new text.
    if (режим == 3 || режим == 4) {
        р.подписи[ОКАТО] = QStringLiteral("ОКАТО:");
        р.подписи[КЛАДР] = QStringLiteral("! КЛАДР:");
        р.подписи[ОКТМО] = QStringLiteral("ОКТМО:");
        р.подписьВидна[ОКТМО] = true;
    }
    if (режим == 4) {
        р.noteВиден = false;
        р.подписьВидна[Примечание] = false;
        // Other: top 240, height 765; each box 285 high, 50 apart.
        р.верхTxt1 = 240 + 765 + 50;
        // The tops come to 1055, 1390 and 1725, each 335 below the last.
        р.верхTxt2 = р.верхTxt1 + 285 + 50;
        р.верхtxt3 = р.верхTxt2 + 285 + 50;
    }
    // The window grows by the same 360 that the left column moves down.
    if (версияXML == 8) {
        р.chkRFВиден = true;
        р.сдвигЛевойКолонки = 360;
        р.высотаОкна += 360;
    }
    return р;
}
