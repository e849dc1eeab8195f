/*
 * Resets the state shared by one import run, turns its flags into an outcome and reads the entries
 * of the choice strings.
 */
#include "extractimport/run/ImportRun.h"

#include "app/NumberText.h"
#include "extractimport/run/ZoneChoice.h"
#include "import/DefaultStylesOpener.h"
#include "import/ImportOptionsForm.h"

// The choice fields, dialog inputs and outputs, and Параметры keep their values here.
void ImportRun::начать() {
    ИмпортНеВыполнен = false;
    ИмпортДобавитьДокумент = false;
    ИмпортОтменен = false;
    ИмпортПрерван = false;
    ИмпортДиалогПоказан = false;
    ИмпортЧислоТочек = 0;
    ИмпортЧислоЗаписей = 0;
    ИмпортНомерЧастиЗаписан = false;
    Замечания.clear();
}

void ImportRun::начатьВыбор() {
    ИмпортСтрокаВыбора.clear();
    ИмпортВыбранОдин = false;
    ИмпортЧастиПредложены = false;
    ИмпортВыборЧастей = false;
}

// A stop wins over the other flags: a run cancelled after something came in is still Отменен.
ИтогИмпорта ImportRun::итог() const {
    if (ИмпортОтменен || ИмпортПрерван)
        return ИтогИмпорта::Отменен;
    if (ИмпортНеВыполнен || !ИмпортДобавитьДокумент)
        return ИтогИмпорта::НеВыполнен;
    return ИтогИмпорта::Выполнен;
}

QStringList ЭлементыСписка(const QString& список) {
    QStringList части = список.split(QStringLiteral("/*/"));
    части.removeFirst();
    return части;
}

// The leading "0" makes an empty entry 0, while "12" is read as "012", that is 12.
int ИндексЭлемента(const QString& элемент) { return static_cast<int>(ЧислоТекста(u'0' + элемент)); }

ДиалогиВыбораЗон& ОкноИмпорта::диалогиЗон() { return недоступныеДиалогиЗон(); }
ДиалогПараметровВставки& ОкноИмпорта::диалогПараметров() { return недоступныйДиалогПараметров(); }
ДиалогСтилейПоУмолчанию& ОкноИмпорта::диалогСтилей() { return недоступныйДиалогСтилей(); }
