#pragma once

#include "plan/FakePlanEnvironment.h"

// A generation-8 plan with the customer field pair (the XML field "КРЗаказчикXML" and the print
// field named by `printKey`) and the table of source documents (two visible columns edited in
// sub-dialogs and the hidden XML column), built and marked unchanged.
inline void ОписатьЗаказчикаИДокументы(FakePlanEnvironment& env, const QString& printKey, const QString& printCaption) {
    FixtureDescriptions& f = env.fixture();
    f.addField(РазделТитульныйЛист, "КРЗаказчикXML", "Исправить", "Сведения о заказчике");
    f.addField(РазделТитульныйЛист, printKey, "Текст", printCaption);
    f.addField(РазделИсходныеДанные, "ИДДокументы", "Таблица", "1. Перечень документов", "3");
    f.addColumns("ИДДокументы", {{.key = "ИДДНаимДокумента", .caption = "Наименование документа", .editor = "20"},
                                 {.key = "ИДДРеквДокумента", .caption = "Реквизиты документа", .editor = "20"},
                                 {.key = "ИДДДокументXML", .caption = "", .width = "0"}});
    env.ОчиститьРедактор();
    env.ПостроитьРаздел();
    env.план().УстановитьПланИзменен(false);
}
