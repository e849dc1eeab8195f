#include "import/ImportOptionsForm.h"

#include "app/Globals.h"
#include "app/NumberText.h"
#include "geometry/InsertOptions.h"
#include "geometry/PointRegistry.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"

namespace {

class НетДиалогаПараметров final : public ДиалогПараметровВставки {
public:
    bool Показать(const ТаблицыПлана&, const ПоказПараметровВставки&, ПараметрыВставки&) override {
        prompter().message(QStringLiteral("Окно параметров вставки пока недоступно."), MessageButtons::Ok,
                           MessageIcon::Warning, НазваниеПрограммы);
        return false;
    }
};

}  // namespace

void ФормаПараметровВставки::Загрузить(const ПараметрыВставки& options, const ТаблицыПлана& plan,
                                       const ПоказПараметровВставки& показ) {
    Загрузить(options, НомерТочкиБольш(plan), показ);
}

void ФормаПараметровВставки::Загрузить(const ПараметрыВставки& options, int следующийНомер,
                                       const ПоказПараметровВставки& показ) {
    m_показ = показ;
    // For the Ukrainian exchange file the three order boxes show unticked and keep the options.
    СевероЗапад = !показ.УкраинаИдет && options.ИмпортОтСевероЗапада;
    ПоЧасовой = !показ.УкраинаИдет && options.ИмпортПоЧасовой;
    ПоменятьXY = !показ.УкраинаИдет && options.ИмпортПоменятьXY;
    БезСовпадающих = options.ИмпортБезСовпадающихТочек;
    // Out-of-range values are pulled to the nearest end, so 5 becomes 2 and -1 becomes 0.
    Нумерация = qBound(0, options.ИмпортНумерация, 2);
    НачальныйНомер = QString::number(qMax(1, следующийНомер));
    СТекущейСтроки = options.ИмпортСТекущейСтроки;
    Уточненные = options.ИмпортУточненные;
    ПрефиксН = qBound(0, options.ИмпортПрефиксН, 2);
    ПустаяСтрока = options.ИмпортПустаяСтрока;
    // The option set's own ИмпортОдинНомер is not consulted here. Text that is no whole number
    // leaves the box unticked, as "0" does; another number, even "-1", ticks it.
    const QString stored = SettingsStore::value(QStringLiteral("User"), КлючОдинНомер);
    bool number = false;
    const int value = stored.trimmed().toInt(&number);
    ОдинНомер = number && value != 0;
}

void ФормаПараметровВставки::OK(ПараметрыВставки& options) const {
    // For the Ukrainian file the boxes were forced to unticked, so writing them back would wipe
    // the engineer's kept options.
    if (ПорядокДоступен()) {
        options.ИмпортОтСевероЗапада = СевероЗапад;
        options.ИмпортПоЧасовой = ПоЧасовой;
        options.ИмпортПоменятьXY = ПоменятьXY;
    }
    options.ИмпортБезСовпадающихТочек = БезСовпадающих;
    options.ИмпортНумерация = Нумерация;
    options.ИмпортПрефиксН = ПрефиксН;
    SettingsStore::setValue(QStringLiteral("User"), КлючОдинНомер, ОдинНомер ? QStringLiteral("1") : QStringLiteral("0"));
    options.ИмпортНачальныйНомер = НачальныйНомерИзТекста(НачальныйНомер);
    options.ИмпортСТекущейСтроки = СТекущейСтроки;
    options.ИмпортУточненные = Уточненные;
    options.ИмпортПустаяСтрока = ПустаяСтрока;
    options.ИмпортОдинНомер = ОдинНомер;
}

ДиалогПараметровВставки& недоступныйДиалогПараметров() {
    // One shared object, built at the first call, so the returned reference outlives the caller.
    static НетДиалогаПараметров none;
    return none;
}

